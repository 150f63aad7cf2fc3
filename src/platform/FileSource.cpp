// SPDX-License-Identifier: MIT
// The byte source on a file opened read-only.
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ByteSource.h"
#include "platform/Error.h"

namespace pellmore::platform {

namespace {

class FileSource final : public ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    ~FileSource() override { ::close(fd_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    size_t read(char* buffer, size_t size) override {
        for (;;) {
            ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0)
                return static_cast<size_t>(n);
            if (errno != EINTR)
                throw Error(ErrorKind::FileAccess, std::string("Device I/O error: ") + std::strerror(errno));
        }
    }

private:
    int fd_;
};

// Opens a path of 4096 bytes or more, which open() refuses as a whole: one
// folder at a time, each relative to the one before, as the kernel itself
// would walk it.
int openLongPath(const std::string& path, int flags) {
    int dir = AT_FDCWD;
    size_t start = 0;
    if (path[0] == '/') {
        dir = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        start = 1;
    }
    int fd = -1;
    while (dir != -1) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const bool last = slash == std::string::npos;
        // An empty name, as in a doubled separator, stays in the folder.
        fd = ::openat(dir, name.empty() ? "." : name.c_str(), last ? flags : O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int err = errno;
        if (dir != AT_FDCWD)
            ::close(dir);
        errno = err;
        if (last || fd < 0)
            break;
        dir = fd;
        start = slash + 1;
    }
    return dir == -1 ? -1 : fd;
}

}  // namespace

std::unique_ptr<ByteSource> openFileSource(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging
    // before the test below refuses it; on a regular file it changes nothing.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENAMETOOLONG && !path.empty())
        fd = openLongPath(path, flags);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            throw Error(ErrorKind::FileNotFound, "File not found");
        throw Error(ErrorKind::FileAccess, std::string("File cannot be opened: ") + std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(ErrorKind::FileAccess, "Path/File access error: the name is not a file");
    }
    try {
        return std::make_unique<FileSource>(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace pellmore::platform
