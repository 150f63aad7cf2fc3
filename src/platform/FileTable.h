// SPDX-License-Identifier: MIT
// The numbered file table behind the text-input services: file numbers 1 to
// 511, at most one reader per number, closed on close() or when the table
// goes.
//
// When a reader that read its whole, unchanged file is closed, the table
// keeps that finished pass for the next open alone: when that open finds the
// same file still unchanged, its reader serves the pass from memory (the
// loader's storing pass after its counting pass); any other open drops it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ByteSource.h"
#include "platform/FieldReader.h"

namespace pellmore::platform {

class FileTable {
public:
    static constexpr int kLastFileNumber = 511;

    FileTable() = default;
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Throws FileAccess when the number is already open or outside 1..511.
    void open(int fileNumber, std::unique_ptr<ByteSource> source);
    bool atEnd(int fileNumber) { return reader(fileNumber).atEnd(); }
    int32_t readInt32(int fileNumber) { return reader(fileNumber).readInt32(); }
    // Harmless when the number is not open.
    void close(int fileNumber) noexcept;
    // Drops a kept pass, for an open that failed before it reached the table.
    void forgetFinishedPass() noexcept { lastPass_.reset(); }
    bool isOpen(int fileNumber) const { return valid(fileNumber) && readers_[fileNumber] != nullptr; }

private:
    static bool valid(int fileNumber) { return static_cast<unsigned>(fileNumber) - 1u < kLastFileNumber; }
    // Plain pointers, owned by the table, so that even the unoptimised build
    // reaches a reader with one test and no helper calls: it is called for
    // every field of the data file.
    FieldReader& reader(int fileNumber) {
        if (!isOpen(fileNumber)) [[unlikely]]
            failBadNumber();
        return *readers_[fileNumber];
    }
    [[noreturn]] static void failBadNumber();

    FieldReader* readers_[kLastFileNumber + 1] = {};
    std::optional<FinishedPass> lastPass_;
};

}  // namespace pellmore::platform
