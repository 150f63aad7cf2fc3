// SPDX-License-Identifier: MIT
#include "series/cli/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pellmore::series {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

size_t columnsOf(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        n += !isContinuationByte(c);
    return n;
}

// The terminal's width now; 80 when it does not say.
size_t terminalColumns(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

}  // namespace

std::string cutToColumns(const std::string& text, size_t columns) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]) && seen++ == columns)
            return text.substr(0, i);
    }
    return text;
}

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
    const size_t columns = columnsOf(line);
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
