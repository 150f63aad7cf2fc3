// SPDX-License-Identifier: MIT
#include "series/CommandLineServices.h"

#include <cstdio>

#include "platform/Error.h"
#include "platform/ProgramFolder.h"

namespace pellmore::series {

std::string CommandLineServices::programFolder() { return platform::executableFolder(); }

std::string withLineFeeds(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

void CommandLineServices::messageBox(const std::string& text, platform::MessageIcon, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), withLineFeeds(text).c_str());
}

float CommandLineServices::secondsSinceMidnight() {
    // The tool times with std::chrono::steady_clock; the window's clock of
    // seconds since midnight has no use here.
    throw platform::Error(platform::ErrorKind::Platform, "the command line has no clock of seconds since midnight");
}

}  // namespace pellmore::series
