// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/TextShape.h"

namespace pellmore::run {
namespace {

// Checks the length in UTF-16 units and the first character that shapeOf reads from UTF-8 text,
// both 0 for empty text. Each row of the table below runs through the one parameterised test,
// well-formed and broken sequences alike.
struct ShapeCase {
    const char* text;
    int64_t length;
    uint32_t first;
};

class TextShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(TextShapeTest, CountsUtf16UnitsAndReadsTheFirstCharacter) {
    const ShapeCase& c = GetParam();
    const TextShape shape = shapeOf(c.text);
    EXPECT_EQ(shape.length, c.length) << c.text;
    EXPECT_EQ(shape.first, c.first) << c.text;
}

// The emoji counts as two units, so with the "1" its length is 3. Bytes of a broken sequence count
// one unit each. Some literals are split because a hex escape would otherwise swallow the digit or
// letter after it.
INSTANTIATE_TEST_SUITE_P(Texts, TextShapeTest,
                         testing::Values(ShapeCase{"", 0, 0}, ShapeCase{"12", 2, '1'},
                                         ShapeCase{"\xC3\xA9t\xC3\xA9", 3, 0xE9},  // é t é
                                         ShapeCase{"\xF0\x9F\x98\x80"
                                                   "1",
                                                   3, 0x1F600},  // outside the basic plane
                                         ShapeCase{"\xC3"
                                                   "A",
                                                   2, 0xC3},                // lead byte without continuation
                                         ShapeCase{"A\xE2\x82", 3, 'A'},    // sequence cut short
                                         ShapeCase{"\x80\x80", 2, 0x80}));  // stray continuations

}  // namespace
}  // namespace pellmore::run
