// SPDX-License-Identifier: MIT
// A sequential source of bytes: a file opened read-only, or memory in tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pellmore::platform {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into buffer; 0 at the end. Throws on failure.
    virtual size_t read(char* buffer, size_t size) = 0;
};

// Opens path read-only (never for writing). Throws FileNotFound when nothing
// is there, FileAccess when it is not a regular file (a folder, a FIFO, a
// device) or cannot be opened. The file descriptor closes with the object.
std::unique_ptr<ByteSource> openFileSource(const std::string& path);

}  // namespace pellmore::platform
