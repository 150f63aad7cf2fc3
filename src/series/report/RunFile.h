// SPDX-License-Identifier: MIT
// The file --save writes: the whole run as the json lines of --format json
// (meta first, then each row as soon as it is done, the summary, the end
// line that says how the run ended). It is written to a new file beside the
// target, which it replaces only when the run completed; a run cut short
// keeps its rows under a name of its own and leaves the target as it was.
#pragma once

#include <string>

#include "platform/OutputFile.h"

namespace pellmore::series {

// "'PATH' is as it was", or "'PATH' was not made" when there is none: what a
// run cut short says of the file it did not write.
std::string untouchedText(const std::string& path);

class RunFile {
public:
    // Creates the new file; throws SeriesError when it cannot.
    explicit RunFile(const std::string& path);

    // Throws SeriesError at the first failed write, so that the run ends
    // there and then; later writes are not tried.
    void write(const std::string& lines);
    // Replaces the target with the file; throws SeriesError when it cannot
    // (the rows are then kept as by keepCutShort, and the error says where).
    void complete();
    // Ends a run cut short: writes its end line if the file still takes it,
    // keeps what was written beside the target, and returns the notice that
    // tells where (empty when nothing was written, the file then removed).
    std::string cutShort(const std::string& endLine);
    bool failed() const { return file_.failed(); }

private:
    std::string path_;
    platform::ReplacingFile file_;
};

}  // namespace pellmore::series
