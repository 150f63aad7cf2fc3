// SPDX-License-Identifier: MIT
// The window offscreen: playing, stepping and going to the end arrive at the
// same run; a race finishes each sort with its own counts; the load failure,
// the exports and the names a screen reader reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>
#include <sstream>

#include "sort/CountingAccess.h"
#include "support/FakeServices.h"
#include "watch/Chosen.h"
#include "watch/Input.h"
#include "watch/StepsCsv.h"
#include "watch/qt/WatchWindow.h"

namespace pellmore::watch::qt {
namespace {

using fakes::FakeServices;

// Tells counted() which sort to run, and must match the 4 given to chosen() in the play, step and
// end test; otherwise the counts would come from two different sorts.
constexpr int kQuick = 4;

// One value to a line, spread over -500 to 499 by a fixed rule, so that every run sees the same
// input: i = 0 gives -500, i = 1 gives 919 - 500 = 419, i = 2 gives 838 - 500 = 338.
std::string dataFile(int values) {
    std::string text;
    for (int i = 0; i < values; ++i)
        text += std::to_string((i * 7919) % 1000 - 500) + "\n";
    return text;
}

// Holds the same 300 values twice: as text in the fake services, which the window loads, and as a
// DataSet, from which the tests work out what to expect. The two must agree, or a correct window
// would fail.
struct WatchWindowTest : testing::Test {
    FakeServices services;
    data::DataSet data;

    void SetUp() override {
        services.addDataFile(dataFile(300));
        data.DataCount = 300;
        data.DataValues = platform::CheckedArray(300);
        // DataValues counts from 1 while dataFile() counts from 0, hence i - 1: DataValues(1) is
        // -500, the file's first line, and DataValues(2) is 419, its second.
        for (int i = 1; i <= 300; ++i)
            data.DataValues(i) = ((i - 1) * 7919) % 1000 - 500;
    }

