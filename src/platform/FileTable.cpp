#include "platform/FileTable.h"

#include "platform/Error.h"

namespace pellmore::platform {

void FileTable::open(int fileNumber, std::unique_ptr<ByteSource> source) {
    if (isOpen(fileNumber))
        throw Error(ErrorKind::FileAccess, "File already open");
    readers_[fileNumber] = std::make_unique<FieldReader>(std::move(source));
}

FieldReader& FileTable::reader(int fileNumber) {
    auto it = readers_.find(fileNumber);
    if (it == readers_.end())
        throw Error(ErrorKind::FileAccess, "Bad file name or number");
    return *it->second;
}

bool FileTable::atEnd(int fileNumber) { return reader(fileNumber).atEnd(); }

int32_t FileTable::readInt32(int fileNumber) { return reader(fileNumber).readInt32(); }

}  // namespace pellmore::platform
