// SPDX-License-Identifier: MIT
// A middle-click into the count box, while another control has the focus,
// pastes the X primary selection there as in any text box: only the primary
// button's focusing click is swallowed (that one would undo the selection
// the focus handler makes). Primary selections exist only on a real server.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/FakeServices.h"
#include "ui/fmMain.h"

namespace pellmore::ui {
namespace {

TEST(CountBoxUnderX, MiddleClickPastesAndLeftClickSelectsTheCount) {
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    fakes::FakeServices services;
    services.addDataFile("30\n-4\n12\n7\n-100\n");
    auto* window = new fmMain(services);
    window->Form_Load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* count = window->findChild<QLineEdit*>(QStringLiteral("tbNumIntegers"));
    auto* go = window->findChild<QPushButton*>(QStringLiteral("btnGo"));
    ASSERT_TRUE(count && go);

    count->setText("3");
    go->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == go; }));
    QGuiApplication::clipboard()->setText(QStringLiteral("42"), QClipboard::Selection);
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == "42"; }));
    QTest::mouseClick(count, Qt::MiddleButton, {}, QPoint(count->width() - 4, count->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == count; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text().contains(QLatin1String("42")); }, 2000))
        << "the count box holds \"" << count->text().toStdString() << "\"";

    // The primary button's focusing click still leaves the whole count selected.
    go->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == go; }));
    QTest::mouseClick(count, Qt::LeftButton, {}, QPoint(4, count->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == count; }));
    EXPECT_EQ(count->selectedText(), count->text());
    delete window;
}

}  // namespace
}  // namespace pellmore::ui
