// SPDX-License-Identifier: MIT
// The window offscreen: playing, stepping and going to the end arrive at the
// same run; a race finishes each sort with its own counts; the load failure,
// the exports and the names a screen reader reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sstream>

#include "sort/CountingAccess.h"
#include "support/FakeServices.h"
#include "watch/Input.h"
#include "watch/StepsCsv.h"
#include "watch/qt/WatchWindow.h"

namespace pellmore::watch::qt {
namespace {

using fakes::FakeServices;

constexpr int kQuick = 4;

std::string dataFile(int values) {
    std::string text;
    for (int i = 0; i < values; ++i)
        text += std::to_string((i * 7919) % 1000 - 500) + "\n";
    return text;
}

struct WatchWindowTest : testing::Test {
    FakeServices services;
    data::DataSet data;

    void SetUp() override {
        services.addDataFile(dataFile(300));
        data.DataCount = 300;
        data.DataValues = platform::CheckedArray(300);
        for (int i = 1; i <= 300; ++i)
            data.DataValues(i) = ((i - 1) * 7919) % 1000 - 500;
    }

    std::unique_ptr<WatchWindow> open(StartChoice choice = {}) {
        auto window = std::make_unique<WatchWindow>(services, choice);
        window->show();
        window->loadData(std::nullopt);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    sort::CountingAccess counted(int16_t sort, int16_t order, int32_t n) {
        std::vector<int32_t> values = startingValues(order, n, data);
        values.insert(values.begin(), 0);
        sort::CountingAccess counting{{values.data()}};
        sort::kCountingSteps[static_cast<size_t>(sort)](counting, n);
        return counting;
    }
};

void expectCounts(const Player& p, const sort::CountingAccess& c) {
    EXPECT_EQ(p.counters().compares, c.compares);
    EXPECT_EQ(p.counters().writes, c.writes);
    EXPECT_EQ(p.counters().reads, c.reads);
}

TEST_F(WatchWindowTest, PlayStepAndEndReachTheSameRun) {
    auto ended = open();
    QTest::keyClick(ended.get(), Qt::Key_End);
    ASSERT_TRUE(ended->lanePlayer(0).finished());
    expectCounts(ended->lanePlayer(0), counted(kQuick, 0, 200));
    EXPECT_TRUE(ended->windowTitle().contains(QStringLiteral("finished")));

    auto played = open();
    played->findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(600);
    EXPECT_EQ(played->speed(), 1e6);
    QSignalSpy finished(played.get(), &WatchWindow::finished);
    QTest::keyClick(played.get(), Qt::Key_Space);
    EXPECT_TRUE(played->isPlaying());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(played->isPlaying());

    auto stepped = open();
    while (!stepped->lanePlayer(0).finished())
        QTest::keyClick(stepped.get(), Qt::Key_Right);

    for (const WatchWindow* w : {played.get(), stepped.get()}) {
        EXPECT_EQ(w->lanePlayer(0).values(), ended->lanePlayer(0).values());
        EXPECT_EQ(w->lanePlayer(0).counters(), ended->lanePlayer(0).counters());
    }
    const auto* list = stepped->findChild<QListWidget*>(QStringLiteral("stepsList"));
    EXPECT_EQ(list->currentRow(), list->count() - 1) << "the last line says the run is done";
}

TEST_F(WatchWindowTest, StepBackUndoesAStepAndHomeStartsAgain) {
    auto window = open({2, 2, 9});  // Insertion on 9 descending values
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_Right);
    const Counters afterFour = [&] {
        QTest::keyClick(window.get(), Qt::Key_Left);
        return window->lanePlayer(0).counters();
    }();
    EXPECT_EQ(amountOf(afterFour, Unit::steps), 4u) << "a step is a comparison or a write";
    const auto* step = window->findChild<QLabel*>(QStringLiteral("currentStep"));
    EXPECT_FALSE(step->text().isEmpty());
    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_EQ(window->lanePlayer(0).counters(), Counters{});
    EXPECT_EQ(window->lanePlayer(0).values()[1], 8);
}

TEST_F(WatchWindowTest, ARaceFinishesEachSortWithItsOwnCounts) {
    auto window = open({0, 5, 120});  // organ-pipe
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
        expectCounts(p, counted(p.sort(), 5, 120));
        EXPECT_TRUE(labels[lane]->text().contains(QStringLiteral("Finished")));
    }
}

TEST_F(WatchWindowTest, ALoadFailureShowsTheLoadersMessageAndKeepsTheMadeArrangements) {
    services.files.clear();
    auto window = open();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(services.boxes[0].text.rfind("An error has occured reading the data file. \r\nError: ", 0), 0u);
    EXPECT_NE(services.boxes[0].text.find("\r\nCheck that Pellmore.dat is in folder /opt/pellmore"), std::string::npos);
    const auto* order = window->findChild<QComboBox*>(QStringLiteral("orderBox"));
    EXPECT_EQ(order->currentIndex(), 1) << "ascending";
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_TRUE(window->lanePlayer(0).finished());
}

TEST_F(WatchWindowTest, ExportsThePictureAndTheSteps) {
    auto window = open({3, 7, 40});  // Shell on nearly-sorted values
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(window->savePicture(png));
    EXPECT_FALSE(QImage(png).isNull());

    const QString csv = dir.filePath(QStringLiteral("steps.csv"));
    QSignalSpy saved(window.get(), &WatchWindow::stepsSaved);
    window->saveSteps(csv);
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_TRUE(saved.at(0).at(0).toBool());
    std::ifstream in(csv.toStdString());
    std::stringstream written;
    written << in.rdbuf();
    std::ostringstream expected;
    writeStepsCsv(expected, 3, startingValues(7, 40, data));
    EXPECT_EQ(written.str(), expected.str());

    window->saveSteps(dir.filePath(QStringLiteral("no/such/folder/steps.csv")));
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_FALSE(saved.at(1).at(0).toBool());
}

TEST_F(WatchWindowTest, EveryControlHasANameForAScreenReader) {
    auto window = open();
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
