// SPDX-License-Identifier: MIT
// Whether the plot's file can be written, without Qt.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "series/report/Plot.h"

namespace pellmore::series {

namespace {

// What a file that is not a regular one is, as a person names it.
const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

}  // namespace

std::string unwritableReason(const std::string& path) {
    // The plot replaces its file whole, by renaming a new file over it: only
    // a regular file, or a link to one, may be replaced so.
    std::filesystem::path target = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return "it is a folder";
        if (!S_ISREG(info.st_mode))
            return std::string("it is ") + kindOf(info.st_mode) + ", not a regular file";
        std::error_code error;
        target = std::filesystem::canonical(path, error);
        if (error)
            return error.message();
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string scratch = (folder / ".pellmore-series-XXXXXX").string();
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(scratch.c_str());
    return {};
}

}  // namespace pellmore::series
