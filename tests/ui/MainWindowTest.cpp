// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include <QTimer>

#include "platform/qt/Twips.h"

namespace pellmore::ui {
namespace {

// Drives the program's main window with simulated keys and clicks and checks what a user would
// see, along with the state behind it. A test first opens the window on a data text, or on no
// file, and the usual path from there is to choose a sort, type a count and press Go. The clock,
// the clipboard and the message boxes go through services, whose records tell the tests what the
// window asked for. A click sent by QTest has its effect at once, while the effect of an access
// key is waited for with eventually.
constexpr const char* kFiveValues = "30\n-4\n12\n7\n-100\n";

using MainWindow = MainWindowFixture;

TEST_F(MainWindow, GoSortsAndReportsThroughTheWindow) {
    openWith(kFiveValues);
    // A run reads the clock before and after sorting. Both readings are exact as floats, so the
    // difference prints as 0.25 without rounding noise.
    services.clockReadings = {3600.0f, 3600.25f};
    EXPECT_EQ(control<QLabel>("lblMaxInteger")->text(), "Enter a number between 1 and 5");
    EXPECT_TRUE(option("OptUse", 0)->isChecked());

    QTest::keyClicks(countBox(), "4");
    press(Qt::Key_Q, Qt::AltModifier);
    // Go must not be pressed before the sort is chosen: with SortType still -1 it would be refused
    // with a message box instead of running.
    ASSERT_TRUE(eventually([&] { return window->state().SortType == 4; }));
    press(Qt::Key_G, Qt::AltModifier);
    // The time box is empty until a run has finished, so its text serves as the signal that the
    // other results can be read.
    ASSERT_TRUE(eventually([&] { return !text("tbTime").isEmpty(); }));

    // A count of 4 takes the first four values of the file in their order; the fifth, -100, must
    // not show up.
    EXPECT_EQ(text("tbBefore"), "30, -4, 12, 7");
    EXPECT_EQ(text("tbAfter"), "-4, 7, 12, 30");
    EXPECT_EQ(text("tbTime"), "0.25");
    EXPECT_EQ(services.clipboardLog, (std::vector<std::string>{"clear", "set:0.25"}));
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(MainWindow, ArrangementOptionsSetTheStartOrder) {
    openWith(kFiveValues);
    EXPECT_EQ(window->state().StartOrder, 0);
    QTest::mouseClick(option("OptUse", 2), Qt::LeftButton);
    EXPECT_EQ(window->state().StartOrder, 2);
    QTest::keyClicks(countBox(), "5");
    QTest::mouseClick(option("optSort", 1), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    // This arrangement is generated from the count, not taken from the file: 5 gives 4 down to 0.
    EXPECT_EQ(text("tbBefore"), "4, 3, 2, 1, 0");
    EXPECT_EQ(text("tbAfter"), "0, 1, 2, 3, 4");
    EXPECT_EQ(window->state().SortType, 1);
    EXPECT_TRUE(option("OptUse", 2)->isChecked());
}

TEST_F(MainWindow, RefusedCountWarnsAndSelectsTheCountForRetyping) {
    openWith(kFiveValues);
    QTest::mouseClick(option("optSort", 0), Qt::LeftButton);
    // Clicking the option moved the focus away. The case wanted here is a refusal while the count
    // box already has the focus, when Qt's setFocus sends no new focus-in event.
    countBox()->setFocus();
    // One more than the five values loaded, so the smallest count that is refused.
    QTest::keyClicks(countBox(), "6");
    press(Qt::Key_G, Qt::AltModifier);  // the focus stays in the count box
    ASSERT_TRUE(eventually([&] { return !services.boxes.empty(); }));
    EXPECT_EQ(services.boxes[0].text, "Please enter a number in the range given");
    EXPECT_EQ(QApplication::focusWidget(), countBox());
    EXPECT_EQ(countBox()->selectedText(), "6");
    // The refused text is selected, so the next key replaces it: the result is "3", not "63".
    QTest::keyClicks(countBox(), "3");
    EXPECT_EQ(countBox()->text(), "3");
}

TEST_F(MainWindow, RefusalRunsTheFocusHandlerAlsoInAnInactiveWindow) {
    openWith(kFiveValues);
    QTest::mouseClick(option("optSort", 0), Qt::LeftButton);
    QTest::keyClicks(countBox(), "2");
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    // The results must be filled first, or the empty box checked after the refusal would prove
    // nothing.
    ASSERT_EQ(text("tbBefore"), "30, -4");

    QWidget other;  // holds the activation, so Qt sends the count box no focus-in
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The text is set directly, as the window is inactive and typing is not what is tested; 99 is
    // outside 1 to 5.
    countBox()->setText("99");
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(text("tbBefore"), "");
    EXPECT_EQ(countBox()->selectedText(), "99");
}

TEST_F(MainWindow, MissingSortTypeMovesTheFocusToTheFirstSortOption) {
    openWith(kFiveValues);
    // The count is valid, so the one message box can only be about the missing sort.
    QTest::keyClicks(countBox(), "2");
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Please select a Sort Type before clicking 'Go'");
    EXPECT_EQ(QApplication::focusWidget(), option("optSort", 0));
    // Focusing the first option does not choose it: SortType keeps -1, its value while no sort is
    // selected.
    EXPECT_EQ(window->state().SortType, -1);
}

TEST_F(MainWindow, FocusOnTheCountBoxClearsTheResultsAndSelectsTheCount) {
    openWith(kFiveValues);
    QTest::keyClicks(countBox(), "3");
    QTest::mouseClick(option("optSort", 3), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    ASSERT_FALSE(text("tbAfter").isEmpty());
    // The click below has to move the focus into the box; if it were there already, no focus-in
    // would arrive and nothing would be cleared.
    ASSERT_NE(QApplication::focusWidget(), countBox());

    QTest::mouseClick(countBox(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), countBox());
    EXPECT_EQ(text("tbTime"), "");
    EXPECT_EQ(text("tbBefore"), "");
    EXPECT_EQ(text("tbAfter"), "");
    // The press also places the text cursor, which would drop a selection made on focus-in alone,
    // so this checks that the selection is still there when the click is over.
    EXPECT_EQ(countBox()->selectedText(), "3");
    QTest::keyClicks(countBox(), "5");
    EXPECT_EQ(countBox()->text(), "5");
}

TEST_F(MainWindow, ComingBackFromAnotherWindowKeepsTheResults) {
    openWith(kFiveValues);
    ASSERT_TRUE(runFromCountBox("3", 2));

    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Qt gives the count box its focus back when the window is activated, so it does get a
    // focus-in. Unlike the one from a click, this must leave the results in place.
    EXPECT_EQ(QApplication::focusWidget(), countBox());
    EXPECT_EQ(text("tbAfter"), "-4, 12, 30");
}

TEST_F(MainWindow, EnterAndEscStartNothing) {
    openWith(kFiveValues);
    QTest::keyClicks(countBox(), "3");
    // With a valid count and a sort chosen, a Go set off by Enter would really run and read the
    // clock, so zero clock calls show that none started.
    QTest::mouseClick(option("optSort", 0), Qt::LeftButton);
    countBox()->setFocus();
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    press(Qt::Key_Escape);
    // Lets events still in the queue be handled before the checks that nothing happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(services.clockCalls, 0);
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, AccessKeysSelectTheSortsAndPressTheButtons) {
    openWith(kFiveValues);
    const std::pair<Qt::Key, int16_t> keys[] = {
        {Qt::Key_B, 1}, {Qt::Key_S, 0}, {Qt::Key_I, 2}, {Qt::Key_H, 3}, {Qt::Key_Q, 4}};
    for (auto [key, code] : keys) {
        press(key, Qt::AltModifier);
        // Waiting for each choice before the next key keeps a late click of one option from
        // overwriting the choice of the following one.
        ASSERT_TRUE(eventually([&, code = code] { return window->state().SortType == code; })) << code;
        EXPECT_TRUE(option("optSort", code)->isChecked());
    }
    EXPECT_EQ(window->state().StartOrder, 0) << "the arrangement options are another group";

    QTest::keyClicks(countBox(), "2");
    press(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(eventually([&] { return text("tbAfter") == "-4, 30"; }));

    // The window is deleted, not just hidden, which is why the pointer to it is watched for
    // becoming null.
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(eventually([&] { return window.isNull(); })) << "Exit unloads the window";
}

// The focus moves along the tab stops in the table's order, an option group
// being one stop (its selected member); Read about it, Exit and the output
// boxes are never reached by Tab.
TEST_F(MainWindow, TabVisitsTheTabStopsInOrder) {
    openWith(kFiveValues);
    // Notes the focused widget and then presses the key, so six steps record six stops but move
    // the focus once more. Each later tour therefore starts by putting the focus back on the count
    // box.
    auto tour = [&](int steps, int key) {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QString name = focus->objectName();
            // Only members of an option group carry an Index, which tells them apart under their
            // common name.
            if (focus->property("Index").isValid())
                name += QStringLiteral("(%1)").arg(focus->property("Index").toInt());
            visited << name;
            press(key);
        }
        return visited.join(' ').toStdString();
    };
    EXPECT_EQ(QApplication::focusWidget(), countBox()) << "the first tab stop has the focus at start";
    // Five stops and the first again, which shows that the tour wraps round. With no sort chosen
    // yet, the sort group is entered at its first option.
    EXPECT_EQ(tour(6, Qt::Key_Tab), "tbNumIntegers btnGo optSort(0) Picture1 OptUse(0) tbNumIntegers");

    QTest::mouseClick(option("optSort", 2), Qt::LeftButton);
    QTest::mouseClick(option("OptUse", 1), Qt::LeftButton);
    countBox()->setFocus();
    EXPECT_EQ(tour(6, Qt::Key_Tab), "tbNumIntegers btnGo optSort(2) Picture1 OptUse(1) tbNumIntegers");
    countBox()->setFocus();
    EXPECT_EQ(tour(6, Qt::Key_Backtab), "tbNumIntegers OptUse(1) Picture1 optSort(2) btnGo tbNumIntegers");
}

TEST_F(MainWindow, GeometryIsInTwips) {
    openWith(kFiveValues);
    const double dpi = platform::qt::logicalDpi();
    // Expected sizes go through the same conversion as the window, so an error in it would cancel
    // out. The plain numbers at the end guard against that: 2340 twips / 15 = 156 pixels.
    auto px = [dpi](int twips) { return platform::qt::twipsToPixels(twips, dpi); };
    EXPECT_EQ(window->size(), QSize(px(8835), px(6900)));
    EXPECT_EQ(countBox()->geometry(), QRect(px(2340), px(1920), px(1815), px(360)));
    EXPECT_EQ(control<QGroupBox>("frmSortType")->geometry(), QRect(px(720), px(1320), px(1335), px(2175)));
    EXPECT_EQ(option("optSort", 4)->geometry(), QRect(px(120), px(1680), px(1095), px(255)));
    EXPECT_EQ(option("OptUse", 1)->geometry(), QRect(px(120), px(600), px(1455), px(420)));
    EXPECT_EQ(control<QPlainTextEdit>("tbAfter")->geometry(), QRect(px(240), px(5640), px(8295), px(1095)));
    EXPECT_EQ(dpi, 96.0) << "offscreen: 15 twips a pixel";
    EXPECT_EQ(countBox()->x(), 156);
}

TEST_F(MainWindow, AnEmptyDataFileRefusesEveryCount) {
    openWith("");
    // A file without values is not a failed load: no message appears, and the range simply becomes
    // 1 to 0, which holds no count.
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(control<QLabel>("lblMaxInteger")->text(), "Enter a number between 1 and 0");
    QTest::keyClicks(countBox(), "1");
    // A sort has to be chosen, so that the refusal is about the count.
    press(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(eventually([&] { return window->state().SortType == 0; }));
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Please enter a number in the range given");
}

TEST_F(MainWindow, FailedLoadFreezesTheRunControls) {
    open();  // no data file
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(control<QLabel>("lblMaxInteger")->text(), "");
    for (const char* name : {"tbNumIntegers", "btnGo", "btnRead", "frmSortType"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(option("optSort", i)->isEnabled()) << i;
    // The arrangement options stay usable after the failure, but the start-up step that checks the
    // first of them has not taken effect.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(option("OptUse", i)->isEnabled()) << i;
        EXPECT_FALSE(option("OptUse", i)->isChecked()) << i;
    }
    // The value differs from the -1 seen after a successful load, so 0 does not mean here that a
    // sort was chosen.
    EXPECT_EQ(window->state().SortType, 0);

    QTest::mouseClick(option("OptUse", 1), Qt::LeftButton);
    EXPECT_EQ(window->state().StartOrder, 1);
    EXPECT_EQ(services.boxes.size(), 1u);

    QTest::mouseClick(control<QPushButton>("btnExit"), Qt::LeftButton);
    EXPECT_TRUE(eventually([&] { return window.isNull(); }));
}

TEST_F(MainWindow, AFailureInAHandlerIsShownAndTheProgramGoesOn) {
    openWith(kFiveValues);
    // Makes the clock reading fail under Go, after the count and the sort have been accepted.
    services.failures.emplace("secondsSinceMidnight",
                              platform::Error(platform::ErrorKind::Platform, "The clock cannot be read"));
    QTest::keyClicks(countBox(), "3");
    QTest::mouseClick(option("optSort", 4), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "The clock cannot be read");
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");

    services.failures.clear();
    // The same count and sort are still set, so a second press is enough to show that the failed
    // run left the window working.
    QTest::mouseClick(control<QPushButton>("btnGo"), Qt::LeftButton);
    EXPECT_EQ(text("tbAfter"), "-4, 12, 30");
}

// Runs the event loop: closing the main window while another window is open
// leaves the program running, closing that one too ends it.
TEST_F(MainWindow, TheProgramEndsWhenNoWindowIsLeft) {
    openWith(kFiveValues);
    auto* other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    // The -1 tells "the inner step never ran" apart from the expected 0, "it ran and no signal had
    // come".
    int lastClosed = 0, lastClosedWhileOtherOpen = -1;
    QObject context;  // ends the connection with the test
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &context, [&] { ++lastClosed; });
    // Queued so that the window closes inside exec, where the last-window signal can end the loop.
    QTimer::singleShot(0, [&] {
        window->close();
        // A second trip through the event loop gives a wrongly sent signal time to arrive before
        // the count is noted.
        QTimer::singleShot(0, [&] {
            lastClosedWhileOtherOpen = lastClosed;
            other->close();
        });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the program fails to end, exec returns 1 after five seconds and the check on 0 fails,
    // instead of the test hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(lastClosedWhileOtherOpen, 0);
    EXPECT_TRUE(window.isNull()) << "Exit and the close box unload the window";
}

}  // namespace
}  // namespace pellmore::ui
