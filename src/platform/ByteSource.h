// SPDX-License-Identifier: MIT
// A sequential source of bytes: a file opened read-only, or memory in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pellmore::platform {

// What tells one state of a file from another, as the file system keeps it:
// which file it is, its size and when its bytes or its entry last changed.
// Two reads of a file that finds the same identity before and after read the
// same bytes.
struct SourceIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const SourceIdentity&) const = default;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into buffer; 0 at the end. Throws on failure.
    virtual size_t read(char* buffer, size_t size) = 0;
    // The identity of what the source reads as it is now, when it has one.
    virtual std::optional<SourceIdentity> identity() const { return std::nullopt; }
};

// Opens path read-only (never for writing). Throws FileNotFound when nothing
// is there, FileAccess when it is not a regular file (a folder, a FIFO, a
// device) or cannot be opened. The file descriptor closes with the object.
std::unique_ptr<ByteSource> openFileSource(const std::string& path);

}  // namespace pellmore::platform
