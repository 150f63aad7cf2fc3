// SPDX-License-Identifier: MIT
// The file services of the platform on the real file system, for programs
// without Qt: the same FileTable, FieldReader and read-only file source as
// the program's Qt services, with the folder given by the caller.
#pragma once

#include <string>

#include "platform/ByteSource.h"
#include "platform/Error.h"
#include "platform/FileTable.h"
#include "platform/Services.h"

namespace pellmore::bench {

class FileServices : public platform::Services {
public:
    explicit FileServices(std::string folder) : folder_(std::move(folder)) {}

    std::string programFolder() override { return folder_; }
    std::string pathSeparator() override { return "/"; }
    void openInput(int fileNumber, const std::string& path) override {
        files_.open(fileNumber, platform::openFileSource(path));
    }
    bool atEndOfFile(int fileNumber) override { return files_.atEnd(fileNumber); }
    int32_t readInt32(int fileNumber) override { return files_.readInt32(fileNumber); }
    void closeFile(int fileNumber) override { files_.close(fileNumber); }

    // Nothing here shows a window or keeps time.
    void messageBox(const std::string& text, platform::MessageIcon, const std::string&) override {
        throw platform::Error(platform::ErrorKind::Platform, text);
    }
    float secondsSinceMidnight() override { return 0.0f; }
    void clearClipboard() override {}
    void setClipboardText(const std::string&) override {}
    float screenWidthTwips() override { return 0.0f; }
    float screenHeightTwips() override { return 0.0f; }

private:
    std::string folder_;
    platform::FileTable files_;
};

}  // namespace pellmore::bench
