// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/GoFixture.h"
#include "run/Validation.h"

namespace pellmore::run {
namespace {

struct ValidationCase {
    const char* text;
    int32_t DataCount;
    int16_t SortType;
    Refusal refusal;
    int32_t N;
};

void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" of " << c.DataCount << " type " << c.SortType;
}

class ValidationTable : public testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTable, DecidesAsExpected) {
    const ValidationCase& c = GetParam();
    const RunRequest r = validateRequest(c.text, c.DataCount, c.SortType);
    EXPECT_EQ(r.refusal, c.refusal);
    if (c.refusal == Refusal::None) {
        EXPECT_EQ(r.N, c.N);
    }
}

// The count's own tests alone, as the series tool uses them: the same
// range verdict, with no sort type and no routine's limit.
TEST_P(ValidationTable, CountAloneDecidesOnlyTheRange) {
    const ValidationCase& c = GetParam();
    const RunRequest r = validateCount(c.text, c.DataCount);
    EXPECT_EQ(r.refusal == Refusal::Range, c.refusal == Refusal::Range);
    EXPECT_NE(r.refusal, Refusal::NoSortType);
    EXPECT_NE(r.refusal, Refusal::TooMany);
    if (c.refusal == Refusal::None) {
        EXPECT_EQ(r.N, c.N);
    }
}

constexpr int32_t kMax = 2147483647;

const ValidationCase kCases[] = {
    {"", 5000, 0, Refusal::Range, 0},  // N is 0
    {"0", 5000, 0, Refusal::Range, 0},
    {"-5", 5000, 0, Refusal::Range, 0},
    {"5000", 5000, 0, Refusal::None, 5000},  // exactly DataCount
    {"5001", 5000, 0, Refusal::Range, 0},
    {"12abc", 5000, 0, Refusal::None, 12},  // taken by its leading number
    {"abc", 5000, 0, Refusal::Range, 0},
    {"0.5", 5000, 0, Refusal::Range, 0},  // rounded, halves to even
    {"0.6", 5000, 0, Refusal::None, 1},
    {"2.5", 5000, 0, Refusal::None, 2},
    {"3.5", 5000, 0, Refusal::None, 4},
    {"2000000000", kMax, 0, Refusal::Range, 0},  // ten characters from "2": refused unread
    {"2xxxxxxxxx", kMax, 0, Refusal::Range, 0},
    {"1999999999", kMax, 0, Refusal::None, 1999999999},
    {"0000000012", 5000, 0, Refusal::None, 12},
    {"         7", 5000, 0, Refusal::None, 7},    // ten, a blank first
    {"          7", 5000, 0, Refusal::Range, 0},  // eleven
    {"00000000012", 5000, 0, Refusal::Range, 0},
    {"1e20", kMax, 0, Refusal::Range, 0},  // beyond int32 after rounding
    {"1e9", kMax, 0, Refusal::None, 1000000000},
    {"1", 0, 0, Refusal::Range, 0},  // an empty data set
    {"10", 5000, -1, Refusal::NoSortType, 0},
    {"0", 5000, -1, Refusal::Range, 0},  // both wrong: the count is reported
    {"10", 5000, 4, Refusal::None, 10},
    // Each routine's own limit, tested after the sort type.
    {"1073741824", kMax, 4, Refusal::None, 1073741824},  // Quicksort: 2^30
    {"1073741825", kMax, 4, Refusal::TooMany, 0},
    {"1073741825", kMax, 3, Refusal::None, 1073741825},
    {"1431655765", kMax, 3, Refusal::None, 1431655765},  // Shell
    {"1431655766", kMax, 3, Refusal::TooMany, 0},
    {"1999999999", kMax, 3, Refusal::TooMany, 0},
    {"1999999999", kMax, 0, Refusal::None, 1999999999},
    {"1999999999", kMax, 1, Refusal::None, 1999999999},
    {"1999999999", kMax, 2, Refusal::None, 1999999999},
    {"1999999999", kMax, -1, Refusal::NoSortType, 0},  // the sort type first
    {"1999999999", 5000, 4, Refusal::Range, 0},        // the range before the limit
};

INSTANTIATE_TEST_SUITE_P(Requests, ValidationTable, testing::ValuesIn(kCases));

// What a refusal does to the window: the message, the focus, and nothing else.
struct RefusalTest : testing::Test, GoFixture {
    std::vector<std::string> focusMoves;
    void SetUp() override {
        fakes::FakeControl::focusLog = &focusMoves;
        loadCountdown(50);
        tbBefore.setText("old before");
        tbAfter.setText("old after");
        tbTime.setText("0.5");
    }
    void TearDown() override { fakes::FakeControl::focusLog = nullptr; }

    void expectWindowUntouched() {
        EXPECT_EQ(tbBefore.text(), "old before");
        EXPECT_EQ(tbAfter.text(), "old after");
        EXPECT_EQ(tbTime.text(), "0.5");
        EXPECT_EQ(services.clipboard, "earlier contents");
        EXPECT_EQ(services.clockCalls, 0);
        EXPECT_FALSE(state.SortValues.exists());
    }
};

TEST_F(RefusalTest, CountOutOfRangeWarnsAndFocusesTheCountBox) {
    state.SortType = -1;  // both wrong: the count is reported
    go("51");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Please enter a number in the range given");
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    EXPECT_EQ(focusMoves, std::vector<std::string>{"tbNumIntegers"});
    expectWindowUntouched();
}

// A count above the chosen routine's limit is refused before anything else
// happens; the data set need not be that large in memory for the test.
TEST_F(RefusalTest, CountAboveTheRoutinesLimitWarnsWithTheLimit) {
    struct LimitCase {
        int16_t SortType;
        const char* count;
        const char* message;
    };
    const LimitCase cases[] = {
        {4, "1073741825", "Quicksort can sort at most 1073741824 integers. Please enter a smaller number."},
        {3, "1431655766", "Shell sort can sort at most 1431655765 integers. Please enter a smaller number."},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.count);
        services.boxes.clear();
        focusMoves.clear();
        state.dataSet.DataCount = 2000000000;  // the 50 values stay as they are
        state.SortType = c.SortType;
        go(c.count, [](int32_t) -> platform::CheckedArray {
            ADD_FAILURE() << "SortValues was created";
            return platform::CheckedArray(1);
        });
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, c.message);
        EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(services.boxes[0].title, "Pellmore");
        EXPECT_EQ(focusMoves, std::vector<std::string>{"tbNumIntegers"});
        expectWindowUntouched();
    }
}

TEST_F(RefusalTest, MissingSortTypeWarnsAndFocusesTheFirstSortOption) {
    state.SortType = -1;
    go("10");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Please select a Sort Type before clicking 'Go'");
    EXPECT_EQ(services.boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.boxes[0].title, "Pellmore");
    EXPECT_EQ(focusMoves, std::vector<std::string>{"optSort"});
    EXPECT_EQ(state.SortType, -1);
    expectWindowUntouched();
}

}  // namespace
}  // namespace pellmore::run
