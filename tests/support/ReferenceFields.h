// SPDX-License-Identifier: MIT
// An independent parser of the data-file syntax, for the tests and the fuzz
// targets to check the reader and the loader against: fields separated by any mix of
// blanks, tabs, CR, LF and commas; a field is an optional sign and decimal
// digits within int32; a UTF-8 byte-order mark at the start is skipped. It
// gives the fields up to the first bad one and that field's description.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellmore::reference {

// What the file should give: its fields in order, then either the end or the
// description of the first bad field.
struct Expected {
    std::vector<int32_t> fields;
    std::optional<std::string> badField;
};

inline bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

inline std::string shownText(std::string_view field) {
    // Bytes are shown until the text reaches 40 characters; "..." marks more.
    std::string shown;
    bool cut = false;
    for (const char byte : field) {
        const auto c = static_cast<unsigned char>(byte);
        if (shown.size() >= 40) {
            cut = true;
        } else if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        }
    }
    return cut ? shown + "..." : shown;
}

inline Expected parse(std::string_view file) {
    Expected expected;
    if (file.substr(0, 3) == "\xEF\xBB\xBF")
        file.remove_prefix(3);
    long line = 1;
    size_t i = 0;
    while (i < file.size()) {
        if (isSeparator(file[i])) {
            // A line ends at CR, and at LF unless it follows a CR.
            line += file[i] == '\r' || (file[i] == '\n' && (i == 0 || file[i - 1] != '\r'));
            ++i;
            continue;
        }
        size_t end = i;
        while (end < file.size() && !isSeparator(file[end]))
            ++end;
        const std::string_view field = file.substr(i, end - i);
        i = end;

        size_t d = field[0] == '+' || field[0] == '-' ? 1 : 0;
        const bool negative = field[0] == '-';
        bool digitsOnly = d < field.size();
        for (size_t k = d; k < field.size(); ++k)
            digitsOnly = digitsOnly && field[k] >= '0' && field[k] <= '9';
        const std::string prefix = "line " + std::to_string(line) + ": \"" + shownText(field) + "\" ";
        if (!digitsOnly) {
            expected.badField = prefix + "is not a whole number";
            return expected;
        }
        while (d + 1 < field.size() && field[d] == '0')
            ++d;  // leading zeros say nothing about the size
        const std::string_view digits = field.substr(d);
        const long long limit = negative ? 2147483648LL : 2147483647LL;
        if (digits.size() > 10 || std::stoll(std::string(digits)) > limit) {
            expected.badField = prefix + "is outside the range of 32-bit whole numbers";
            return expected;
        }
        const long long value = std::stoll(std::string(digits));
        expected.fields.push_back(static_cast<int32_t>(negative ? -value : value));
    }
    return expected;
}

}  // namespace pellmore::reference
