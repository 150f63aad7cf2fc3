// SPDX-License-Identifier: MIT
// The Go request tests on any count text. The first input byte picks the
// sort type (-1 or 0..4), the next four DataCount (0 .. 2^31-1); the rest is
// the text of the count box.
//
// Checks: never an exception; either an accepted N in 1..DataCount with a
// sort type chosen, or exactly one refusal with N left 0, the sort-type one
// only when no sort type is chosen. For valid UTF-8 (all the count box can
// hold) the length rule is worked out here independently, in UTF-16 units;
// where the text is ASCII that starts like a decimal number, so is the whole
// outcome (strtod, rounding halves to even); a text of digits alone that
// passes the length test must convert exactly.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "run/Validation.h"

using pellmore::run::Refusal;
using pellmore::run::RunRequest;
using pellmore::run::validateRequest;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, const RunRequest& got) {
    std::fprintf(stderr, "validation: %s; text \"%.*s\", refusal %d, N %d\n", what, static_cast<int>(text.size()),
                 text.data(), static_cast<int>(got.refusal), got.N);
    std::abort();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a digits-only text, exactly, when it has at most 18 digits.
long long digitsValue(std::string_view text) {
    long long value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// x rounded to the nearest integer, halves to the even one.
double roundHalfEven(double x) {
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// The start of a decimal number as both parsers read it: blanks or tabs, a
// sign, then a digit or a point and a digit, and no hexadecimal prefix (which
// strtod would take).
bool startsDecimal(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X'))
        return false;
    return i < t.size() && (isDigit(t[i]) || (t[i] == '.' && i + 1 < t.size() && isDigit(t[i + 1])));
}

// The length in UTF-16 units (as the window system counts characters) and
// the first code point of a valid UTF-8 text; nothing when it is not valid.
struct Utf16Shape {
    size_t length = 0;
    uint32_t first = 0;
};
std::optional<Utf16Shape> utf16Shape(std::string_view t) {
    Utf16Shape shape;
    for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        const size_t extra = b < 0x80 ? 0 : b < 0xC2 ? 9 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF5 ? 3 : 9;
        if (extra == 9 || i + extra >= t.size())
            return std::nullopt;
        uint32_t code = extra == 0 ? b : b & (0x3Fu >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(t[i + k]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            code = code << 6 | (c & 0x3Fu);
        }
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return std::nullopt;  // overlong, beyond Unicode or a surrogate
        if (shape.length == 0)
            shape.first = code;
        shape.length += code >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    return shape;
}

bool isAscii(std::string_view t) {
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0')
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    const auto SortType = static_cast<int16_t>(data[0] % 6 - 1);
    uint32_t raw;
    std::memcpy(&raw, data + 1, 4);
    const int32_t DataCount = static_cast<int32_t>(raw & 0x7fffffffu);
    const std::string_view text(reinterpret_cast<const char*>(data) + 5, size - 5);

    RunRequest got;
    try {
        got = validateRequest(text, DataCount, SortType);
    } catch (...) {
        fail("an exception", text, got);
    }

    switch (got.refusal) {
    case Refusal::None:
        if (got.N < 1 || got.N > DataCount || SortType == -1)
            fail("accepted out of range or without a sort type", text, got);
        break;
    case Refusal::NoSortType:
        if (SortType != -1 || got.N != 0)
            fail("sort-type refusal with a sort type chosen", text, got);
        break;
    case Refusal::Range:
        if (got.N != 0)
            fail("range refusal with a count", text, got);
        break;
    case Refusal::TooMany:
        if (SortType == -1 || got.N != 0)
            fail("limit refusal without a sort type or with a count", text, got);
        break;
    default:
        fail("no such refusal", text, got);
    }

    // Texts from the count box are valid UTF-8.
    const std::optional<Utf16Shape> shape = utf16Shape(text);
    if (!shape)
        return 0;
    const bool passesLength = shape->length < 10 || (shape->length == 10 && shape->first <= '1');
    if (!passesLength) {
        if (got.refusal != Refusal::Range)
            fail("a text failing the length test was not refused", text, got);
        return 0;
    }
    if (!isAscii(text) || !startsDecimal(text))
        return 0;

    const std::string terminated(text);
    errno = 0;
    double value = std::strtod(terminated.c_str(), nullptr);
    bool allDigits = !text.empty();
    for (char c : text)
        allDigits = allDigits && isDigit(c);
    if (allDigits) {
        value = static_cast<double>(digitsValue(text));  // at most ten digits: exact
        if (value > 2147483647.0)
            fail("a ten-digit text passed the length test beyond int32", text, got);
    }
    const double rounded = roundHalfEven(value);
    Refusal expected = Refusal::Range;
    // The largest count each routine takes: Selection, Bubble, Insertion,
    // Shell, Quicksort.
    static const double kLimits[] = {2147483646, 2147483646, 2147483646, 1431655765, 1073741824};
    if (rounded >= 1 && rounded <= DataCount)
        expected = SortType == -1                ? Refusal::NoSortType
                   : rounded > kLimits[SortType] ? Refusal::TooMany
                                                 : Refusal::None;
    if (got.refusal != expected || (expected == Refusal::None && got.N != static_cast<int32_t>(rounded)))
        fail(allDigits ? "a digits-only text did not convert exactly" : "disagrees with strtod and rounding", text,
             got);
    return 0;
}
