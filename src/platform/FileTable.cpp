#include "platform/FileTable.h"

#include "platform/Error.h"

namespace pellmore::platform {

void FileTable::open(int fileNumber, std::unique_ptr<ByteSource> source) {
    if (!valid(fileNumber))
        failBadNumber();
    if (isOpen(fileNumber))
        throw Error(ErrorKind::FileAccess, "File already open");
    readers_[static_cast<size_t>(fileNumber)] = std::make_unique<FieldReader>(std::move(source));
}

void FileTable::failBadNumber() { throw Error(ErrorKind::FileAccess, "Bad file name or number"); }

}  // namespace pellmore::platform
