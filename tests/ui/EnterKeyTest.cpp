// SPDX-License-Identifier: MIT
// Enter on a focused command button clicks it, as Space does; no button is
// a default button, so Enter anywhere else clicks none.
#include <QKeyEvent>
#include <QSignalSpy>

#include "MainWindowFixture.h"

namespace pellmore::ui {
namespace {

// Sends Enter keys to the main window and counts the clicked signals of its buttons. One
// parameterised test tries each of three buttons with both the main and the keypad key; the others
// cover the run that Go starts, a held key and an option with the focus. Each test calls openWith
// before it looks up controls.
struct EnterCase {
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EnterCase; it makes a failed case readable.
void PrintTo(const EnterCase& c, std::ostream* out) {
    *out << c.button << (c.key == Qt::Key_Return ? " Return" : " keypad Enter");
}

class EnterOnAButton : public MainWindowFixture, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterOnAButton, ClicksItOnce) {
    openWith("5\n3\n9\n");
    auto* button = control<QPushButton>(GetParam().button);
    QSignalSpy clicks(button, &QPushButton::clicked);
    button->setFocus();
    // Fatal, because keyClick sends the key straight to the button and would not itself reveal a
    // missing focus.
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->isDefault());

    // Sends a press and a release, so a button that reacted to both would count two clicks.
    QTest::keyClick(button, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(clicks.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(MainWindowButtons, EnterOnAButton,
                         testing::Values(EnterCase{"btnGo", Qt::Key_Return, Qt::NoModifier},
                                         EnterCase{"btnGo", Qt::Key_Enter, Qt::KeypadModifier},
                                         EnterCase{"btnRead", Qt::Key_Return, Qt::NoModifier},
                                         EnterCase{"btnRead", Qt::Key_Enter, Qt::KeypadModifier},
                                         EnterCase{"btnExit", Qt::Key_Return, Qt::NoModifier},
                                         EnterCase{"btnExit", Qt::Key_Enter, Qt::KeypadModifier}),
                         [](const testing::TestParamInfo<EnterCase>& test) {
                             // Test names must be unique and free of blanks, so this gives
                             // btnGoReturn where PrintTo writes "btnGo Return".
                             return std::string(test.param.button) +
                                    (test.param.key == Qt::Key_Return ? "Return" : "KeypadEnter");
                         });

using EnterKey = MainWindowFixture;

TEST_F(EnterKey, GoStartsTheRunItsClickStarts) {
    openWith("5\n3\n9\n");
    QTest::keyClicks(countBox(), "3");
    QTest::mouseClick(option("optSort", 4), Qt::LeftButton);
    control<QPushButton>("btnGo")->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(text("tbAfter"), "3, 5, 9");
    // The sorted text would look the same after a second run; the number of clock readings guards
    // against that.
    EXPECT_EQ(services.clockCalls, 2);
}

TEST_F(EnterKey, AHeldEnterClicksOnce) {
    openWith("5\n3\n9\n");
    auto* go = control<QPushButton>("btnGo");
    QSignalSpy clicks(go, &QPushButton::clicked);
    go->setFocus();
    for (const bool repeat : {false, true, true}) {
        // The last argument marks auto-repeat: one real press, then two repeats with no release
        // between them, as a held key sends.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(go, &held);
    }
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(EnterKey, OnAnOptionClicksNoButton) {
    openWith("5\n3\n9\n");
    QSignalSpy go(control<QPushButton>("btnGo"), &QPushButton::clicked);
    QSignalSpy read(control<QPushButton>("btnRead"), &QPushButton::clicked);
    QSignalSpy exit(control<QPushButton>("btnExit"), &QPushButton::clicked);
    option("optSort", 2)->setFocus();
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    // Counts cannot be negative, so a sum of 0 means that none of the three was clicked.
    EXPECT_EQ(go.count() + read.count() + exit.count(), 0);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace pellmore::ui
