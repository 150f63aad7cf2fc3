// SPDX-License-Identifier: MIT
// The parts of the platform services that need no window system, on the
// real file system: numbered text input through the one file table and
// field reader, each file opened read-only. The window's services and the
// window-less programs' (WindowlessServices.h) build on it.
#pragma once

#include <string>

#include "platform/ByteSource.h"
#include "platform/FileTable.h"
#include "platform/Services.h"

namespace pellmore::platform {

class FileInputServices : public Services {
public:
    void openInput(int fileNumber, const std::string& path) override { files_.open(fileNumber, openFileSource(path)); }
    bool atEndOfFile(int fileNumber) override { return files_.atEnd(fileNumber); }
    int32_t readInt32(int fileNumber) override { return files_.readInt32(fileNumber); }
    void closeFile(int fileNumber) override { files_.close(fileNumber); }
    Sweep readAllInt32(int fileNumber, FieldRecord& fields) override {
        return files_.readAll(fileNumber, fields) ? Sweep::Whole : Sweep::Declined;
    }

private:
    FileTable files_;
};

}  // namespace pellmore::platform
