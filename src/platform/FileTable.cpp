// SPDX-License-Identifier: MIT
#include "platform/FileTable.h"

#include <utility>

#include "platform/Error.h"

namespace pellmore::platform {

FileTable::~FileTable() {
    for (FieldReader* reader : readers_)
        delete reader;
}

void FileTable::open(int fileNumber, std::unique_ptr<ByteSource> source) {
    std::optional<FinishedPass> earlier = std::exchange(lastPass_, std::nullopt);
    if (!valid(fileNumber))
        failBadNumber();
    if (isOpen(fileNumber))
        throw Error(ErrorKind::FileAccess, "File already open");
    if (earlier && source->identity() == earlier->identity)
        readers_[fileNumber] = new FieldReader(std::move(source), std::move(*earlier));
    else
        readers_[fileNumber] = new FieldReader(std::move(source));
}

void FileTable::close(int fileNumber) noexcept {
    if (valid(fileNumber) && readers_[fileNumber]) {
        if (std::optional<FinishedPass> pass = readers_[fileNumber]->takeFinishedPass())
            lastPass_ = std::move(pass);
        delete readers_[fileNumber];
        readers_[fileNumber] = nullptr;
    }
}

void FileTable::failBadNumber() { throw Error(ErrorKind::FileAccess, "Bad file name or number"); }

}  // namespace pellmore::platform
