// The numbered file table behind the text-input services: file numbers 1 to
// 511, at most one reader per number, closed on close() or when the table
// goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ByteSource.h"
#include "platform/FieldReader.h"

namespace pellmore::platform {

class FileTable {
public:
    static constexpr int kLastFileNumber = 511;

    // Throws FileAccess when the number is already open or outside 1..511.
    void open(int fileNumber, std::unique_ptr<ByteSource> source);
    bool atEnd(int fileNumber) { return reader(fileNumber).atEnd(); }
    int32_t readInt32(int fileNumber) { return reader(fileNumber).readInt32(); }
    // Harmless when the number is not open.
    void close(int fileNumber) noexcept {
        if (valid(fileNumber))
            readers_[static_cast<size_t>(fileNumber)].reset();
    }
    bool isOpen(int fileNumber) const { return valid(fileNumber) && readers_[static_cast<size_t>(fileNumber)]; }

private:
    static bool valid(int fileNumber) { return fileNumber >= 1 && fileNumber <= kLastFileNumber; }
    FieldReader& reader(int fileNumber) {
        if (!isOpen(fileNumber)) [[unlikely]]
            failBadNumber();
        return *readers_[static_cast<size_t>(fileNumber)];
    }
    [[noreturn]] static void failBadNumber();

    std::array<std::unique_ptr<FieldReader>, kLastFileNumber + 1> readers_;
};

}  // namespace pellmore::platform
