// SPDX-License-Identifier: MIT
// The platform services on Qt and the operating system.
#pragma once

#include "platform/FileTable.h"
#include "platform/Services.h"

class QWidget;

namespace pellmore::platform::qt {

class QtServices : public Services {
public:
    std::string programFolder() override;
    std::string pathSeparator() override;
    void openInput(int fileNumber, const std::string& path) override;
    bool atEndOfFile(int fileNumber) override;
    int32_t readInt32(int fileNumber) override;
    void closeFile(int fileNumber) override;
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
    float secondsSinceMidnight() override;
    void clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    float screenWidthTwips() override;
    float screenHeightTwips() override;

private:
    FileTable files_;
};

}  // namespace pellmore::platform::qt
