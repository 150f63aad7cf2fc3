// SPDX-License-Identifier: MIT
#include "series/report/RunFile.h"

#include <cerrno>
#include <cstring>

#include "series/Error.h"

namespace pellmore::series {
namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw SeriesError("cannot save the run to '" + path + "': " + std::strerror(error));
}

}  // namespace

RunFile::RunFile(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "w")) {
    if (!file_)
        fail(path_, errno);
}

RunFile::~RunFile() {
    if (file_)
        std::fclose(file_);
}

void RunFile::write(const std::string& lines) {
    if (!file_ || error_)
        return;
    if (std::fputs(lines.c_str(), file_) == EOF || std::fflush(file_) == EOF)
        error_ = errno;
}

void RunFile::close() {
    if (!file_)
        return;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    file_ = nullptr;
    if (error_)
        fail(path_, error_);
    if (!closed)
        fail(path_, closeError);
}

}  // namespace pellmore::series
