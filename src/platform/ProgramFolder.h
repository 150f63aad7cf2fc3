// SPDX-License-Identifier: MIT
// The folder that holds the running program's executable, as the bytes the
// file system knows it by: whatever their encoding, and however long.
#pragma once

#include <string>

namespace pellmore::platform {

// The folder, without a final separator ("/" for the root). Throws Platform
// when the system cannot tell it.
std::string executableFolder();

}  // namespace pellmore::platform
