// SPDX-License-Identifier: MIT
// "Read about it" on the main window, offscreen: the refusal, the window it
// opens and prints into, and the program's lifetime with both windows open.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QSignalSpy>
#include <QTimer>

#include "MainWindowFixture.h"
#include "ui/fmInfo.h"

namespace pellmore::ui {
namespace {

// Drives the main window's button and looks at the information window through fmInfo::loaded(),
// which is shared by the whole process. Whatever a test leaves open there would be found by the
// next one.
class ReadAboutIt : public MainWindowFixture {
protected:
    void SetUp() override { openWith("5\n3\n9\n1\n"); }
    void TearDown() override {
        // The information window does not belong to the main window, so the base fixture's
        // clean-up cannot be relied on to close it. It goes first, while the services are still
        // there.
        if (fmInfo* info = fmInfo::loaded())
            info->close();
        MainWindowFixture::TearDown();
    }

    void clickRead() { QTest::mouseClick(control<QPushButton>("btnRead"), Qt::LeftButton); }
    // Clicks Read about it and waits until the information window has
    // printed one more block.
    fmInfo* readAbout(int sortCode) {
        option("optSort", sortCode)->setChecked(true);
        // Where printing stood before the click, or 0 without a window. A block adds four lines,
        // so on a second click the wait ends when y goes from 6 to 10 line heights.
        const float before = fmInfo::loaded() ? fmInfo::loaded()->surface().currentY() : 0;
        clickRead();
        EXPECT_TRUE(eventually([&] { return fmInfo::loaded() && fmInfo::loaded()->surface().currentY() > before; }));
        return fmInfo::loaded();
    }
    // A window loaded and printed directly, to compare against.
    QImage printedDirectly(std::initializer_list<int> sortCodes) {
        // Made with new and Form_Load, because fmInfo::Load would hand back the window under test
        // while that one is loaded.
        QPointer<fmInfo> reference = new fmInfo(services);
        reference->Form_Load();
        reference->show();
        for (int code : sortCodes) {
            // The catalogue row gives the same three facts for a sort code that the button is
            // expected to print.
            const auto& row = sort::catalogueRow(static_cast<int16_t>(code));
            reference->PrintInfo(row.infoName, row.lineCount, row.variables);
        }
        QImage image = reference->grab().toImage();
        reference->close();
        // Closing only schedules the deletion. Delivering the deferred delete here removes the
        // reference window before the test goes on, so it cannot count as an open window later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return image;
    }
};

TEST_F(ReadAboutIt, WithoutASortTypeWarnsAndFocusesSelection) {
    QRadioButton* selection = option("optSort", 0);
    // Starts as true, so the check below passes only if the callback really ran and saw the focus
    // elsewhere. Together with the focus check after it, this fixes the order: first the box, then
    // the focus.
    bool focusedDuringBox = true;
    services.onMessageBox = [&](const fakes::RecordedBox&) { focusedDuringBox = selection->hasFocus(); };
    clickRead();
    ASSERT_TRUE(eventually([&] { return !services.boxes.empty(); }));

    EXPECT_EQ(services.boxes[0].text, "Please select a Sort Type before clicking 'Read about it'");
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    EXPECT_FALSE(focusedDuringBox);
    EXPECT_EQ(QApplication::focusWidget(), selection);
    EXPECT_EQ(fmInfo::loaded(), nullptr);
    // The refusal leaves the state at -1, no sort type chosen, although the focus now sits on an
    // option button.
    EXPECT_EQ(window->state().SortType, -1);
}

TEST_F(ReadAboutIt, AltROpensTheWindowInFrontAndPrintsTheChosenFacts) {
    option("optSort", 4)->setChecked(true);
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(eventually([] { return fmInfo::loaded() != nullptr; }));
    fmInfo* info = fmInfo::loaded();

    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(info));
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(info->outerWidth(), 8000);
    // Compares pixels with a window printed without the main window, so a wrong fact, line
    // position or window size would all show.
    EXPECT_EQ(info->grab().toImage(), printedDirectly({4}));
}

TEST_F(ReadAboutIt, FurtherClicksPrintBelowInTheSameWindow) {
    QPointer<fmInfo> info = readAbout(4);
    ASSERT_TRUE(info);
    const float h = info->surface().textHeight("H");
    // Printing starts two lines down and a block is four lines, so 2 + 4 = 6. The second block
    // below takes it to 10.
    EXPECT_EQ(info->surface().currentY(), 6 * h);
    // Moved off its centred place, so that loading or centring it a second time would change the
    // frame.
    info->move(info->pos() + QPoint(30, 20));
    const QRect moved = info->frameGeometry();
    // The main window is made active first. Otherwise the information window would already be in
    // front and the last activation check would prove nothing.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    EXPECT_EQ(readAbout(0), info.data());
    EXPECT_EQ(info->surface().currentY(), 10 * h);
    EXPECT_EQ(info->frameGeometry(), moved) << "a loaded window is neither moved nor resized again";
    EXPECT_TRUE(QTest::qWaitForWindowActive(info)) << "brought to the front";
    EXPECT_EQ(info->grab().toImage(), printedDirectly({4, 0}));
}

TEST_F(ReadAboutIt, AMinimisedWindowIsRestored) {
    QPointer<fmInfo> info = readAbout(4);
    ASSERT_TRUE(info);
    info->showMinimized();
    EXPECT_EQ(readAbout(1), info.data());
    EXPECT_FALSE(info->isMinimized());
    EXPECT_TRUE(info->isVisible());
}

TEST_F(ReadAboutIt, CloseThenReadGivesAFreshWindowAndLeavesMainAlone) {
    // A QPointer turns null when its window is deleted, which is how the test sees that the window
    // is gone and not merely hidden.
    QPointer<fmInfo> first = readAbout(4);
    ASSERT_TRUE(first);
    readAbout(0);
    QTest::mouseClick(first->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return first.isNull(); }));
    EXPECT_TRUE(window && window->isVisible());

    fmInfo* second = readAbout(0);
    ASSERT_NE(second, nullptr);
    // Back at 6 line heights: one block on an empty surface. Had the old text or position survived
    // its two blocks, this would be larger.
    EXPECT_EQ(second->surface().currentY(), 6 * second->surface().textHeight("H"));
    EXPECT_EQ(second->grab().toImage(), printedDirectly({0}));
}

