// SPDX-License-Identifier: MIT
// The platform services of a program without windows (the series tool, its
// workers and the benchmarks): the data file through the same numbered file
// table and reader the windows use, and a program folder that is the
// executable's, as the windows find it, unless the caller names another.
// There is no clipboard, screen or wall clock; a message box goes to stderr.
#pragma once

#include <optional>
#include <string>

#include "platform/FileServices.h"

namespace pellmore::platform {

class WindowlessServices : public FileInputServices {
public:
    WindowlessServices() = default;
    explicit WindowlessServices(std::string folder) : folder_(std::move(folder)) {}

    // The given folder, or that of the running executable, byte for byte.
    std::string programFolder() override;
    std::string pathSeparator() override { return "/"; }
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
    float secondsSinceMidnight() override;
    void clearClipboard() override {}
    void setClipboardText(const std::string&) override {}
    float screenWidthTwips() override { return 0; }
    float screenHeightTwips() override { return 0; }

private:
    std::optional<std::string> folder_;
};

// text with each CR LF line break made a plain LF, as a terminal wants it.
std::string withLineFeeds(const std::string& text);

}  // namespace pellmore::platform
