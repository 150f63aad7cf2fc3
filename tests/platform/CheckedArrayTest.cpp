// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/CheckedArray.h"

namespace pellmore::platform {
namespace {

// Probes CheckedArray at the edges of its index range: creation, access at both bounds, range
// queries and moves. Bad indexes go through expectSubscript, which tries a write and then a read
// and wants an Error from both. The tests share no arrays, only these two int32 extremes, which
// serve as the indexes furthest out of range.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

void expectSubscript(CheckedArray& a, int32_t index) {
    try {
        a(index) = 7;
        // FAIL returns from this helper at once, so the const read below is skipped when the write
        // went through.
        FAIL() << "index " << index << " was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Subscript);
        EXPECT_EQ(e.description(), "Subscript out of range");
    }
    // A const reference makes the call below go through the const operator, so reading is checked
    // apart from writing.
    const CheckedArray& readOnly = a;
    EXPECT_THROW((void)readOnly(index), Error) << "read of index " << index;
}

TEST(CheckedArray, NewArrayHoldsZerosFromZeroToTheUpperBound) {
    CheckedArray a(5);
    EXPECT_TRUE(a.exists());
    // The upper bound is itself an index: bound 5 means indexes 0 to 5, six values.
    EXPECT_EQ(a.count(), 6u);
    for (int32_t i = 0; i <= 5; ++i)
        EXPECT_EQ(a(i), 0) << i;
}

TEST(CheckedArray, BothBoundsPassAndOneBeyondEitherFails) {
    constexpr int32_t n = 10;
    CheckedArray a(n);
    a(0) = 1;
    a(n) = 2;
    EXPECT_EQ(a(0), 1);
    EXPECT_EQ(a(n), 2);
    for (int32_t bad : {-1, n + 1, kMin, kMax, -n})
        expectSubscript(a, bad);
    // A failed write stores nothing anywhere.
    for (int32_t i = 1; i < n; ++i)
        EXPECT_EQ(a(i), 0) << i;
    EXPECT_EQ(a(0), 1);
    EXPECT_EQ(a(n), 2);
}

TEST(CheckedArray, ZeroUpperBoundHasOnlyIndexZero) {
    CheckedArray a(0);
    EXPECT_EQ(a.count(), 1u);
    EXPECT_EQ(a(0), 0);
    expectSubscript(a, 1);
    expectSubscript(a, -1);
}

TEST(CheckedArray, NeverCreatedArrayFailsEveryIndex) {
    CheckedArray a;
    EXPECT_FALSE(a.exists());
    EXPECT_EQ(a.count(), 0u);
    for (int32_t index : {0, 1, -1, kMax, kMin})
        expectSubscript(a, index);
}

TEST(CheckedArray, NegativeUpperBoundIsRefused) {
    try {
        CheckedArray a(-1);
        FAIL() << "an array of upper bound -1 was made";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Subscript);
    }
}

TEST(CheckedArray, CoversOnlyRangesWithinTheBounds) {
    CheckedArray a(10);
    EXPECT_TRUE(a.covers(0, 10));
    EXPECT_TRUE(a.covers(1, 10));
    EXPECT_TRUE(a.covers(5, 5));
    EXPECT_FALSE(a.covers(-1, 10));
    EXPECT_FALSE(a.covers(0, 11));
    // Both ends are valid indexes here, but a range that runs backwards is not covered.
    EXPECT_FALSE(a.covers(6, 5));
    EXPECT_FALSE(CheckedArray().covers(0, 0));
}

TEST(CheckedArray, MovingLeavesTheSourceEmpty) {
    CheckedArray a(3);
    a(3) = 9;
    CheckedArray b = std::move(a);
    EXPECT_EQ(b(3), 9);
    EXPECT_FALSE(a.exists());  // NOLINT(bugprone-use-after-move): defined as empty
    expectSubscript(a, 0);
    CheckedArray c(1);
    // The target had upper bound 1, so index 3 passes below only if the bound moves along with the
    // values.
    c = std::move(b);
    EXPECT_EQ(c(3), 9);
    EXPECT_FALSE(b.exists());  // NOLINT(bugprone-use-after-move)
    c = CheckedArray();
    EXPECT_FALSE(c.exists());
    expectSubscript(c, 0);
}

}  // namespace
}  // namespace pellmore::platform
