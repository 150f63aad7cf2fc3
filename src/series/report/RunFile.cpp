// SPDX-License-Identifier: MIT
#include "series/report/RunFile.h"

#include <filesystem>

#include "series/Error.h"

namespace pellmore::series {
namespace {

std::string failure(const std::string& path, const platform::OutputError& error) {
    return "cannot save the run to '" + path + "': " + error.what();
}

// The function-level try turns an OutputError from creating the file into a SeriesError that names
// the path. The object is built directly in the caller's member, so it need not be movable.
platform::ReplacingFile created(const std::string& path) try {
    return platform::ReplacingFile(path);
} catch (const platform::OutputError& error) {
    throw SeriesError(failure(path, error));
}

}  // namespace

// The error_code overload is used so that a file system error does not throw here, while another
// failure is being put into words.
std::string untouchedText(const std::string& path) {
    std::error_code error;
    return "'" + path + (std::filesystem::exists(path, error) ? "' is as it was" : "' was not made");
}

RunFile::RunFile(const std::string& path) : path_(path), file_(created(path)) {}

void RunFile::write(const std::string& lines) {
    // The first failure has already been thrown to the caller, so later calls return quietly
    // instead of reporting it again.
    if (file_.failed())
        return;
    try {
        file_.write(lines);
    } catch (const platform::OutputError& error) {
        throw SeriesError(failure(path_, error));
    }
}

void RunFile::complete() {
    try {
        file_.commit();
    } catch (const platform::OutputError& error) {
        // The empty end line makes cutShort write nothing more and just keep the rows. When it
        // kept none, its notice is empty and the message ends after the commit's own error.
        const std::string kept = cutShort({});
        throw SeriesError(failure(path_, error) + (kept.empty() ? "" : "; " + kept));
    }
}

// The steps run in order: the end line first, then keepPartial, so that the kept file includes its
// ending. A failed write of the end line is swallowed, because the rows matter more.
std::string RunFile::cutShort(const std::string& endLine) {
    try {
        // A file that holds nothing yet is not worth keeping for its end.
        if (!endLine.empty() && !file_.failed() && file_.bytesWritten() > 0)
            file_.write(endLine);
    } catch (const platform::OutputError&) {
        // The rows before it are kept all the same.
    }
    const std::string kept = file_.keepPartial();
    if (kept.empty())
        return {};
    return "the rows so far are in '" + kept + "'; " + untouchedText(path_);
}

}  // namespace pellmore::series
