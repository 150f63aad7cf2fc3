// SPDX-License-Identifier: MIT
#include "series/cli/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pellmore::series {

namespace {

bool stdoutWasClosed = false;
bool lossReported = false;

std::string writeError(int error) {
    return "write error on standard output" + (error ? ": " + std::string(std::strerror(error)) : std::string());
}

}  // namespace

void openStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself, as those below it are open.
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
            std::_Exit(1);
        if (fd == 1)
            stdoutWasClosed = true;
    }
}

std::string flushStandardOutput() {
    const int earlier = errno;  // that of a failed write, when there was one
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fflush(stdout) == 0 && !failedBefore && !stdoutWasClosed)
        return {};
    lossReported = true;
    return writeError(stdoutWasClosed ? EBADF : errno ? errno : earlier);
}

std::string closeStandardOutput() {
    const bool told = lossReported;
    std::string lost = flushStandardOutput();
    errno = 0;
    if (std::fclose(stdout) != 0 && lost.empty())
        lost = writeError(errno);
    return told ? std::string() : lost;
}

}  // namespace pellmore::series
