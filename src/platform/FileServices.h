// SPDX-License-Identifier: MIT
// The parts of the platform services that need no window system, on the
// real file system: numbered text input through the one file table and
// field reader, each file opened read-only. The window's services, the
// series tool's and the benchmarks' build on it.
#pragma once

#include <memory>
#include <string>

#include "platform/ByteSource.h"
#include "platform/FileTable.h"
#include "platform/Services.h"

namespace pellmore::platform {

class FileInputServices : public Services {
public:
    void openInput(int fileNumber, const std::string& path) override {
        std::unique_ptr<ByteSource> source;
        try {
            source = openFileSource(path);
        } catch (...) {
            files_.forgetFinishedPass();
            throw;
        }
        files_.open(fileNumber, std::move(source));
    }
    bool atEndOfFile(int fileNumber) override { return files_.atEnd(fileNumber); }
    int32_t readInt32(int fileNumber) override { return files_.readInt32(fileNumber); }
    void closeFile(int fileNumber) override { files_.close(fileNumber); }

private:
    FileTable files_;
};

// A program without windows: no clipboard to fill and no screen to measure.
class WindowlessServices : public FileInputServices {
public:
    void clearClipboard() override {}
    void setClipboardText(const std::string&) override {}
    float screenWidthTwips() override { return 0; }
    float screenHeightTwips() override { return 0; }
};

}  // namespace pellmore::platform
