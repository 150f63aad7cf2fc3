// SPDX-License-Identifier: MIT
// Numbers as the series tool writes them: exact texts for machines, short
// ones for people.
#include <gtest/gtest.h>

#include "series/NumberText.h"

namespace pellmore::series {
namespace {

TEST(SeriesNumberText, NumbersForMachinesAndPeople) {
    EXPECT_EQ(shortestNumber(0.000163), "0.000163");
    EXPECT_EQ(shortestNumber(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(humanSeconds(1.5), "1.5 s");
    EXPECT_EQ(humanSeconds(0.0123456), "12.35 ms");
    EXPECT_EQ(humanSeconds(0.000001843), "1.843 µs");
    EXPECT_EQ(humanSeconds(0), "0 s");
    EXPECT_EQ(humanSeconds(0, 7.7e-5), "0 µs");
    EXPECT_EQ(humanSeconds(2e-6, 0.5), "0.002 ms");
    EXPECT_EQ(groupedDigits(0), "0");
    EXPECT_EQ(groupedDigits(999), "999");
    EXPECT_EQ(groupedDigits(1000), "1,000");
    EXPECT_EQ(groupedDigits(224834201), "224,834,201");
}

}  // namespace
}  // namespace pellmore::series
