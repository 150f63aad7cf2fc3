// SPDX-License-Identifier: MIT
// The platform services for a program without windows (the series tool and
// its workers): the executable's folder as the windows find it, the data
// file through the same numbered file table and reader the windows use. There is
// no clipboard, screen or wall clock; a message box goes to stderr.
#pragma once

#include "platform/FileTable.h"
#include "platform/Services.h"

namespace pellmore::series {

class CommandLineServices : public platform::Services {
public:
    // The folder of the running executable, byte for byte.
    std::string programFolder() override;
    std::string pathSeparator() override { return "/"; }
    void openInput(int fileNumber, const std::string& path) override;
    bool atEndOfFile(int fileNumber) override { return files_.atEnd(fileNumber); }
    int32_t readInt32(int fileNumber) override { return files_.readInt32(fileNumber); }
    void closeFile(int fileNumber) override { files_.close(fileNumber); }
    void messageBox(const std::string& text, platform::MessageIcon icon, const std::string& title) override;
    float secondsSinceMidnight() override;
    void clearClipboard() override {}
    void setClipboardText(const std::string&) override {}
    float screenWidthTwips() override { return 0; }
    float screenHeightTwips() override { return 0; }

private:
    platform::FileTable files_;
};

// text with each CR LF line break made a plain LF, as a terminal wants it.
std::string withLineFeeds(const std::string& text);

}  // namespace pellmore::series
