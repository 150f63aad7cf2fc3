// SPDX-License-Identifier: MIT
// The five routines side by side: through the program's entry points, on
// the checked and the proven-in-bounds paths, and at failing checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/FloatCheck.h"
#include "sort/Catalogue.h"
#include "sort/RecordingAccess.h"
#include "sort/Steps.h"

namespace pellmore::sort::test {
namespace {

using platform::CheckedArray;
using platform::Error;
using platform::ErrorKind;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

using CheckedRecording = Recording<CheckedAccess>;
using InBoundsRecording = Recording<InBoundsAccess>;

struct RoutineCase {
    std::string name;
    int16_t code;  // catalogue row
    Steps<CheckedRecording> checked;
    Steps<InBoundsRecording> inBounds;
};

void PrintTo(const RoutineCase& routine, std::ostream* os) { *os << routine.name; }

// Each catalogue row, named by the first word of its name.
std::vector<RoutineCase> allFive() {
    std::vector<RoutineCase> cases;
    for (int16_t code = 0; code < kSortCount; ++code) {
        const std::string_view name = catalogueRow(code).name;
        cases.push_back({std::string(name.substr(0, name.find(' '))), code, stepsOf<CheckedRecording>(code),
                         stepsOf<InBoundsRecording>(code)});
    }
    return cases;
}

enum class Kind { Spread, FewDistinct, Extremes };

// n values from a seed: spread over the whole int32 range, drawn from
// -2..2, or mostly the int32 extremes and their neighbours.
std::vector<int32_t> randomValues(int32_t n, Kind kind, uint32_t seed) {
    static constexpr int32_t kEdges[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
    std::mt19937 random(seed);
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t& x : v) {
        switch (kind) {
        case Kind::Spread:
            x = static_cast<int32_t>(random());
            break;
        case Kind::FewDistinct:
            x = static_cast<int32_t>(random() % 5) - 2;
            break;
        case Kind::Extremes:
            x = random() % 4 == 0 ? static_cast<int32_t>(random()) : kEdges[random() % std::size(kEdges)];
            break;
        }
    }
    return v;
}

constexpr Kind kKinds[] = {Kind::Spread, Kind::FewDistinct, Kind::Extremes};

class Routines : public ::testing::TestWithParam<RoutineCase> {
protected:
    const RoutineCase& routine() const { return GetParam(); }
    Routine entryPoint() const { return catalogueRow(routine().code).routine; }

