// SPDX-License-Identifier: MIT
// A text's length as the window system counts characters.
#include "run/TextShape.h"

namespace pellmore::run {

namespace {

// True when the extra bytes after position i are all UTF-8 continuations.
bool continues(std::string_view text, size_t i, size_t extra) {
    if (i + extra >= text.size())
        return false;
    for (size_t k = 1; k <= extra; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0u) != 0x80u)
            return false;
    return true;
}

}  // namespace

TextShape shapeOf(std::string_view text) {
    TextShape shape;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra != 0 && !continues(text, i, extra))
            extra = 0;  // a sequence cut short or broken counts as single bytes
        uint32_t code = extra == 0 ? b : b & (0x3Fu >> extra);
        for (size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        if (shape.length == 0)
            shape.first = code;
        shape.length += code >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    return shape;
}

}  // namespace pellmore::run
