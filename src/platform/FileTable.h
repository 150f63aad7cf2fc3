// SPDX-License-Identifier: MIT
// The numbered file table behind the text-input services: file numbers 1 to
// 511, at most one reader per number, closed on close() or when the table
// goes.
#pragma once

#include <cstdint>
#include <memory>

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
    bool readAll(int fileNumber, FieldRecord& fields) { return reader(fileNumber).readAll(fields); }
    // Harmless when the number is not open.
    void close(int fileNumber) noexcept;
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
};

}  // namespace pellmore::platform
