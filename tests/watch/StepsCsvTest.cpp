// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "watch/StepsCsv.h"

namespace pellmore::watch {
namespace {

std::string csv(int16_t sort, const std::vector<int32_t>& values) {
    std::ostringstream out;
    writeStepsCsv(out, sort, values);
    return out.str();
}

// Worked out by hand from the routines' steps.
TEST(StepsCsv, InsertionOfThreeOneTwo) {
    EXPECT_EQ(csv(2, {0, 3, 1, 2}),
              "step,kind,position,value,position2,value2,number\n"
              "1,read,1,3,,,\n"
              "2,read,2,1,,,\n"
              "3,compare,2,1,,3,\n"  // 1 < m = 3, held: the smallest so far moves to position 2
              "4,minimum,2,1,,,\n"
              "5,read,3,2,,,\n"
              "6,compare,3,2,,1,\n"  // m is held, read from no position for this comparison
              "7,read,1,3,,,\n"
              "8,write,2,3,,,\n"
              "9,write,1,1,,,\n"
              "10,read,3,2,,,\n"
              "11,insert,3,2,,,\n"
              "12,read,2,3,,,\n"
              "13,compare,,2,2,3,\n"  // v = 2 is held, though just read
              "14,write,3,3,,,\n"
              "15,read,1,1,,,\n"
              "16,compare,,2,1,1,\n"
              "17,write,2,2,,,\n");
}

TEST(StepsCsv, QuicksortOfTwoOne) {
    EXPECT_EQ(csv(4, {0, 2, 1}),
              "step,kind,position,value,position2,value2,number\n"
              "1,range,1,,2,,0\n"
              "2,read,1,2,,,\n"
              "3,pivot,1,2,,,\n"
              "4,read,1,2,,,\n"
              "5,compare,1,2,,2,\n"  // the value at 1 against the pivot, held
              "6,read,2,1,,,\n"
              "7,compare,,2,2,1,\n"
              "8,read,1,2,,,\n"
              "9,read,2,1,,,\n"
              "10,write,1,1,,,\n"
              "11,write,2,2,,,\n");
}

TEST(StepsCsv, MarksFillTheirOwnColumns) {
    using sort::Mark;
    EXPECT_EQ(stepsCsvLine(7, Event::mark(Mark::pass, 4, 2)), "7,pass,4,,,,2");
    EXPECT_EQ(stepsCsvLine(8, Event::mark(Mark::gap, 12)), "8,gap,,,,,12");
    EXPECT_EQ(stepsCsvLine(9, Event::mark(Mark::chain, 3)), "9,chain,3,,,,");
    EXPECT_EQ(stepsCsvLine(10, Event::mark(Mark::range, 3, 9, 2)), "10,range,3,,9,,2");
    EXPECT_EQ(stepsCsvLine(11, Event::write(5, -2147483648)), "11,write,5,-2147483648,,,");
}

}  // namespace
}  // namespace pellmore::watch
