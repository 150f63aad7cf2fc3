// SPDX-License-Identifier: MIT
// The executable's folder as the bytes of its path, at any length.
#include "platform/ProgramFolder.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/ByteSource.h"
#include "platform/Error.h"

namespace pellmore::platform {

namespace {

// The executable's path from its link in /proc, read with a buffer that
// grows until the whole path fits. The kernel gives up on paths of 4096
// bytes or more (ENAMETOOLONG).
bool pathFromLink(std::string& path, int& error) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            error = errno;
            return false;
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            path.assign(buffer.data(), static_cast<size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The whole of a /proc file, however large; what was read when reading
// fails, and nothing when it cannot be opened.
std::string readAll(const char* name) {
    std::string text;
    try {
        const std::unique_ptr<ByteSource> source = openFileSource(name);
        char buffer[16384];
        while (const size_t n = source->read(buffer, sizeof buffer))
            text.append(buffer, n);
    } catch (const Error&) {
    }
    return text;
}

// The executable's path from the process's memory map, which names mapped
// files at any length: the line of the mapping whose device and inode are
// those of the executable. The map writes a line feed in a name as \012.
bool pathFromMap(std::string& path) {
    struct stat exe {};
    if (::stat("/proc/self/exe", &exe) != 0)
        return false;
    const std::string map = readAll("/proc/self/maps");
    for (size_t start = 0; start < map.size();) {
        size_t end = map.find('\n', start);
        if (end == std::string::npos)
            end = map.size();
        const std::string line = map.substr(start, end - start);
        start = end + 1;
        unsigned major = 0, minor = 0;
        uintmax_t inode = 0;
        int nameAt = 0;
        if (std::sscanf(line.c_str(), "%*x-%*x %*s %*x %x:%x %" SCNuMAX " %n", &major, &minor, &inode, &nameAt) < 3 ||
            nameAt <= 0 || line[static_cast<size_t>(nameAt)] != '/')
            continue;
        if (major != ::major(exe.st_dev) || minor != ::minor(exe.st_dev) || inode != exe.st_ino)
            continue;
        path.clear();
        for (size_t i = static_cast<size_t>(nameAt); i < line.size(); ++i) {
            if (line.compare(i, 4, "\\012") == 0) {
                path += '\n';
                i += 3;
            } else {
                path += line[i];
            }
        }
        return true;
    }
    return false;
}

}  // namespace

std::string executableFolder() {
    std::string path;
    int error = 0;
    if (!pathFromLink(path, error) && !(error == ENAMETOOLONG && pathFromMap(path)))
        throw Error(ErrorKind::Platform, std::string("The program's folder cannot be found: ") + std::strerror(error));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        throw Error(ErrorKind::Platform, "The program's folder cannot be found");
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace pellmore::platform
