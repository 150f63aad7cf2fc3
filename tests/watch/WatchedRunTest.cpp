// SPDX-License-Identifier: MIT
// The watched runs are the timed routines' own: the same accesses in the
// same order, the same counts, the same result, however the run is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "run/Arrangement.h"
#include "run/Pattern.h"
#include "sort/CountingAccess.h"
#include "sort/RecordingAccess.h"
#include "sort/Steps.h"
#include "watch/Input.h"
#include "watch/Player.h"
#include "watch/StepWords.h"

namespace pellmore::watch {
namespace {

using sort::test::EventLog;
using sort::test::Op;

// A data file's worth of values for the random order, negatives and the
// int32 extremes included.
data::DataSet testData() {
    data::DataSet data;
    data.DataCount = 300;
    data.DataValues = platform::CheckedArray(data.DataCount);
    std::minstd_rand random(7);
    for (int32_t i = 1; i <= data.DataCount; ++i)
        data.DataValues(i) = static_cast<int32_t>(random()) - 1073741824;
    data.DataValues(5) = INT32_MIN;
    data.DataValues(6) = INT32_MAX;
    data.DataValues(7) = INT32_MIN;
    return data;
}

// Every access the player plays, one step at a time, as the recorder logs
// them; the marks are the watching access's own and the range stack's
// accesses the recorder's.
struct Played {
    EventLog accesses;
    Counters counters;
    std::vector<int32_t> values;
};

Played playOneByOne(int16_t sort, const std::vector<int32_t>& input) {
    Player player(sort, input);
    Played played;
    while (player.play(1, true) == 1) {
        EXPECT_GE(player.line(), 0);
        EXPECT_LT(player.line(), static_cast<int32_t>(stepLines(sort).size()));
        const Event& e = *player.lastEvent();
        const EventFields f = e.decode();
        if (e.kind() == EventKind::read)
            played.accesses.push_back(sort::test::R(*f.position, *f.value));
        else if (e.kind() == EventKind::write)
            played.accesses.push_back(sort::test::W(*f.position, *f.value));
        else if (e.kind() == EventKind::compare)
            played.accesses.push_back(sort::test::C(*f.value, *f.value2));
    }
    EXPECT_TRUE(player.finished());
    played.counters = player.counters();
    played.values.assign(player.values().begin() + 1, player.values().end());
    return played;
}

EventLog accessesOf(const EventLog& log) {
    EventLog out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [](const auto& e) { return e.op == Op::Read || e.op == Op::Write || e.op == Op::Compare; });
    return out;
}

TEST(WatchedRun, PlaysTheRecordedSequenceAndEndsWithTheCountingAccessCounts) {
    const data::DataSet data = testData();
    for (int16_t sort = 0; sort < 5; ++sort) {
        for (int16_t order = 0; order < run::kArrangementCount; ++order) {
            for (const int32_t n : {1, 2, 7, 300}) {
                SCOPED_TRACE(testing::Message() << "sort " << sort << ", "
                                                << run::kArrangements[static_cast<size_t>(order)].name << ", N " << n);
                const SortValues input = startingValues(order, n, data);
                const sort::test::RecordedRun recorded =
                    sort::test::recordRun(sort::stepsOf<sort::test::RecordingAccess>(sort),
                                          std::vector<int32_t>(input.begin() + 1, input.end()));
                const Played played = playOneByOne(sort, input);
                EXPECT_EQ(played.accesses, accessesOf(recorded.events));
                EXPECT_EQ(played.values, recorded.result);

                std::vector<int32_t> counted = input;
                sort::CountingAccess counting{{counted.data()}};
                sort::kCountingSteps[static_cast<size_t>(sort)](counting, n);
                EXPECT_EQ(played.counters.compares, counting.compares);
                EXPECT_EQ(played.counters.writes, counting.writes);
                EXPECT_EQ(played.counters.reads, counting.reads);
                EXPECT_EQ(played.counters.reads, static_cast<uint64_t>(sort::test::count(recorded.events, Op::Read)));
            }
        }
    }
}

// Playing in one go, a step at a time and straight to the end all arrive at
// the same values and counters; stepping back undoes exactly.
TEST(WatchedRun, PlayStepAndEndAgree) {
    const data::DataSet data = testData();
    for (int16_t sort = 0; sort < 5; ++sort) {
        SCOPED_TRACE(sort);
        const std::vector<int32_t> input = startingValues(run::kRandomOrder, 300, data);

        Player played(sort, input);
        played.play(UINT64_MAX, true);
        ASSERT_TRUE(played.finished());

        Player stepped(sort, input);
        while (!stepped.finished())
            stepped.play(1, true);

        Player ended(sort, input);
        ended.play(100, true);
        ended.finish();

        for (const Player* p : {&stepped, &ended}) {
            EXPECT_EQ(p->values(), played.values());
            EXPECT_EQ(p->counters(), played.counters());
            EXPECT_EQ(p->line(), played.line());
        }
        EXPECT_TRUE(std::is_sorted(played.values().begin() + 1, played.values().end()));

        Player back(sort, input);
        back.play(150, true);
        const std::vector<int32_t> values150 = back.values();
        const Counters counters150 = back.counters();
        const Focus focus150 = back.focus();
        back.play(UINT64_MAX, true);
        while (back.counters().steps > 150)
            ASSERT_TRUE(back.stepBack());
        EXPECT_FALSE(back.finished());
        EXPECT_EQ(back.values(), values150);
        EXPECT_EQ(back.counters(), counters150);
        EXPECT_EQ(back.focus(), focus150);
        back.play(UINT64_MAX, true);
        EXPECT_EQ(back.values(), played.values());
        EXPECT_EQ(back.counters(), played.counters());

        back.restart();
        EXPECT_EQ(back.counters(), Counters{});
        EXPECT_EQ(back.values(), input);
        EXPECT_FALSE(back.stepBack());
    }
}

// Bubble on 5,000 descending values makes 12.5 million comparisons; the
// player holds no more events than its budget whatever the run's length,
// and a restart in the middle stops the worker at once.
TEST(WatchedRun, LongRunsStayWithinTheirBudget) {
    const data::DataSet data;
    const EventBudget budget{1 << 16, 1 << 12};
    Player player(1, startingValues(run::kDescendingOrder, 5000, data), budget);
    for (int i = 0; i < 20; ++i) {
        player.play(50000, true);
        EXPECT_LE(player.heldEvents(), budget.ahead + 8192 + budget.behind);
    }
    player.restart();
    player.play(10, true);
    player.finish();
    EXPECT_EQ(player.counters().compares, 12497500u);
    EXPECT_TRUE(std::is_sorted(player.values().begin() + 1, player.values().end()));
}

// Each unit moves the run on by exactly one of itself, stops on the event
// that makes it, and steps back to just after the one before.
TEST(WatchedRun, AdvancesAndStepsBackByEachUnit) {
    const std::vector<int32_t> input = startingValues(run::kOrganPipe, 200, data::DataSet{});
    const auto isUnit = [](EventKind kind, Unit unit) {
        return unit == Unit::events || (unit != Unit::writes && kind == EventKind::compare) ||
               (unit != Unit::comparisons && kind == EventKind::write);
    };
    for (const int16_t sort : {int16_t{0}, int16_t{3}, int16_t{4}}) {
        for (const Unit unit : {Unit::comparisons, Unit::writes, Unit::steps, Unit::events}) {
            SCOPED_TRACE(testing::Message() << "sort " << sort << ", unit " << static_cast<int>(unit));
            Player player(sort, input);
            for (uint64_t n = 1; n <= 30; ++n) {
                player.advance(unit, 1);
                ASSERT_EQ(amountOf(player.counters(), unit), n);
                EXPECT_TRUE(isUnit(player.lastEvent()->kind(), unit));
            }
            const Counters at29 = [&] {
                Player again(sort, input);
                again.advance(unit, 29);
                return again.counters();
            }();
            ASSERT_TRUE(player.stepBack(unit));
            EXPECT_EQ(player.counters(), at29);
            EXPECT_TRUE(isUnit(player.lastEvent()->kind(), unit));
            player.advance(unit, UINT64_MAX);
            EXPECT_TRUE(player.finished());
        }
    }
}

}  // namespace
}  // namespace pellmore::watch