    // The caller owns the window. Kept as a local of the test, it goes before the fixture's
    // services, which it was given. Anything a test changes in the services for loading has to be
    // changed before this call, since the data is loaded here.
    std::unique_ptr<WatchWindow> open(StartChoice choice = {}) {
        auto window = std::make_unique<WatchWindow>(services, choice);
        window->show();
        window->loadData(std::nullopt);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Runs the sort straight through, without a window or a Player, on a fresh copy of the
    // starting values, as an independent source of the counts. The sorted values are local to this
    // function, so callers may read only the counts from what it returns. The sort number indexes
    // the table directly and must be a valid one.
    sort::CountingAccess counted(int16_t sort, int16_t order, int32_t n) {
        SortValues values = startingValues(order, n, data);
        sort::CountingAccess counting{{values.data()}};
        sort::kCountingSteps[static_cast<size_t>(sort)](counting, n);
        return counting;
    }
};

// Compares the three counts one by one, so that a failure says which of them is off.
void expectCounts(const Player& p, const sort::CountingAccess& c) {
    EXPECT_EQ(p.counters().compares, c.compares);
    EXPECT_EQ(p.counters().writes, c.writes);
    EXPECT_EQ(p.counters().reads, c.reads);
}

TEST_F(WatchWindowTest, PlayStepAndEndReachTheSameRun) {
    auto ended = open(chosen(4, 0, 200));
    QTest::keyClick(ended.get(), Qt::Key_End);
    ASSERT_TRUE(ended->lanePlayer(0).finished());
    expectCounts(ended->lanePlayer(0), counted(kQuick, 0, 200));
    EXPECT_TRUE(ended->windowTitle().contains(QStringLiteral("finished")));

    auto played = open(chosen(4, 0, 200));
    // Slider position 600 stands for a speed of 1e6, fast enough for the whole run to end well
    // within the wait below.
    played->findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(600);
    EXPECT_EQ(played->speed(), 1e6);
    QSignalSpy finished(played.get(), &WatchWindow::finished);
    QTest::keyClick(played.get(), Qt::Key_Space);
    EXPECT_TRUE(played->isPlaying());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(played->isPlaying());

    auto stepped = open(chosen(4, 0, 200));
    // Each press of Right takes one step, so this goes through every comparison and write of the
    // run singly.
    while (!stepped->lanePlayer(0).finished())
        QTest::keyClick(stepped.get(), Qt::Key_Right);

    // The run taken to its end was checked against counted() above, so matching it ties the played
    // and the stepped run to the same independent counts.
    for (const WatchWindow* w : {played.get(), stepped.get()}) {
        EXPECT_EQ(w->lanePlayer(0).values(), ended->lanePlayer(0).values());
        EXPECT_EQ(w->lanePlayer(0).counters(), ended->lanePlayer(0).counters());
    }
    const auto* list = stepped->findChild<QListWidget*>(QStringLiteral("stepsList"));
    EXPECT_EQ(list->currentRow(), list->count() - 1) << "the last line says the run is done";
}

TEST_F(WatchWindowTest, StepBackUndoesAStepAndHomeStartsAgain) {
    auto window = open(chosen(2, 2, 9));  // Insertion on 9 descending values
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_Right);
    // Five steps forward and one back leave four. The lambda returns the counters by value, so
    // this is a snapshot that later keys do not alter.
    const Counters afterFour = [&] {
        QTest::keyClick(window.get(), Qt::Key_Left);
        return window->lanePlayer(0).counters();
    }();
    EXPECT_EQ(amountOf(afterFour, Unit::steps), 4u) << "a step is a comparison or a write";
    const auto* step = window->findChild<QLabel*>(QStringLiteral("currentStep"));
    EXPECT_FALSE(step->text().isEmpty());
    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_EQ(window->lanePlayer(0).counters(), Counters{});
    // Values are numbered from 1, so this is the first of the nine. Zero counters alone would not
    // show that the array itself had been put back.
    EXPECT_EQ(window->lanePlayer(0).values()[1], 8);
}

TEST_F(WatchWindowTest, ARaceFinishesEachSortWithItsOwnCounts) {
    auto window = open(chosen(0, 5, 120));  // organ-pipe
    // With sort 1 ticked as well the race has five lanes, so the other four are ticked from the
    // start. The sort is ticked before the race is switched on.
    window->findChild<QCheckBox*>(QStringLiteral("raceSort1"))->setChecked(true);
    window->findChild<QCheckBox*>(QStringLiteral("raceBox"))->setChecked(true);
    ASSERT_EQ(window->laneCount(), 5);
    window->findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(600);
    QSignalSpy finished(window.get(), &WatchWindow::finished);
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(finished.wait(20000));
    const auto labels = window->findChildren<QLabel*>(QStringLiteral("counters"));
    ASSERT_EQ(labels.size(), 5);
    for (int lane = 0; lane < 5; ++lane) {
        const Player& p = window->lanePlayer(lane);
        SCOPED_TRACE(p.sort());
        EXPECT_TRUE(p.finished());
        // The expected counts are looked up by the lane's own sort, not by its position. How the
        // race paces the lanes must not change what each sort needs in total.
        expectCounts(p, counted(p.sort(), 5, 120));
        EXPECT_TRUE(labels[lane]->text().contains(QStringLiteral("Finished")));
    }
}

TEST_F(WatchWindowTest, ALoadFailureShowsTheLoadersMessageAndKeepsTheMadeArrangements) {
    // The file that SetUp added has to go before open(), which does the loading.
    services.files.clear();
    auto window = open(chosen(4, 0, 200));
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Critical);
    // Searching backwards from position 0 can match only at position 0, so this tests how the
    // message begins. The reason that follows is left open, and the closing advice is looked for
    // separately.
    EXPECT_EQ(services.boxes[0].text.rfind("An error has occured reading the data file. \r\nError: ", 0), 0u);
    EXPECT_NE(services.boxes[0].text.find("\r\nCheck that Pellmore.dat is in folder /opt/pellmore"), std::string::npos);
    const auto* order = window->findChild<QComboBox*>(QStringLiteral("orderBox"));
    EXPECT_EQ(order->currentIndex(), kShuffled);
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_TRUE(window->lanePlayer(0).finished());
}

TEST_F(WatchWindowTest, ExportsThePictureAndTheSteps) {
    auto window = open(chosen(3, 7, 40));  // Shell on nearly-sorted values
    QTemporaryDir dir;
    // A handout: an A4 page, landscape, at the resolution asked for.
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    // takeFirst() empties the spy after every save, so that each result read below belongs to the
    // save just waited for.
    QSignalSpy pictureSaved(window.get(), &WatchWindow::pictureSaved);
    for (const int dpi : {96, 300}) {
        window->savePicture(png, dpi);
        ASSERT_TRUE(pictureSaved.wait(10000));
        EXPECT_TRUE(pictureSaved.takeFirst().at(0).toBool()) << dpi;
        const QImage page(png);
        // A4 is 297 by 210 mm and an inch is 25.4 mm: at 96 dpi that makes 1122.5 by 793.7,
        // rounded to 1123 by 794 pixels, and at 300 dpi 3508 by 2480.
        EXPECT_EQ(page.width(), std::lround(297 / 25.4 * dpi)) << dpi;
        EXPECT_EQ(page.height(), std::lround(210 / 25.4 * dpi)) << dpi;
    }
    // A failed save reports through the same signal as a good one, with false first, so whoever
    // waits for the signal is not left hanging.
    window->savePicture(dir.filePath(QStringLiteral("no/such/folder/picture.png")));
    ASSERT_TRUE(pictureSaved.wait(10000));
    EXPECT_FALSE(pictureSaved.takeFirst().at(0).toBool());

    // A picture as each gap begins, and one at the end: gaps 20, 10, 5, 2, 1.
    QSignalSpy pictures(window.get(), &WatchWindow::picturesSaved);
    window->savePassPictures(dir.filePath(QStringLiteral("pass.png")), 96);
    ASSERT_TRUE(pictures.wait(20000));
    EXPECT_TRUE(pictures.at(0).at(0).toBool()) << pictures.at(0).at(1).toString().toStdString();
    // Forty values give five gaps, and the end adds a sixth picture: pass-001.png to pass-006.png,
    // numbered in three digits before the extension. The absence of a seventh shows that no pass
    // was counted twice.
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("pass-%1.png").arg(i, 3, 10, QLatin1Char('0')))).isNull()) << i;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pass-007.png"))));

    const QString csv = dir.filePath(QStringLiteral("steps.csv"));
    QSignalSpy saved(window.get(), &WatchWindow::stepsSaved);
    window->saveSteps(csv);
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_TRUE(saved.at(0).at(0).toBool());
    std::ifstream in(csv.toStdString());
    std::stringstream written;
    written << in.rdbuf();
    std::ostringstream expected;
    // The sort, order and count must be those the window was opened with. The same writer makes
    // both texts, so this checks that the window saves the complete run from its starting values,
    // not how the lines are laid out.
    writeStepsCsv(expected, 3, startingValues(7, 40, data));
    EXPECT_EQ(written.str(), expected.str());

    // This spy is not emptied, so the second save's result is at index 1.
    window->saveSteps(dir.filePath(QStringLiteral("no/such/folder/steps.csv")));
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_FALSE(saved.at(1).at(0).toBool());
}

