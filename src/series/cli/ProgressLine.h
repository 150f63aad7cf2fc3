// SPDX-License-Identifier: MIT
// The progress line on a terminal's stderr: redrawn in place, cut to the
// terminal's width as it is at each redraw so that it never wraps, and gone
// when cleared. A terminal that cannot clear a line (TERM=dumb or unset)
// gets the line overwritten with blanks instead of escape sequences.
// LiveProgress keeps it moving through a long call.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace pellmore::series {

class ProgressLine {
public:
    // Shows nothing unless fd is a terminal.
    explicit ProgressLine(int fd);

    bool shown() const { return shownWidth_ > 0; }
    void show(const std::string& text);
    void clear();

private:
    void write(const std::string& bytes) const;

    int fd_;
    bool terminal_;
    bool canClearLine_;
    size_t shownWidth_ = 0;  // characters on the line now
};

// The progress of a run as it goes: before each call, the line's fixed part
// and how long the call should take; a thread of its own redraws the line
// once a second with the call's time so far and the run's, so that a long
// call never looks stuck. Where stderr is no terminal, a call that lasts
// keeps saying so on a plain line every kPlainLineSeconds instead. Every
// other write to stdout or stderr goes through write(), which clears the
// line first, under the same lock.
class LiveProgress {
public:
    static constexpr double kPlainLineSeconds = 10;

    // plainPrefix leads each plain line ("pellmore-series: ").
    LiveProgress(int fd, std::string plainPrefix);
    ~LiveProgress();
    LiveProgress(const LiveProgress&) = delete;
    LiveProgress& operator=(const LiveProgress&) = delete;

    void callStarts(const std::string& head, double expectedSeconds);
    void clear();
    void write(const std::function<void()>& output);

    // "rows 1-3 of 9, round 2 of 10: fast quick random N = 100, this call
    // 3 s of about 56 s, 12 s elapsed".
    static std::string lineText(const std::string& head, double callSeconds, double expectedSeconds, double runSeconds);

private:
    using Clock = std::chrono::steady_clock;
    void tick();
    void redraw(Clock::time_point now);

    ProgressLine line_;
    bool terminal_;
    std::string plainPrefix_;
    Clock::time_point runStart_ = Clock::now(), callStart_;
    Clock::time_point lastPlainLine_;
    std::string head_;
    double expected_ = 0;
    bool calling_ = false, stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread ticker_;
};

}  // namespace pellmore::series