    EventLog recordInBounds(const std::vector<int32_t>& values, std::vector<int32_t>* result = nullptr) const {
        const int32_t N = static_cast<int32_t>(values.size());
        CheckedArray SortValues = makeSortValues(values);
        EventLog events;
        InBoundsRecording access{{{}, SortValues.data()}, &events};
        routine().inBounds(access, N);
        if (result)
            *result = contents(SortValues, N);
        return events;
    }
};

TEST_P(Routines, LeaveWhatStdSortLeaves) {
    for (Kind kind : kKinds) {
        for (int32_t n = 1; n <= 300; ++n) {
            const std::vector<int32_t> values = randomValues(n, kind, static_cast<uint32_t>(n));
            CheckedArray SortValues = makeSortValues(values);
            const int32_t N = n;
            entryPoint()(SortValues, N);

            std::vector<int32_t> expected = values;
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(contents(SortValues, n), expected) << "N = " << n;
            ASSERT_EQ(SortValues(0), kIndexZeroMarker) << "N = " << n;
            ASSERT_EQ(N, n);
        }
    }
}

TEST_P(Routines, CheckedAndInBoundsAccessMakeTheSameStepsWithinOneToN) {
    for (Kind kind : kKinds) {
        for (int32_t n : {1, 2, 3, 4, 5, 7, 8, 16, 31, 64, 100, 129}) {
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", kind " << static_cast<int>(kind));
            const std::vector<int32_t> values = randomValues(n, kind, 7u * static_cast<uint32_t>(n));
            const RecordedRun checked = recordRun(routine().checked, values);
            std::vector<int32_t> inBoundsResult;
            const EventLog inBounds = recordInBounds(values, &inBoundsResult);
            ASSERT_EQ(checked.events, inBounds);
            EXPECT_EQ(checked.result, inBoundsResult);
            for (const Event& e : checked.events) {
                if (e.op == Op::Read || e.op == Op::Write) {
                    ASSERT_GE(e.first, 1);
                    ASSERT_LE(e.first, n);
                }
            }
        }
    }
}

// Records the lowest and highest int32 sum and difference a routine forms.
struct ArithmeticRange : PlainAccess {
    int64_t* lowest;
    int64_t* highest;
    int32_t add(int32_t x, int32_t y) const { return noted(int64_t{x} + y); }
    int32_t sub(int32_t x, int32_t y) const { return noted(int64_t{x} - y); }
    int32_t noted(int64_t result) const {
        *lowest = std::min(*lowest, result);
        *highest = std::max(*highest, result);
        return static_cast<int32_t>(result);
    }
};

// The entry points run the steps with no overflow test at all for N up to
// kMostWithoutOverflow, on the bound that every sum and difference lies
// within -N .. 2N - 1; at N = 2^30 that range still fits in int32.
TEST_P(Routines, FormNoSumOrDifferenceOutsideMinusNToTwiceN) {
    static_assert(2 * int64_t{kMostWithoutOverflow} - 1 <= kMax);
    for (Kind kind : kKinds) {
        for (int32_t n = 1; n <= 300; ++n) {
            std::vector<int32_t> random = randomValues(n, kind, 3u * static_cast<uint32_t>(n));
            std::vector<int32_t> ascending = random;
            std::sort(ascending.begin(), ascending.end());
            const std::vector<int32_t> descending(ascending.rbegin(), ascending.rend());
            for (const auto& values : {random, ascending, descending}) {
                CheckedArray SortValues = makeSortValues(values);
                int64_t lowest = 0, highest = 0;
                ArithmeticRange access{{SortValues.data()}, &lowest, &highest};
                stepsOf<ArithmeticRange>(routine().code)(access, n);
                ASSERT_GE(lowest, -n) << "N = " << n;
                ASSERT_LE(highest, std::max(2 * int64_t{n} - 1, int64_t{1})) << "N = " << n;
            }
        }
    }
}

// Above that bound the entry points keep the overflow tests: Quicksort's
// middle of 1..2^31 - 1 fails before any value is read, so an array that
// claims the whole range can stand in for one that holds it.
TEST(RoutineChecks, EntryPointKeepsTheOverflowTestsAboveTheProvedCount) {
    std::vector<int32_t> cells(4, 0);
    CheckedArray SortValues = CheckedArray::borrowing(cells.data(), uint32_t{1} << 31);
    ASSERT_TRUE(SortValues.covers(1, kMax));
    try {
        QuickSort(SortValues, kMax);
        ADD_FAILURE() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
    }
}

// The array's state after the writes before event `end`.
std::vector<int32_t> replayWrites(std::vector<int32_t> values, const EventLog& events, size_t end) {
    for (size_t e = 0; e < end; ++e)
        if (events[e].op == Op::Write)
            values[static_cast<size_t>(events[e].first - 1)] = events[e].second;
    return values;
}

TEST_P(Routines, TooSmallArrayFailsAtTheFirstAccessBeyondIt) {
    for (int32_t n : {2, 9, 40}) {
        const std::vector<int32_t> values = randomValues(n, Kind::Spread, 99u + static_cast<uint32_t>(n));
        const EventLog full = recordInBounds(values);
        for (int32_t upper : {0, 1, n / 2, n - 1}) {
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", upper bound " << upper);
            const auto beyond = std::find_if(full.begin(), full.end(), [upper](const Event& e) {
                return (e.op == Op::Read || e.op == Op::Write) && e.first > upper;
            });
            ASSERT_NE(beyond, full.end());
            const auto cut = static_cast<size_t>(beyond - full.begin());
            const std::vector<int32_t> held(values.begin(), values.begin() + upper);

            // Through the program's entry point.
            CheckedArray SortValues = makeSortValues(held);
            const int32_t N = n;
            try {
                entryPoint()(SortValues, N);
                ADD_FAILURE() << "no subscript failure";
            } catch (const Error& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Subscript);
                EXPECT_EQ(e.description(), "Subscript out of range");
            }
            std::vector<int32_t> expected = replayWrites(values, full, cut);
            expected.resize(static_cast<size_t>(upper));
            EXPECT_EQ(contents(SortValues, upper), expected);
            EXPECT_EQ(SortValues(0), kIndexZeroMarker);

            // Recorded: the same steps up to the failing access, which is the last.
            CheckedArray small = makeSortValues(held);
            EventLog events;
            CheckedRecording access{{{}, small}, &events};
            EXPECT_THROW(routine().checked(access, N), Error);
            ASSERT_EQ(events.size(), cut + 1);
            EXPECT_EQ(EventLog(events.begin(), events.begin() + static_cast<long>(cut)),
                      EventLog(full.begin(), full.begin() + static_cast<long>(cut)));
            EXPECT_EQ(events.back().op, full[cut].op);
            EXPECT_EQ(events.back().first, full[cut].first);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, Routines, ::testing::ValuesIn(allFive()),
                         [](const auto& test) { return test.param.name; });

// Stands in for an array of any length without the memory: a cell that was
// never written holds its own index, so it reads as ascending input.
struct SparseAccess : CheckedArithmetic {
    std::map<int32_t, int32_t>* cells;
    int32_t get(int32_t i) const {
        const auto it = cells->find(i);
        return it == cells->end() ? i : it->second;
    }
    void set(int32_t i, int32_t v) const { (*cells)[i] = v; }
};
using SparseRecording = Recording<SparseAccess>;

template <class Steps>
ErrorKind failureOf(Steps steps, int32_t N, EventLog& events) {
    std::map<int32_t, int32_t> cells;
    SparseRecording access{{{}, &cells}, &events};
    try {
        steps(access, N);
    } catch (const Error& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no failure for N = " << N;
    return ErrorKind::Platform;
}

TEST(RoutineChecks, QuickSortMiddleOfTheWholeRangeOverflowsForTheLargestN) {
    // lo + hi = 1 + 2147483647 before anything is read.
    EventLog events;
    EXPECT_EQ(failureOf(&quickSortSteps<SparseRecording>, kMax, events), ErrorKind::Overflow);
    EXPECT_EQ(events, (EventLog{SW(1, 1), SW(2, kMax), SR(2, kMax), SR(1, 1)}));

    CheckedArray SortValues = makeSortValues({3, 2, 1});
    try {
        QuickSort(SortValues, kMax);
        ADD_FAILURE() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
    }
    EXPECT_EQ(contents(SortValues, 3), (std::vector<int32_t>{3, 2, 1}));
}

TEST(RoutineChecks, ShellSortNextChainPositionOverflowsPastItsLimit) {
    // The chain from 1 ends at N; N + gap leaves the int32 range once N is
    // above 1431655765. The insertion at N completes before the step fails.
    for (int32_t N : {kMax, 1431655767}) {
        SCOPED_TRACE(N);
        EventLog events;
        EXPECT_EQ(failureOf(&shellSortSteps<SparseRecording>, N, events), ErrorKind::Overflow);
        const int32_t gap = N / 2;
        EXPECT_EQ(events, (EventLog{R(1 + gap, 1 + gap), R(1, 1), C(1 + gap, 1), W(1 + gap, 1 + gap),  //
                                    R(N, N), R(1 + gap, 1 + gap), C(N, 1 + gap), W(N, N)}));
    }
}

TEST(RoutineChecks, SelectionSortBoundOverflowsBeforeAnyAccess) {
    CheckedArray SortValues = makeSortValues({1});
    try {
        SelectionSort(SortValues, kMin);
        ADD_FAILURE() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
        EXPECT_EQ(e.description(), "Overflow");
    }
}

// The routines' index steps: a constant operand takes the bound-test form
// of the overflow check, anything else the builtin one.
TEST(RoutineChecks, IndexStepsOverflowExactlyAtTheInt32Ends) {
    using A = CheckedArithmetic;
    volatile int32_t top = kMax;
    volatile int32_t bottom = kMin;
    EXPECT_EQ(A::add(top - 1, 1), kMax);
    EXPECT_EQ(A::add(top - 2, 2), kMax);
    EXPECT_EQ(A::sub(bottom + 1, 1), kMin);
    EXPECT_EQ(A::sub(bottom + 2, 2), kMin);
    EXPECT_EQ(A::add(bottom + 1, -1), kMin);
    EXPECT_EQ(A::sub(top - 1, -1), kMax);
    EXPECT_THROW(A::add(top, 1), Error);
    EXPECT_THROW(A::add(top - 1, 2), Error);
    EXPECT_THROW(A::sub(bottom, 1), Error);
    EXPECT_THROW(A::sub(bottom + 1, 2), Error);
    EXPECT_THROW(A::add(bottom, -1), Error);
    EXPECT_THROW(A::sub(top, -1), Error);
    volatile int32_t other = 1;
    EXPECT_THROW(A::add(top, other), Error);
    EXPECT_THROW(A::sub(bottom, other), Error);
    EXPECT_EQ(A::add(top - 1, other), kMax);
}

TEST(RoutineChecks, HalvingFormsTheFloorOfTheHalf) {
    const Halving half;
    const std::pair<int32_t, int32_t> cases[] = {
        {1, 0},
        {2, 1},
        {3, 1},
        {1000001, 500000},
        {kMax - 1, 1073741823},
        {kMax, 1073741823},
        // Every caller passes a positive x; the rest must still give the floor.
        {0, 0},
        {-1, -1},
        {-3, -2},
        {-4, -2},
        {kMin, -1073741824},
    };
    for (auto [x, expected] : cases) {
        volatile int32_t opaque = x;
        EXPECT_EQ(half(opaque), expected) << x;
    }
}

// The halving of an int32 cannot raise a floating-point condition, so it
// makes no status test: a flag that other code left set neither fails it nor
// is cleared by it.
TEST(RoutineChecks, HalvingLeavesTheFloatingPointStatusAlone) {
    platform::detail::clearStatus();
    volatile double big = 1e308;
    volatile double product = big * 10.0;  // sets the overflow flag
    (void)product;
    const Halving half;
    volatile int32_t ten = 10;
    EXPECT_EQ(half(ten), 5);
    EXPECT_TRUE(platform::detail::readStatus() & platform::detail::kTrappedFlags) << "the flag other code set";
    platform::detail::clearStatus();
}

// Element reads that leave the overflow flag set, as stray instructions of
// the compiler's between two halvings can.
struct FlagSettingAccess : InBoundsAccess {
    int32_t get(int32_t i) const {
        volatile double big = 1e308;
        volatile double product = big * 10.0;
        (void)product;
        return values[i];
    }
};

TEST(RoutineChecks, ShellAndQuickSortAreNotFailedByFlagsSetBetweenHalvings) {
    const std::vector<int32_t> values{5, -3, 9, 0, 9, 2, -7, 4, 1, 8, 6, 3};
    std::vector<int32_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (auto steps : {&shellSortSteps<FlagSettingAccess>, &quickSortSteps<FlagSettingAccess>}) {
        CheckedArray SortValues = makeSortValues(values);
        FlagSettingAccess a{{{}, SortValues.data()}};
        const auto N = static_cast<int32_t>(values.size());
        ASSERT_NO_THROW(steps(a, N));
        EXPECT_EQ(std::vector<int32_t>(SortValues.data() + 1, SortValues.data() + 1 + N), sorted);
    }
}

}  // namespace
}  // namespace pellmore::sort::test
