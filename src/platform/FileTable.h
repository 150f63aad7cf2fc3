// The numbered file table behind the text-input services: at most one
// reader per file number, closed on close() or when the table goes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/ByteSource.h"
#include "platform/FieldReader.h"

namespace pellmore::platform {

class FileTable {
public:
    // Throws FileAccess when the number is already open.
    void open(int fileNumber, std::unique_ptr<ByteSource> source);
    bool atEnd(int fileNumber);
    int32_t readInt32(int fileNumber);
    // Harmless when the number is not open.
    void close(int fileNumber) noexcept { readers_.erase(fileNumber); }
    bool isOpen(int fileNumber) const { return readers_.count(fileNumber) != 0; }

private:
    FieldReader& reader(int fileNumber);
    std::map<int, std::unique_ptr<FieldReader>> readers_;
};

}  // namespace pellmore::platform
