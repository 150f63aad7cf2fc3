// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/Arrangement.h"
#include "run/GoFixture.h"
#include "run/TimedRun.h"

namespace pellmore::run {
namespace {

// Drives the whole Go command against fakes: the count is typed, the starting values are made and
// previewed, the routine runs between two clock readings, and the sorted preview, elapsed time and
// clipboard follow. Each test begins with seven loaded values in random order and readings half a
// second apart. Hooks on the clock and a replaceable array maker let tests look at the state in
// the middle of a run. Running out of memory ends in a warning box; a clock failure reaches the
// caller.
struct GoCommandTest : testing::Test, GoFixture {
    void SetUp() override {
        loadValues({30, -4, 12, 7, -100, 55, 0});
        state.SortType = 4;
        state.StartOrder = kRandomOrder;
        services.clockReadings = {100.0f, 100.5f};
    }
};

TEST_F(GoCommandTest, SortsAndReportsPreviewsTimeAndClipboard) {
    go("6");
    EXPECT_EQ(tbBefore.text(), "30, -4, 12, 7, -100, 55");
    EXPECT_EQ(tbAfter.text(), "-100, -4, 7, 12, 30, 55");
    EXPECT_EQ(tbTime.text(), "0.5");
    EXPECT_EQ(tbTime.selText(), "0.5");
    EXPECT_EQ(services.clipboardLog, (std::vector<std::string>{"clear", "set:0.5"}));
    EXPECT_TRUE(services.boxes.empty());
    // The array runs from index 0 to the count, so six values need seven elements.
    EXPECT_EQ(state.SortValues.count(), 7u);
    EXPECT_EQ(state.SortValues(0), 0);
}

TEST_F(GoCommandTest, EveryRoutineOfTheCatalogueIsUsed) {
    for (int16_t type = 0; type < 5; ++type) {
        state.SortType = type;
        // Generates 4, 3, 2, 1, 0, so each routine gets unsorted input that does not depend on the
        // loaded data.
        state.StartOrder = kDescendingOrder;
        go("5");
        EXPECT_EQ(tbAfter.text(), "0, 1, 2, 3, 4") << type;
    }
}

TEST_F(GoCommandTest, StatusIsOnScreenWhileTheRoutineIsTimed) {
    state.SortType = 0;
    // A negative value means no reading yet; the hook runs at both readings, but only the first
    // may set this.
    int repaintsAtFirstReading = -1;
    std::vector<std::string> afterAtReadings, beforeAtReadings;
    services.onClock = [&] {
        if (repaintsAtFirstReading < 0)
            repaintsAtFirstReading = window.repaints;
        afterAtReadings.push_back(tbAfter.text());
        beforeAtReadings.push_back(tbBefore.text());
    };
    go("3");
    // The preview is drawn, then the status is set and drawn, then the clock.
    EXPECT_EQ(repaintsAtFirstReading, 2);
    EXPECT_EQ(afterAtReadings, (std::vector<std::string>{"SELECTION sorting...", "SELECTION sorting..."}));
    EXPECT_EQ(beforeAtReadings, (std::vector<std::string>{"30, -4, 12", "30, -4, 12"}));
    EXPECT_EQ(window.repaints, 3);
}

TEST_F(GoCommandTest, OnlyTheRoutineLiesBetweenTheTwoReadings) {
    // At each reading, note what the array holds: unsorted at the first,
    // sorted at the second, and no control changes in between.
    std::vector<std::string> arrayAtReadings;
    size_t afterChanges = 0, timeChanges = 0;
    services.onClock = [&] {
        std::string text;
        for (int32_t i = 1; i <= 4; ++i)
            text += std::to_string(state.SortValues(i)) + " ";
        arrayAtReadings.push_back(text);
        // The hook relies on clockCalls still being 0 during the first reading. The sizes noted
        // then are compared at the second.
        if (services.clockCalls == 0) {
            afterChanges = tbAfter.history.size();
            timeChanges = tbTime.history.size();
        } else {
            // Comparing history sizes also catches a text that was changed and then put back.
            EXPECT_EQ(tbAfter.history.size(), afterChanges);
            EXPECT_EQ(tbTime.history.size(), timeChanges);
            EXPECT_TRUE(services.clipboardLog.empty());
        }
    };
    go("4");
    EXPECT_EQ(arrayAtReadings, (std::vector<std::string>{"30 -4 12 7 ", "-4 7 12 30 "}));
}

TEST_F(GoCommandTest, ShowsTheHundredSmallestOfALongerRun) {
    loadCountdown(300);
    state.StartOrder = kRandomOrder;
    go("250");
    EXPECT_EQ(tbBefore.text(), sequenceText(300, 201, -1));
    // The first 250 of 300, 299, ... end at 51, so after sorting the hundred smallest are 51 to
    // 150. Sorting only the previewed part would start at 201.
    EXPECT_EQ(tbAfter.text(), sequenceText(51, 150));
}

TEST_F(GoCommandTest, SecondRunStartsAfreshFromTheDataSet) {
    go("7");
    services.clockCalls = 0;
    go("3");
    // The unsorted order shows that the first run sorted its own array and left the data set
    // alone.
    EXPECT_EQ(tbBefore.text(), "30, -4, 12");
    EXPECT_EQ(tbAfter.text(), "-4, 12, 30");
    EXPECT_EQ(state.SortValues.count(), 4u);
}

// The maker below sees the window state of the run that calls it.
const MainState* makerWatches = nullptr;
// Kept at namespace scope because watchingMaker is a plain function and cannot capture a test's
// locals.
bool previousAliveAtMake = false;

platform::CheckedArray watchingMaker(int32_t upper) {
    previousAliveAtMake = makerWatches->SortValues.exists();
    return newSortValues(upper);
}

// Only one run's array is held at a time: near the memory limit a repeated
// large run must still find room.
TEST_F(GoCommandTest, PreviousSortValuesIsReleasedBeforeTheNextIsMade) {
    go("7");
    ASSERT_TRUE(state.SortValues.exists());
    makerWatches = &state;
    // Starts as true so that the later false proves the maker was really called.
    previousAliveAtMake = true;
    go("5", &watchingMaker);
    EXPECT_FALSE(previousAliveAtMake);
    EXPECT_EQ(state.SortValues.count(), 6u);
    EXPECT_EQ(tbAfter.text(), "-100, -4, 7, 12, 30");
}

TEST_F(GoCommandTest, ReadingsInOneClockStepGiveZero) {
    // With one reading listed, start and end are equal, and the zero difference is shown as "0",
    // without decimals.
    services.clockReadings = {70000.0078125f};
    go("2");
    EXPECT_EQ(tbTime.text(), "0");
    EXPECT_EQ(services.clipboard, "0");
}

TEST_F(GoCommandTest, RunOverMidnightShowsTheTrueElapsedTime) {
    // The plain difference is 0.25 - 86399.5 = -86399.25; adding the 86400 seconds of a day gives
    // 0.75.
    services.clockReadings = {86399.5f, 0.25f};
    go("2");
    EXPECT_EQ(tbTime.text(), "0.75");
    EXPECT_EQ(services.clipboard, "0.75");
}

TEST(ElapsedSecondsTest, SubtractsInThirtyTwoBits) {
    EXPECT_EQ(elapsedSeconds(1.0f, 1.0078125f), 0.0078125f);
    EXPECT_EQ(elapsedSeconds(0.0f, 86399.9921875f), 86399.9921875f);
    // The start is 1/128 of a second before midnight, which a float of this size holds exactly, so
    // an exact comparison works.
    EXPECT_EQ(elapsedSeconds(86399.9921875f, 0.0f), 0.0078125f);
}

platform::CheckedArray noMemory(int32_t) { throw platform::Error(platform::ErrorKind::OutOfMemory, "Out of memory"); }

TEST_F(GoCommandTest, AllocationFailureWarnsAndLeavesTheWindowAsItWas) {
    tbBefore.setText("before");
    tbAfter.setText("after");
    tbTime.setText("1.5");
    // The array must be made before any control is written or repainted; otherwise a failed
    // allocation would leave a half-updated window.
    go("7", &noMemory);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, outOfMemoryMessage(7));
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    EXPECT_EQ(tbBefore.text(), "before");
    EXPECT_EQ(tbAfter.text(), "after");
    EXPECT_EQ(tbTime.text(), "1.5");
    EXPECT_EQ(services.clipboard, "earlier contents");
    EXPECT_EQ(window.repaints, 0);
    // The program goes on: the next run works.
    go("2");
    EXPECT_EQ(tbAfter.text(), "-4, 30");
}

TEST_F(GoCommandTest, OtherFailuresPassToTheCaller) {
    // The clock is read after the array has been made, so this failure arises in mid-run. Its kind
    // is not OutOfMemory, so no box may appear.
    services.failures.emplace("secondsSinceMidnight", platform::Error(platform::ErrorKind::Platform, "no clock"));
    EXPECT_THROW(go("3"), platform::Error);
    EXPECT_TRUE(services.boxes.empty());
}

}  // namespace
}  // namespace pellmore::run
