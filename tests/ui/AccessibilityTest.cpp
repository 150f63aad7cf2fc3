// SPDX-License-Identifier: MIT
// What a screen reader finds, offscreen: a name on every control of the main
// window, and the information window's printed lines as text.
#include <QAccessible>
#include <QAccessibleTextInterface>

#include "MainWindowFixture.h"
#include "ui/fmInfo.h"

namespace pellmore::ui {
namespace {

QString accessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

using Accessibility = MainWindowFixture;

TEST_F(Accessibility, EveryControlHasAName) {
    openWith("5\n3\n9\n");
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->property("Tag").isValid())
            continue;  // not one of the window's controls
        ++controls;
        EXPECT_FALSE(accessibleName(widget).isEmpty()) << widget->objectName().toStdString();
    }
    EXPECT_EQ(controls, 25);
}

TEST_F(Accessibility, TheBoxesAreNamedAfterTheirLabels) {
    openWith("5\n3\n9\n");
    const std::pair<const char*, const char*> boxes[] = {
        {"tbNumIntegers", "Number of integers to sort"},
        {"tbTime", "Time taken (secs)"},
        {"tbBefore", "Before sorting (up to first 100 integers)"},
        {"tbAfter", "After sorting (up to first 100 integers)"},
    };
    for (const auto& [name, label] : boxes)
        EXPECT_EQ(accessibleName(control<QWidget>(name)), QString::fromUtf8(label)) << name;
    EXPECT_EQ(accessibleName(option("optSort", 3)), "Shell");
    EXPECT_EQ(accessibleName(control<QPushButton>("btnRead")), "Read about it");
}

TEST_F(Accessibility, TheInformationWindowOffersWhatItPrintedAsText) {
    openWith("5\n3\n9\n");
    const auto readAbout = [&](int sortCode) {
        option("optSort", sortCode)->setChecked(true);
        QTest::mouseClick(control<QPushButton>("btnRead"), Qt::LeftButton);
    };
    readAbout(0);
    ASSERT_TRUE(eventually([] { return fmInfo::loaded() != nullptr; }));
    auto* surface = fmInfo::loaded()->findChild<QWidget*>(QStringLiteral("printSurface"));
    ASSERT_NE(surface, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);

    const QString selection =
        "SELECTION sort\nThis algorithm uses 12 lines of VB code\nand 4 variables\nto sort the array.\n";
    EXPECT_EQ(accessible->text(QAccessible::Name), selection);

    readAbout(4);  // a second block follows the first
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const QString both = text->text(0, text->characterCount());
    EXPECT_TRUE(both.startsWith(selection)) << both.toStdString();
    EXPECT_EQ(both.count(QLatin1Char('\n')), 8);
    EXPECT_TRUE(both.contains("QUICKSORT")) << both.toStdString();

    fmInfo::loaded()->close();
}

}  // namespace
}  // namespace pellmore::ui
