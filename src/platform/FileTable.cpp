// SPDX-License-Identifier: MIT
// The numbered file table behind the text input.
#include "platform/FileTable.h"

#include "platform/Error.h"

namespace pellmore::platform {

FileTable::~FileTable() {
    // Slots without an open reader hold null, which delete ignores.
    for (FieldReader* reader : readers_)
        delete reader;
}

void FileTable::open(int fileNumber, std::unique_ptr<ByteSource> source) {
    // Tested first, since isOpen() is false for a bad number too.
    if (!valid(fileNumber))
        failBadNumber();
    if (isOpen(fileNumber))
        throw Error(ErrorKind::FileAccess, "File already open");
    // If this throws, the slot stays null and the number free.
    readers_[fileNumber] = new FieldReader(std::move(source));
}

void FileTable::close(int fileNumber) noexcept {
    if (valid(fileNumber)) {
        delete readers_[fileNumber];
        // Null lets open() reuse the number and keeps the destructor from deleting twice.
        readers_[fileNumber] = nullptr;
    }
}

void FileTable::failBadNumber() { throw Error(ErrorKind::FileAccess, "Bad file name or number"); }

}  // namespace pellmore::platform
