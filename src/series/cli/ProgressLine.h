// SPDX-License-Identifier: MIT
// The progress line on a terminal's stderr: redrawn in place, cut to the
// terminal's width as it is at each redraw so that it never wraps, and gone
// when cleared. A terminal that cannot clear a line (TERM=dumb or unset)
// gets the line overwritten with blanks instead of escape sequences.
#pragma once

#include <cstddef>
#include <string>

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

// The first `columns` characters of UTF-8 text, whole characters only.
std::string cutToColumns(const std::string& text, size_t columns);

}  // namespace pellmore::series
