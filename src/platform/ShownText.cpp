// SPDX-License-Identifier: MIT
// Outside bytes (a field, a folder's name) as text a message can show.
#include "platform/ShownText.h"

namespace pellmore::platform {

namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes at the
// start of text (no overlong form, no surrogate, nothing above U+10FFFF),
// or 0 when there is none.
size_t sequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // U+0080 to U+009F are control characters too.
    return lead == 0xC2 && byte(1) < 0xA0 ? 0 : length;
}

}  // namespace

void appendShownByte(std::string& shown, unsigned char c) {
    if (c >= 0x20 && c < 0x7f) {
        shown += static_cast<char>(c);
        return;
    }
    static const char hex[] = "0123456789abcdef";
    shown += "\\x";
    shown += hex[c >> 4];
    shown += hex[c & 0xf];
}

std::string readableText(std::string_view bytes) {
    std::string shown;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = sequenceLength(bytes.substr(i));
        if (length == 0) {
            appendShownByte(shown, static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            shown.append(bytes.substr(i, length));
            i += length;
        }
    }
    return shown;
}

}  // namespace pellmore::platform
