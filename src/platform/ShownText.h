// SPDX-License-Identifier: MIT
// Bytes from outside (a data file's field, a folder's name) as a message
// can show them: no control byte and nothing that is not UTF-8 reaches a
// message box; such bytes show as \xHH.
#pragma once

#include <string>
#include <string_view>

namespace pellmore::platform {

// Appends one byte: printable ASCII as it is, any other byte as \xHH.
void appendShownByte(std::string& shown, unsigned char c);

// The text with every valid UTF-8 character but the control characters kept
// as it is, and every other byte as \xHH.
std::string readableText(std::string_view bytes);

}  // namespace pellmore::platform
