#include "series/CommandLineServices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "platform/ByteSource.h"
#include "platform/Error.h"

namespace pellmore::series {

std::string executablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            throw platform::Error(platform::ErrorKind::Platform,
                                  std::string("cannot find the program's own path: ") + std::strerror(errno));
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string CommandLineServices::programFolder() {
    const std::string path = executablePath();
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

void CommandLineServices::openInput(int fileNumber, const std::string& path) {
    files_.open(fileNumber, platform::openFileSource(path));
}

std::string withLineFeeds(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

void CommandLineServices::messageBox(const std::string& text, platform::MessageIcon, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), withLineFeeds(text).c_str());
}

float CommandLineServices::secondsSinceMidnight() {
    // The tool times with std::chrono::steady_clock; the window's clock of
    // seconds since midnight has no use here.
    throw platform::Error(platform::ErrorKind::Platform, "the command line has no clock of seconds since midnight");
}

}  // namespace pellmore::series
