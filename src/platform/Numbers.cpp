// SPDX-License-Identifier: MIT
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pellmore::platform {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number too large or too small for a double: infinity when its decimal
// exponent is positive, 0 otherwise. text starts at its first digit or point.
double beyondDouble(std::string_view text) {
    size_t i = 0;
    int64_t scale = 0;  // the power of ten of the first significant digit, + 1
    bool significant = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        significant = significant || text[i] != '0';
        scale += significant ? 1 : 0;
    }
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            significant = significant || text[i] != '0';
            scale -= significant ? 0 : 1;
        }
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        const bool negative = text[j] == '-';
        if (text[j] == '+' || text[j] == '-')
            ++j;
        int64_t exponent = 0;
        for (; j < text.size() && isDigit(text[j]); ++j)
            exponent = std::min<int64_t>(exponent * 10 + (text[j] - '0'), int64_t{1} << 40);
        scale += negative ? -exponent : exponent;
    }
    return scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}
}  // namespace

double leadingValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars would also take "inf" and "nan": demand a digit first.
    bool startsNumber =
        i < text.size() && (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!startsNumber)
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = beyondDouble(text.substr(i));
    return negative ? -value : value;
}

std::string generalNumber(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 32 characters always hold the shortest float text
    return std::string(buffer, end);
}

std::string decimalText(int32_t value) {
    char buffer[12];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

std::string groupedDigits(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace pellmore::platform