// The names in a folder, hidden ones too.
QStringList namesIn(const QTemporaryDir& dir) {
    // QDir::System is needed for the named pipe to be listed, and QDir::Hidden brings out a
    // temporary file with a dotted name that a save might leave behind.
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Neither save opens what it cannot replace whole: the window answers at
// once, repaints, and closes without waiting, and every file stays as it was.
TEST_F(WatchWindowTest, SavesRefuseWhatTheyWouldDestroyAndNeverBlockTheWindow) {
    QTemporaryDir dir;
    // The fake services get the temporary folder and the data file again, and the same text goes
    // to disk, so that the window's data file is a real file whose contents can be compared
    // afterwards.
    services.folder = dir.path().toStdString();
    services.addDataFile(dataFile(300));
    const QString dataPath = dir.filePath(QStringLiteral("Pellmore.dat"));
    std::ofstream(dataPath.toStdString()) << dataFile(300);
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a pipe for writing blocks until someone reads from it, and nobody does here. A save
    // that opened it would hang, and the wait for its signal would time out.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    auto window = open(chosen(3, 7, 40));
    const struct {
        QString path, reason;
    } cases[] = {
        {fifo, QStringLiteral("it is a named pipe, not a regular file")},
        {QStringLiteral("/dev/null"), QStringLiteral("it is a character device, not a regular file")},
        {dir.path(), QStringLiteral("it is a folder")},
        {dataPath, QStringLiteral("it is the data file '%1'").arg(dataPath)},
        {dir.filePath(QStringLiteral("none/x")), QStringLiteral("No such file or directory")},
    };
    QSignalSpy pictureSaved(window.get(), &WatchWindow::pictureSaved);
    QSignalSpy stepsSaved(window.get(), &WatchWindow::stepsSaved);
    for (const auto& c : cases) {
        window->savePicture(c.path);
        ASSERT_TRUE(pictureSaved.wait(5000)) << c.path.toStdString();
        EXPECT_EQ(
            pictureSaved.takeFirst(),
            (QVariantList{false, QStringLiteral("Could not write the picture to %1: %2.").arg(c.path, c.reason)}));
        window->saveSteps(c.path);
        ASSERT_TRUE(stepsSaved.wait(5000)) << c.path.toStdString();
        EXPECT_EQ(stepsSaved.takeFirst(),
                  (QVariantList{false, QStringLiteral("Could not write the steps to %1: %2.").arg(c.path, c.reason)}));
    }
    EXPECT_EQ(namesIn(dir), (QStringList{"Pellmore.dat", "fifo"}));
    std::ifstream in(dataPath.toStdString());
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), dataFile(300));

    // The clock covers both the repaint and the destruction of the window, so a save still holding
    // up either one would show.
    QElapsedTimer clock;
    clock.start();
    window->repaint();
    window.reset();
    EXPECT_LT(clock.elapsed(), 1000);
}

