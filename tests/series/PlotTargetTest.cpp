// SPDX-License-Identifier: MIT
// The real pellmore-series asked to write its plot over something that is
// not a regular file: refused before anything is timed, and left as it was.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

mode_t typeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

TEST(SeriesToolPlot, ASpecialFileIsRefusedBeforeTimingAndLeftAsItWas) {
    const ScratchFolder folder;
    const std::string data = folder.file("values.dat");
    writeFile(data, "3\n1\n2\n");
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // false: cannot be made here
        const char* why;
    };
    const Case cases[] = {
        {"fifo.png", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "it is a named pipe"},
        {"socket.png",
         [](const std::string& p) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(s);
             return bound;
         },
         "it is a socket"},
        // The numbers of /dev/null, made here, so that no real device is at stake.
        {"null.png", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         "it is a character device"},
        {"link-to-fifo.png",
         [&folder](const std::string& p) {
             return ::mkfifo(folder.file("pipe").c_str(), 0600) == 0 && ::symlink("pipe", p.c_str()) == 0;
         },
         "it is a named pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = folder.file(c.name);
        if (!c.make(target) || folder.path.string().size() > 100) {
            continue;  // a device node needs root; a socket's path is short
        }
        const mode_t before = typeOf(target);
        const ToolRun run = runTool({"--data", data, "-n", "3", "-s", "quick", "-r", "1", "-w", "0", "-p", target});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "") << "nothing is timed";
        // The message names the file itself, a link resolved.
        const std::string shown = std::filesystem::canonical(target).string();
        EXPECT_NE(run.err.find("cannot write the plot to '" + shown + "': " + c.why + ", not a regular file"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(typeOf(target), before) << "left as it was";
    }
}

TEST(SeriesToolPlot, ALinkToARegularFileIsWrittenThroughAndStaysALink) {
    const ScratchFolder folder;
    const std::string data = folder.file("values.dat");
    writeFile(data, "3\n1\n2\n");
    writeFile(folder.file("real.png"), "old");
    ASSERT_EQ(::symlink("real.png", folder.file("link.png").c_str()), 0);
    const ToolRun run =
        runTool({"--data", data, "-n", "3", "-s", "quick", "-r", "1", "-w", "0", "-p", folder.file("link.png")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(typeOf(folder.file("link.png")), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(readFile(folder.file("real.png")).substr(1, 3), "PNG");
}

// A plot too large for the memory the tool may take says so, not "Unknown error".
TEST(SeriesToolPlot, APlotTooLargeForTheMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    const ScratchFolder folder;
    writeFile(folder.file("values.dat"), "3\n1\n2\n");
    const ToolRun run = runProgram("/bin/sh", {"-c", "ulimit -v 300000 && exec \"$0\" \"$@\"", kToolPath, "--data",
                                               folder.file("values.dat"), "-n", "3", "-s", "quick", "-r", "1", "-w",
                                               "0", "-p", folder.file("big.png"), "--plot-size", "10000x10000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("not enough memory to draw a plot of 10000 × 10000 pixels"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("big.png")));
}

}  // namespace
}  // namespace pellmore::series::test
