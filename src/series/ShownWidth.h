// SPDX-License-Identifier: MIT
// The width of UTF-8 text as a terminal shows it, for the lines the series
// tool fits to a width: the summary's and the progress line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pellmore::series {

// Characters as a terminal shows them: UTF-8 continuation bytes take no room.
inline size_t shownWidth(std::string_view text) {
    size_t width = 0;
    for (const unsigned char c : text)
        width += (c & 0xC0u) != 0x80u;
    return width;
}

// The first `columns` characters of UTF-8 text, whole characters only.
inline std::string cutToColumns(const std::string& text, size_t columns) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && seen++ == columns)
            return text.substr(0, i);
    return text;
}

}  // namespace pellmore::series
