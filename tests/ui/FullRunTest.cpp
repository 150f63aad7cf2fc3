// SPDX-License-Identifier: MIT
// A whole session on the real platform services, started as main() starts
// the program: the shipped "Pellmore.dat" beside the test program is loaded,
// each sort runs once, "Read about it" opens the information window, and
// Exit and Close end it. The sanitizer build checks it for leaks at exit, and
// it is the session a leak check under valgrind drives:
//   valgrind --leak-check=full bin/ui_tests_PellmoreFAST --gtest_filter='FullRun.*'
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/QtServices.h"
#include "ui/HandlerGuard.h"
#include "ui/fmInfo.h"
#include "ui/fmMain.h"

namespace pellmore::ui {
namespace {

QRadioButton* sortOption(QWidget* window, int code) {
    for (QRadioButton* o : window->findChildren<QRadioButton*>(QStringLiteral("optSort")))
        if (o->property("Index").toInt() == code)
            return o;
    return nullptr;
}

bool ascending(const QString& preview) {
    const QStringList items = preview.split(QStringLiteral(", "));
    for (qsizetype i = 1; i < items.size(); ++i)
        if (items[i - 1].toInt() > items[i].toInt())
            return false;
    return !items.isEmpty();
}

TEST(FullRun, LoadsTheShippedFileRunsEverySortReadsAboutItAndExits) {
    platform::qt::QtServices services;
    QPointer<fmMain> window = new fmMain(services);
    runGuarded(services, [&] { window->Form_Load(); });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(window->state().dataSet.DataCount, 1000000) << "the generated data file beside the program";

    auto* count = window->findChild<QLineEdit*>(QStringLiteral("tbNumIntegers"));
    auto* time = window->findChild<QLineEdit*>(QStringLiteral("tbTime"));
    auto* after = window->findChild<QPlainTextEdit*>(QStringLiteral("tbAfter"));
    auto* go = window->findChild<QPushButton*>(QStringLiteral("btnGo"));
    ASSERT_TRUE(count && time && after && go);
    QTest::keyClicks(count, QStringLiteral("2000"));

    QString firstSorted;
    for (int code = 0; code < sort::kSortCount; ++code) {
        count->setFocus();  // clears the output boxes
        ASSERT_TRUE(QTest::qWaitFor([&] { return time->text().isEmpty(); }));
        sortOption(window, code)->setChecked(true);
        QTest::mouseClick(go, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !time->text().isEmpty(); })) << code;
        const QString sorted = after->toPlainText();
        EXPECT_TRUE(ascending(sorted)) << code;
        if (code == 0)
            firstSorted = sorted;
        EXPECT_EQ(sorted, firstSorted) << "every sort leaves the same array; sort " << code;
    }

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnRead")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return fmInfo::loaded() != nullptr; }));
    QPointer<fmInfo> info = fmInfo::loaded();

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    ASSERT_FALSE(info.isNull()) << "the information window outlives the main window";
    info->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.isNull(); }));
}

}  // namespace
}  // namespace pellmore::ui
