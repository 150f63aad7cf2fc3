// SPDX-License-Identifier: MIT
// The services of a program without windows (the series tool, its workers,
// the benchmarks): messages to stderr.
#include "platform/WindowlessServices.h"

#include <cstdio>

#include "platform/Error.h"
#include "platform/ProgramFolder.h"

namespace pellmore::platform {

std::string WindowlessServices::programFolder() { return folder_ ? *folder_ : executableFolder(); }

std::string withLineFeeds(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

void WindowlessServices::messageBox(const std::string& text, MessageIcon, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), withLineFeeds(text).c_str());
}

float WindowlessServices::secondsSinceMidnight() {
    // These programs time with std::chrono::steady_clock; the window's clock
    // of seconds since midnight has no use here.
    throw Error(ErrorKind::Platform, "the command line has no clock of seconds since midnight");
}

}  // namespace pellmore::platform
