// SPDX-License-Identifier: MIT
// The platform services on Qt and the operating system.
#pragma once

#include "platform/FileServices.h"

class QWidget;

namespace pellmore::platform::qt {

class QtServices : public FileInputServices {
public:
    std::string programFolder() override;
    std::string pathSeparator() override;
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
    float secondsSinceMidnight() override;
    void clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    float screenWidthTwips() override;
    float screenHeightTwips() override;
};

}  // namespace pellmore::platform::qt
