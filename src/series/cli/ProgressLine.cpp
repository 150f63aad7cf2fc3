// SPDX-License-Identifier: MIT
#include "series/cli/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "series/ShownWidth.h"

namespace pellmore::series {

namespace {

// The terminal's width now; 80 when it does not say.
size_t terminalColumns(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

}  // namespace

ProgressLine::ProgressLine(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {
    const char* term = std::getenv("TERM");
    canClearLine_ = term && *term && std::strcmp(term, "dumb") != 0;
}

void ProgressLine::show(const std::string& text) {
    if (!terminal_)
        return;
    // One column short of the width: a line that fills the last column
    // leaves some terminals waiting to wrap.
    const size_t width = terminalColumns(fd_);
    const std::string line = cutToColumns(text, width > 1 ? width - 1 : 1);
    const size_t columns = shownWidth(line);
    if (canClearLine_) {
        write("\r\033[K" + line);
    } else {
        const size_t stale = shownWidth_ > columns ? shownWidth_ - columns : 0;
        write("\r" + line + std::string(stale, ' '));
    }
    shownWidth_ = columns > 0 ? columns : 1;
}

void ProgressLine::clear() {
    if (!shown())
        return;
    write(canClearLine_ ? std::string("\r\033[K") : "\r" + std::string(shownWidth_, ' ') + "\r");
    shownWidth_ = 0;
}

void ProgressLine::write(const std::string& bytes) const {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // a progress line that cannot be shown is not worth a failure
        done += static_cast<size_t>(n);
    }
}

}  // namespace pellmore::series
