// SPDX-License-Identifier: MIT
#include "series/cli/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "series/Durations.h"
#include "series/ShownWidth.h"

namespace pellmore::series {

namespace {

// The terminal's width now; 80 when it does not say.
size_t terminalColumns(int fd) {
    winsize size{};
    // A call that succeeds can still report 0 columns, as on a pseudo-terminal whose size was
    // never set, so success alone is not enough.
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
    // At 80 columns the text is cut to 79; at a width of 1 it still gets 1, so the limit never
    // reaches 0.
    const std::string line = cutToColumns(text, width > 1 ? width - 1 : 1);
    const size_t columns = shownWidth(line);
    if (canClearLine_) {
        write("\r\033[K" + line);
    } else {
        // Without the erase sequence the old tail would stay: 30 columns drawn over 42 need 12
        // blanks after them.
        const size_t stale = shownWidth_ > columns ? shownWidth_ - columns : 0;
        write("\r" + line + std::string(stale, ' '));
    }
    // An empty text still counts as 1, so that shown() holds and clear() does its work.
    shownWidth_ = columns > 0 ? columns : 1;
}

void ProgressLine::clear() {
    if (!shown())
        return;
    // The second carriage return puts the cursor back at the left edge, where the next output
    // starts.
    write(canClearLine_ ? std::string("\r\033[K") : "\r" + std::string(shownWidth_, ' ') + "\r");
    shownWidth_ = 0;
}

void ProgressLine::write(const std::string& bytes) const {
    // A write may take only part of the bytes, so the loop goes on from where it stopped.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // a progress line that cannot be shown is not worth a failure
        done += static_cast<size_t>(n);
    }
}

LiveProgress::LiveProgress(int fd, std::string plainPrefix)
    : line_(fd), terminal_(::isatty(fd) == 1), plainPrefix_(std::move(plainPrefix)) {
    // Started in the body, once the members that tick() uses are all initialised.
    ticker_ = std::thread([this] { tick(); });
}

LiveProgress::~LiveProgress() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The lock is released by now: tick() must take it again to leave its wait, so joining while
    // holding it would deadlock.
    wake_.notify_all();
    ticker_.join();
}

void LiveProgress::callStarts(const std::string& head, double expectedSeconds) {
    const std::lock_guard lock(mutex_);
    head_ = head;
    expected_ = expectedSeconds;
    // Counting plain lines from the call's start keeps a call shorter than kPlainLineSeconds
    // silent off a terminal.
    callStart_ = lastPlainLine_ = Clock::now();
    calling_ = true;
    redraw(callStart_);
}

void LiveProgress::clear() {
    const std::lock_guard lock(mutex_);
    calling_ = false;
    line_.clear();
}

void LiveProgress::write(const std::function<void()>& output) {
    const std::lock_guard lock(mutex_);
    calling_ = false;
    line_.clear();
    // Runs with the mutex held, so output must not call back into this object. With calling_
    // false, the ticker draws nothing more until the next callStarts().
    output();
}

std::string LiveProgress::lineText(const std::string& head, double callSeconds, double expectedSeconds,
                                   double runSeconds) {
    // Whole seconds once a call lasts, so that the line visibly moves.
    const auto seconds = [](double s) { return s < 1 ? roughDuration(s) : roughDuration(std::floor(s)); };
    std::string text = head;
    if (callSeconds >= 1)
        text += ", this call " + seconds(callSeconds) +
                (expectedSeconds > 0 ? " of about " + roughDuration(expectedSeconds) : std::string());
    return text + ", " + seconds(runSeconds) + " elapsed";
}

// The caller holds mutex_.
void LiveProgress::redraw(Clock::time_point now) {
    const double call = std::chrono::duration<double>(now - callStart_).count();
    const double run = std::chrono::duration<double>(now - runStart_).count();
    if (terminal_) {
        line_.show(lineText(head_, call, expected_, run));
    } else if (std::chrono::duration<double>(now - lastPlainLine_).count() >= kPlainLineSeconds) {
        lastPlainLine_ = now;
        std::fprintf(stderr, "%s%s\n", plainPrefix_.c_str(), lineText(head_, call, expected_, run).c_str());
        std::fflush(stderr);
    }
}

void LiveProgress::tick() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Waiting releases the mutex, which lets the other methods in. An early wake-up only means
        // an extra redraw.
        wake_.wait_for(lock, std::chrono::seconds(1));
        if (calling_ && !stopping_)
            redraw(Clock::now());
    }
}

}  // namespace pellmore::series
