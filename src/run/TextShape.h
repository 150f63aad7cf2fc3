// SPDX-License-Identifier: MIT
// A text's length as the window system counts characters (UTF-16 units, so
// a character outside the basic plane counts twice) and the code of its
// first character. Bytes that are not valid UTF-8 count one each.
#pragma once

#include <cstdint>
#include <string_view>

namespace pellmore::run {

struct TextShape {
    int64_t length = 0;
    uint32_t first = 0;  // 0 for an empty text
};

TextShape shapeOf(std::string_view text);

// The length of a control's text in characters, as selections count them.
inline int characterCount(std::string_view text) { return static_cast<int>(shapeOf(text).length); }

}  // namespace pellmore::run
