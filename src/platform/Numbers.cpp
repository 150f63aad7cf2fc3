#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pellmore::platform {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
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
    bool startsNumber = i < text.size() && (isDigit(text[i]) ||
                                            (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!startsNumber)
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity; too small (1e-400) is as good as 0.
        size_t j = i;
        while (j < text.size() && (isDigit(text[j]) || text[j] == '.'))
            ++j;
        bool hugeMantissa = false;
        for (size_t k = i; k < j; ++k)
            if (text[k] >= '1' && text[k] <= '9') {
                hugeMantissa = true;
                break;
            }
        bool negativeExponent = j + 1 < text.size() && (text[j] == 'e' || text[j] == 'E') && text[j + 1] == '-';
        value = (hugeMantissa && !negativeExponent) ? std::numeric_limits<double>::infinity() : 0.0;
    }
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

}  // namespace pellmore::platform
