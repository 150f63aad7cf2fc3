// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Numbers.h"

namespace pellmore::platform {
namespace {

// Checks number parsing and formatting in both directions. leadingValue reads as much of the front
// of a text as forms a number and gives 0 when nothing does, while generalNumber and decimalText
// write a float and an int32 as text. The tests share no state and compare exactly, with no
// tolerance.
struct ValueCase {
    const char* text;
    double value;
};

TEST(Numbers, LeadingValue) {
    const double inf = std::numeric_limits<double>::infinity();
    // An exponent counts only if digits follow it, so "1e" is 1 while "1.5e2x" is 150. Words such
    // as "inf" and the hex prefix, which strtod would accept, must not be read as numbers here.
    const ValueCase cases[] = {
        {"", 0},
        {"12abc", 12},
        {"  7", 7},
        {"\t 7", 7},
        {"+3", 3},
        {"-4", -4},
        {" -4", -4},
        {".5", 0.5},
        {"-.5", -0.5},
        {"0.6", 0.6},
        {"2.5", 2.5},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1.5e2x", 150},
        {"1e", 1},
        {"1e20", 1e20},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"inf", 0},
        {"-inf", 0},
        {"nan", 0},
        {"infinity", 0},
        {"abc", 0},
        {"12 34", 12},
        {"0x10", 0},
        {"+-3", 0},
        {"-", 0},
        {".", 0},
        {".e5", 0},
        {"007", 7},
        {"5.", 5},
        {"2147483647", 2147483647.0},
        {"2147483648", 2147483648.0},
        {"-2147483648", -2147483648.0},
        {"-2147483649", -2147483649.0},
        {"9999999999", 9999999999.0},
        {"1000000001", 1000000001.0},
        {"4294967295", 4294967295.0},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(leadingValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, LeadingValueOfAHugeDigitRunIsInfinite) {
    EXPECT_EQ(leadingValue(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingValue("0." + std::string(400, '0') + "1"), 0.0);
    // Negative zero compares equal to 0.0, so the sign of the result is not tested.
    EXPECT_EQ(leadingValue("-0." + std::string(400, '0') + "1"), 0.0);
    // The whole value decides, not the exponent alone: this is 1e395, still beyond a double.
    EXPECT_EQ(leadingValue("0.00001e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingValue("1000e-400"), 0.0);
    EXPECT_EQ(leadingValue("1e309"), std::numeric_limits<double>::infinity());
    // The exponent does not fit even a 64-bit integer, so accumulating its digits must not wrap.
    EXPECT_EQ(leadingValue("1e99999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingValue("1e-99999999999999999999"), 0.0);
    // The digits alone would overflow, but with the exponent the value is about 1.1e-401, which is
    // 0. Infinity must not be settled on before the exponent is applied.
    EXPECT_EQ(leadingValue(std::string(400, '1') + "e-800"), 0.0);
}

TEST(Numbers, GeneralNumber) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},   {0.0078125f, "0.0078125"}, {1.5f, "1.5"},    {-2.25f, "-2.25"},   {12345.5f, "12345.5"},
        {0.1f, "0.1"}, {1e-05f, "1e-05"},         {1e20f, "1e+20"}, {-3e-10f, "-3e-10"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(generalNumber(value), text) << text;
}

TEST(Numbers, DecimalText) {
    EXPECT_EQ(decimalText(0), "0");
    EXPECT_EQ(decimalText(5000), "5000");
    EXPECT_EQ(decimalText(-17), "-17");
    EXPECT_EQ(decimalText(std::numeric_limits<int32_t>::max()), "2147483647");
    // The minimum has no positive counterpart in int32, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(decimalText(std::numeric_limits<int32_t>::min()), "-2147483648");
}

}  // namespace
}  // namespace pellmore::platform
