// SPDX-License-Identifier: MIT
// What a screen reader finds, offscreen: a name on every control of the main
// window. The information window's printed lines, offered as text, are
// tested with its printing (fmInfoReadTest).
#include <QAccessible>

#include "MainWindowFixture.h"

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

}  // namespace
}  // namespace pellmore::ui
