// SPDX-License-Identifier: MIT
// The worker protocol keeps any text on one line and gets it back whole.
#include <gtest/gtest.h>

#include "series/Protocol.h"

namespace pellmore::series {
namespace {

TEST(SeriesProtocol, TextsSurviveTheTripOnOneLine) {
    for (const std::string text : {"plain", "two\r\nlines", "back\\slash\\n not a break", "ends in \\", ""}) {
        const std::string line = escapeText(text);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_EQ(unescapeText(line), text);
    }
    EXPECT_EQ(words("  ok 1 2  "), (std::vector<std::string>{"ok", "1", "2"}));
    EXPECT_EQ(shortestNumber(0.000163), "0.000163");
    EXPECT_EQ(shortestNumber(1.0 / 3), "0.3333333333333333");
}

}  // namespace
}  // namespace pellmore::series