TEST_F(ReadAboutIt, TheProgramRunsUntilBothWindowsAreClosed) {
    QPointer<fmInfo> info = readAbout(4);
    ASSERT_TRUE(info);
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_TRUE(!w->isVisible() || w == window || w == info) << "a stray window would keep the program up";

    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    bool infoOpenWithoutMain = false;
    int closedBeforeInfo = -1;
    // The main window closes as soon as the loop runs and the information window 50 ms later. In
    // between, the program must still be running with only the second window open.
    QTimer::singleShot(0, window, [&] { window->close(); });
    QTimer::singleShot(50, info, [&] {
        infoOpenWithoutMain = window.isNull() && info->isVisible();
        // Counted before the close below, so it tells whether Qt already took the main window for
        // the last one.
        closedBeforeInfo = static_cast<int>(lastClosed.count());
        info->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the program does not end by itself, exit code 1 after five seconds turns a hang into a
    // failed check.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);

    EXPECT_EQ(QApplication::exec(), 0) << "the program did not end when both windows were closed";
    EXPECT_TRUE(infoOpenWithoutMain);
    EXPECT_EQ(closedBeforeInfo, 0);
    EXPECT_EQ(lastClosed.count(), 1);
    // The event loop has ended, so a deletion scheduled by the last close has to be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
}

// A screen reader finds what was printed as the surface's text, block after
// block, while the surface itself stays pixels.
TEST_F(ReadAboutIt, TheInformationWindowOffersWhatItPrintedAsText) {
    fmInfo* info = readAbout(0);
    ASSERT_NE(info, nullptr);
    auto* surface = info->findChild<QWidget*>(QStringLiteral("printSurface"));
    ASSERT_NE(surface, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);

    // Every printed line ends in a line feed, the last one too. One block therefore has four of
    // them, and two blocks give the 8 counted at the end.
    const QString selection =
        "SELECTION sort\nThis algorithm uses 12 lines of VB code\nand 4 variables\nto sort the array.\n";
    EXPECT_EQ(accessible->text(QAccessible::Name), selection);

    readAbout(4);  // a second block follows the first
    // The interface was fetched before the second block was printed, so it has to read the
    // surface's present text and not a copy from the time of the query.
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const QString both = text->text(0, text->characterCount());
    EXPECT_TRUE(both.startsWith(selection)) << both.toStdString();
    EXPECT_EQ(both.count(QLatin1Char('\n')), 8);
    EXPECT_TRUE(both.contains("QUICKSORT")) << both.toStdString();
}

}  // namespace
}  // namespace pellmore::ui
