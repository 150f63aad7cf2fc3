// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/CheckedInt.h"

namespace pellmore::platform {
namespace {

// Pins checkedAdd and checkedSub at both ends of int32_t: results that just fit come back exact,
// and results outside the range throw an Error of kind Overflow. The throwing cases go through
// expectOverflow, which gives each lambda a local copy of the start value and compares that copy
// afterwards.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Throws Overflow, and the target keeps its value.
template <class Op>
void expectOverflow(int32_t start, Op op) {
    int32_t target = start;
    try {
        op(target);
        // FAIL returns from this helper, so the comparison after the try runs only once an Error
        // has been caught.
        FAIL() << "no overflow from " << start << ", target became " << target;
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
        EXPECT_EQ(e.description(), "Overflow");
    }
    EXPECT_EQ(target, start);
}

TEST(CheckedInt, AddPassesUpToTheTop) {
    EXPECT_EQ(checkedAdd(kMax - 1, 1), kMax);
    EXPECT_EQ(checkedAdd(kMax, 0), kMax);
    EXPECT_EQ(checkedAdd(kMin, kMax), -1);
    EXPECT_EQ(checkedAdd(kMin + 1, -1), kMin);
    EXPECT_EQ(checkedAdd(-5, 3), -2);
}

TEST(CheckedInt, AddThrowsOnePastEitherEnd) {
    expectOverflow(kMax, [](int32_t& x) { x = checkedAdd(x, 1); });
    expectOverflow(kMin, [](int32_t& x) { x = checkedAdd(x, -1); });
    expectOverflow(kMax, [](int32_t& x) { x = checkedAdd(x, kMax); });
    expectOverflow(kMin, [](int32_t& x) { x = checkedAdd(x, kMin); });
}

TEST(CheckedInt, SubPassesDownToTheBottom) {
    EXPECT_EQ(checkedSub(kMin + 1, 1), kMin);
    EXPECT_EQ(checkedSub(kMax - 1, -1), kMax);
    // -1 - 2147483647 is -2147483648, exactly kMin, so the lowest value is still a valid result.
    EXPECT_EQ(checkedSub(-1, kMax), kMin);
    EXPECT_EQ(checkedSub(0, kMax), -kMax);
}

TEST(CheckedInt, SubThrowsOnePastEitherEnd) {
    expectOverflow(kMin, [](int32_t& x) { x = checkedSub(x, 1); });
    expectOverflow(kMax, [](int32_t& x) { x = checkedSub(x, -1); });
    // 0 - kMin is 2147483648, one more than kMax, because kMin has no positive counterpart in
    // int32_t.
    expectOverflow(0, [](int32_t& x) { x = checkedSub(x, kMin); });
    expectOverflow(-2, [](int32_t& x) { x = checkedSub(x, kMax); });
}

}  // namespace
}  // namespace pellmore::platform
