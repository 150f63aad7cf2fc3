// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "series/report/Plot.h"

namespace pellmore::series {

std::string unwritableReason(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return "it is a folder";
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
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
