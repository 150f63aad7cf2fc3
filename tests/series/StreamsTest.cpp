// SPDX-License-Identifier: MIT
// The real pellmore-series with its standard streams as a careless shell or
// a full disk leaves them: results that cannot be written are a failure
// named on stderr, and a closed descriptor is never taken by the talk with
// the workers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

// Runs the tool with descriptor `fd` as `how` says: closed, or opened on a
// file; the other standard streams go to files, as in runTool.
ToolRun runWith(int fd, const char* how, const std::vector<std::string>& args) {
    return runProgram(kToolPath, args, [&](posix_spawn_file_actions_t& actions) {
        if (std::string(how) == "closed")
            posix_spawn_file_actions_addclose(&actions, fd);
        else
            posix_spawn_file_actions_addopen(&actions, fd, how, O_WRONLY, 0);
    });
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct DataFile : ScratchFolder {
    std::string data = file("values.dat");
    DataFile() { writeFile(data, "5\n-3\n9\n1\n7\n2\n8\n4\n6\n0\n"); }
};

TEST(SeriesToolStreams, AFullStdoutIsAFailureNamedOnceOnStderr) {
    const DataFile folder;
    const std::vector<std::string> run = {"--data", folder.data, "-n", "5,10", "-s", "quick", "-r", "1", "-w", "0"};
    auto with = [&](std::vector<std::string> extra) {
        extra.insert(extra.begin(), run.begin(), run.end());
        return extra;
    };
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"--version"}, run, with({"-f", "table"}), with({"-f", "json"}), with({"-f", "markdown"}),
    };
    for (const auto& args : cases) {
        const ToolRun r = runWith(1, "/dev/full", args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(occurrences(r.err, "pellmore-series: write error on standard output: No space left on device\n"), 1u)
            << r.err;
    }
}

TEST(SeriesToolStreams, AClosedStandardDescriptorLeavesTheWorkersTalkWhole) {
    const DataFile folder;
    const std::vector<std::string> args = {"--data", folder.data, "-n", "10", "-s", "quick",
                                           "-b",     "all",       "-r", "1",  "-w", "0"};
    struct Case {
        int fd;
        int status;
        size_t outLines;  // the CSV header and one row per build
        const char* err;
    };
    const Case cases[] = {
        {0, 0, 4, ""},
        {1, 1, 0, "pellmore-series: write error on standard output: Bad file descriptor\n"},
        {2, 0, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("descriptor " + std::to_string(c.fd) + " closed");
        const ToolRun r = runWith(c.fd, "closed", args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(lines(r.out, "\r\n").size(), c.outLines) << r.out;
        if (c.fd != 2) {
            EXPECT_EQ(r.err.find("malformed"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
    }
}

// A reader gone from stdout or stderr is a failed write like any other: it
// kills nothing, and the rows measured are kept.
TEST(SeriesToolStreams, AClosedPipeLosesNoRow) {
    const DataFile folder;
    const std::string save = folder.file("run.json");
    const std::vector<std::string> args = {"--data", folder.data, "-n", "5,10", "-s",     "quick",
                                           "-r",     "1",         "-w", "0",    "--save", save};
    struct Case {
        int fd;
        int status;
        std::string err;
        std::string kept;  // the file that holds the rows, and its end
    };
    const Case cases[] = {
        {1, 1, "pellmore-series: write error on standard output: Broken pipe\n", save + ".partial"},
        {2, 0, "", save},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("descriptor " + std::to_string(c.fd) + " a pipe with no reader");
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        const ToolRun r = runProgram(kToolPath, args, [&](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_adddup2(&actions, ends[1], c.fd);
        });
        ::close(ends[1]);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("'; '" + save + "' was not made\n"), std::string::npos) << r.err;
        }
        const std::vector<std::string> saved = lines(readFile(c.kept));
        if (saved.size() < 2) {
            ADD_FAILURE() << "no rows in " << c.kept;
            continue;
        }
        EXPECT_NE(saved.at(1).find("\"type\": \"row\""), std::string::npos) << "the row in hand is kept";
        EXPECT_NE(saved.back().find(c.fd == 1 ? "\"status\": \"failed\"" : "\"status\": \"completed\""),
                  std::string::npos)
            << saved.back();
        std::filesystem::remove(c.kept);
    }
}

}  // namespace
}  // namespace pellmore::series::test