// Steps of more than a million lines are written only after the window has
// said their size; a save in hand can be stopped, and closing never waits.
TEST_F(WatchWindowTest, ALargeSaveSaysItsSizeFirstAndCanBeStopped) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("steps.csv"));
    // Earlier contents at the target make it visible whether a stopped save has touched the file.
    std::ofstream(csv.toStdString()) << "steps from before\n";
    auto window = open(chosen(1, 2, 3000));  // Bubble on 3,000 descending values
    const auto question = [&window] {
        QMessageBox* box = nullptr;
        // On a timeout the QTRY macro leaves its function with a plain return, which a lambda
        // returning a pointer could not compile; the inner lambda returns nothing. The box is then
        // still null, so callers must check it.
        [&] { QTRY_VERIFY_WITH_TIMEOUT((box = window->findChild<QMessageBox*>("stepsSizeQuestion")), 10000); }();
        return box;
    };
    window->saveSteps(csv);
    QMessageBox* box = question();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("The run has 22,495,500 steps: their file will take about ")))
        << box->text().toStdString();
    box->button(QMessageBox::Cancel)->click();
    // The old question has to be gone before the next save, or question() would find it again and
    // the test would press a button on the wrong box.
    QTRY_VERIFY(!window->findChild<QMessageBox*>("stepsSizeQuestion"));
    QTRY_COMPARE(window->findChild<QLabel*>("status")->text(), QStringLiteral("Did not save the steps."));

    window->saveSteps(csv);
    box = question();
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Save)->click();
    QTRY_VERIFY(window->isSaving());
    QTRY_VERIFY(!window->findChild<QMessageBox*>("stepsSizeQuestion"));
    // Gives the save a moment to get going, so that it is stopped in the middle rather than before
    // it begins.
    QTest::qWait(50);
    window->cancelSaving();
    EXPECT_FALSE(window->isSaving());
    EXPECT_EQ(window->findChild<QLabel*>("status")->text(), QStringLiteral("Stopped saving; the file is as it was."));
    // isSaving() turns false at once, but clearing away a partly written file may take longer, so
    // the folder is polled until only the old file is left.
    QTRY_COMPARE_WITH_TIMEOUT(namesIn(dir), QStringList{"steps.csv"}, 10000);

    // Closed while it saves, the window does not wait for the save.
    window->saveSteps(csv);
    box = question();
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Save)->click();
    QTRY_VERIFY(window->isSaving());
    QElapsedTimer clock;
    clock.start();
    // Destroying the window stands for closing it. The time limit shows that it does not wait for
    // the save, and the folder is polled afterwards as before.
    window.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(namesIn(dir), QStringList{"steps.csv"}, 10000);
    std::ifstream in(csv.toStdString());
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "steps from before\n");
}

TEST_F(WatchWindowTest, SortsAStudentsOwnValuesAndTellsWhatIsWrongWithThem) {
    auto window = open();
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("orderBox"))->currentIndex(), kShuffled)
        << "the window starts on 1 to N shuffled";
    auto* values = window->findChild<QLineEdit*>(QStringLiteral("valuesEdit"));
    auto* status = window->findChild<QLabel*>(QStringLiteral("status"));
    values->setFocus();
    QTest::keyClicks(values, QStringLiteral("5 3 x 1"));
    QTest::keyClick(values, Qt::Key_Return);
    EXPECT_EQ(status->text(), QStringLiteral("Own values: line 1: \"x\" is not a whole number"));
    // One bad word rejects the whole line: 5, 3 and 1 are not sorted without it, and the 20 values
    // of the starting run remain.
    EXPECT_EQ(window->lanePlayer(0).count(), 20) << "the run before stays";
    values->clear();
    QTest::keyClicks(values, QStringLiteral("5 3 -8 1 9"));
    QTest::keyClick(values, Qt::Key_Return);
    const Player& p = window->lanePlayer(0);
    // Index 0 is a filler and not one of the student's values; the five values start at index 1.
    // It stays 0 after the sort too, although -8 is smaller.
    EXPECT_EQ(p.values(), (std::vector<int32_t>{0, 5, 3, -8, 1, 9}));
    EXPECT_FALSE(window->findChild<QSpinBox*>(QStringLiteral("countBox"))->isEnabled()) << "the values fix N";
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_EQ(p.values(), (std::vector<int32_t>{0, -8, 1, 3, 5, 9}));
}

TEST_F(WatchWindowTest, EveryControlHasANameForAScreenReader) {
    auto window = open();
    // Walks all the visible widgets that can take the focus instead of a fixed list, so a control
    // added later is checked as well.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A spin box's line edit is its own part, read as the spin box.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    const auto* counters = window->findChild<QLabel*>(QStringLiteral("counters"));
    EXPECT_TRUE(counters->text().startsWith(QStringLiteral("Comparisons 0")));
}

}  // namespace
}  // namespace pellmore::watch::qt
