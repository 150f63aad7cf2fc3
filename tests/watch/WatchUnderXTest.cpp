// SPDX-License-Identifier: MIT
// The watch window on a real X server under openbox, as run-under-x.sh sets
// it up and as a classroom's projector has it: it fits the screen, a race
// shows the ticked sorts paced as its box says, the keyboard reaches every
// control with keys of its own, and stepping back after the end works.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <bit>
#include <map>

#include "support/FakeServices.h"
#include "watch/Chosen.h"
#include "watch/qt/BarsView.h"
#include "watch/qt/WatchWindow.h"

namespace pellmore::watch::qt {
namespace {

struct WatchUnderX : testing::Test {
    fakes::FakeServices services;
    std::unique_ptr<WatchWindow> window;

    // Opens the window without a data file: the made arrangements need none.
    WatchWindow& open(StartChoice choice) {
        window = std::make_unique<WatchWindow>(services, choice);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->loadData(std::nullopt);
        return *window;
    }
    template <class W>
    W* find(const QString& name) {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox* sortBox(int sort) { return find<QCheckBox>(QStringLiteral("raceSort%1").arg(sort)); }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

// A part is on screen when the whole of it lies within the screen.
void expectOnScreen(const QWidget* w) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(screen.contains(at)) << w->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
                                     << at.width() << "x" << at.height() << " on a screen of " << screen.width() << "x"
                                     << screen.height();
}

TEST_F(WatchUnderX, ARaceOfFiveFitsTheScreenWithLanesToRead) {
    open(chosen(4, 3, 200));  // equal values
    click(sortBox(1));
    click(find<QCheckBox>(QStringLiteral("raceBox")));
    ASSERT_EQ(window->laneCount(), 5);
    QTest::qWait(200);
    const QRect frame = window->frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " on " << screen.width() << "x"
                                        << screen.height();
    for (const char* name : {"sortBox", "countBox", "paceBox", "stepsButton", "pictureButton", "endButton",
                             "stepsPanelButton", "picture", "legend"})
        expectOnScreen(find<QWidget>(QLatin1String(name)));
    // The lanes scroll rather than shrink below a readable height.
    for (const QLabel* counters : window->findChildren<QLabel*>(QStringLiteral("counters")))
        EXPECT_GE(counters->parentWidget()->height(), 150);
    // Alone, the lane and the steps panel fit beside each other.
    click(find<QCheckBox>(QStringLiteral("raceBox")));
    ASSERT_EQ(window->laneCount(), 1);
    QTest::qWait(100);
    expectOnScreen(find<QWidget>(QStringLiteral("stepsPanel")));
    expectOnScreen(find<QWidget>(QStringLiteral("currentStep")));
}

// Every subset of two to five sorts, by each pace: the lanes are the ticked
// sorts, each step moves every lane on by one of the named unit, and the
// places follow the units each lane needed.
TEST_F(WatchUnderX, ARaceShowsTheTickedSortsPacedAsNamed) {
    open(chosen(4, 7, 24));  // nearly-sorted
    auto* race = find<QCheckBox>(QStringLiteral("raceBox"));
    auto* pace = find<QComboBox>(QStringLiteral("paceBox"));
    const char* const paceNames[] = {"comparisons", "writes", "steps"};
    const Unit units[] = {Unit::comparisons, Unit::writes, Unit::steps};
    for (unsigned subset = 0; subset < 32; ++subset) {
        for (int s = 0; s < 5; ++s)
            if (sortBox(s)->isChecked() != ((subset >> s) & 1u))
                click(sortBox(s));
        const int ticked = std::popcount(subset);
        if (ticked < 2) {
            EXPECT_FALSE(race->isEnabled()) << subset;
            EXPECT_FALSE(race->isChecked()) << subset;
            EXPECT_EQ(window->laneCount(), 1) << subset;
            continue;
        }
        if (!race->isChecked())
            click(race);
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(testing::Message() << "subset " << subset << ", by " << paceNames[p]);
            pace->setCurrentIndex(p);
            click(find<QPushButton>(QStringLiteral("restartButton")));
            ASSERT_EQ(window->laneCount(), ticked);
            int lane = 0;
            for (int s = 0; s < 5; ++s) {
                if ((subset >> s) & 1u) {
                    EXPECT_EQ(window->lanePlayer(lane++).sort(), s);
                }
            }
            EXPECT_TRUE(window->windowTitle().startsWith(
                QStringLiteral("Race of %1 sorts by %2").arg(ticked).arg(QLatin1String(paceNames[p]))))
                << window->windowTitle().toStdString();
            for (int step = 1; step <= 3; ++step) {
                QTest::keyClick(window.get(), Qt::Key_Right);
                for (int l = 0; l < ticked; ++l) {
                    const Player& player = window->lanePlayer(l);
                    if (!player.finished()) {
                        EXPECT_EQ(amountOf(player.counters(), units[p]), static_cast<uint64_t>(step));
                    }
                }
            }
            QTest::keyClick(window.get(), Qt::Key_End);
            for (int l = 0; l < ticked; ++l) {
                int before = 0;
                for (int o = 0; o < ticked; ++o)
                    before += amountOf(window->lanePlayer(o).counters(), units[p]) <
                              amountOf(window->lanePlayer(l).counters(), units[p]);
                EXPECT_EQ(window->lanePlace(l), before + 1);
            }
        }
    }
}

TEST_F(WatchUnderX, SpaceTogglesAFocusedBoxAndPlaysFromThePicture) {
    open(chosen(2, 4, 30));
    QCheckBox* bubble = sortBox(1);
    bubble->setFocus();
    QTest::keyClick(bubble, Qt::Key_Space);
    EXPECT_TRUE(bubble->isChecked());
    EXPECT_FALSE(window->isPlaying());
    auto* picture = find<QWidget>(QStringLiteral("picture"));
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Space);
    EXPECT_TRUE(window->isPlaying());
    QTest::keyClick(picture, Qt::Key_Space);
    EXPECT_FALSE(window->isPlaying());
    // The speed keys work from anywhere, the picture too.
    const double speed = window->speed();
    QTest::keyClick(picture, Qt::Key_BracketRight);
    EXPECT_GT(window->speed(), speed);
    QTest::keyClick(picture, Qt::Key_Minus);
    QTest::keyClick(picture, Qt::Key_Minus);
    EXPECT_LT(window->speed(), speed);
}

TEST_F(WatchUnderX, EveryAccessKeyIsUniqueAndReachesItsControl) {
    open(chosen(4, 1, 20));
    std::map<QChar, QString> keys;
    const auto take = [&keys](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= text.size())
            return QChar();
        const QChar key = text.at(at + 1).toLower();
        EXPECT_EQ(keys.count(key), 0u) << "Alt+" << QString(key).toStdString() << " is on both \""
                                       << keys[key].toStdString() << "\" and \"" << text.toStdString() << "\"";
        keys[key] = text;
        return key;
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        take(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy())
            take(l->text());
    EXPECT_GE(keys.size(), 12u);
    // An access key of a label moves the focus to its control.
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(QStringLiteral("speedSlider")));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(QStringLiteral("orderBox")));
}

TEST_F(WatchUnderX, StepBackAfterTheEndChangesThePicture) {
    open(chosen(2, 2, 30));  // Insertion on descending values
    QTest::keyClick(window.get(), Qt::Key_End);
    const Player& player = window->lanePlayer(0);
    ASSERT_TRUE(player.finished());
    auto* view = find<BarsView>(QString());
    const QImage atTheEnd = view->grab().toImage();
    auto* back = find<QPushButton>(QStringLiteral("backButton"));
    ASSERT_TRUE(back->isEnabled());
    click(back);
    EXPECT_FALSE(player.finished());
    EXPECT_EQ(player.lastEvent()->kind(), EventKind::compare) << "back to the step before the last write";
    EXPECT_NE(view->grab().toImage(), atTheEnd);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("endButton"))->isEnabled());
}

TEST_F(WatchUnderX, FullScreenAndCloseKeys) {
    open(chosen(4, 1, 20));
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen(); }, 3000));
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isFullScreen(); }, 3000));
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(window->zoom(), 1);
    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 3000));
}

}  // namespace
}  // namespace pellmore::watch::qt
