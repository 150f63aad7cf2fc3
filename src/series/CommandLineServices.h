// SPDX-License-Identifier: MIT
// The platform services for a program without windows (the series tool and
// its workers): the executable's folder as the windows find it, the data
// file through the same numbered file table and reader the windows use. There is
// no clipboard, screen or wall clock; a message box goes to stderr.
#pragma once

#include "platform/FileServices.h"

namespace pellmore::series {

class CommandLineServices : public platform::WindowlessServices {
public:
    // The folder of the running executable, byte for byte.
    std::string programFolder() override;
    std::string pathSeparator() override { return "/"; }
    void messageBox(const std::string& text, platform::MessageIcon icon, const std::string& title) override;
    float secondsSinceMidnight() override;
};

// text with each CR LF line break made a plain LF, as a terminal wants it.
std::string withLineFeeds(const std::string& text);

}  // namespace pellmore::series
