// SPDX-License-Identifier: MIT
// The real pellmore-series stopped in the middle of a series, by Ctrl-C on
// its terminal's process group or by SIGTERM to the tool alone: its workers
// stop, the summary and the plot of the groups already measured are still
// written (the plot under a name of its own), and it ends by that signal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

TEST(SeriesToolInterrupt, TheGroupsMeasuredKeepTheirSummaryAndPlot) {
    // Workers orphaned by the tool would come to this process: none may.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const ScratchFolder folder;
    std::string values;
    for (int i = 0; i < 100000; ++i)
        values += std::to_string((i * 7919) % 100003) + "\n";
    writeFile(folder.file("values.dat"), values);
    struct Case {
        const char* what;
        int signal;
        bool toGroup;  // as a terminal sends Ctrl-C
    };
    for (const Case& c : {Case{"Ctrl-C", SIGINT, true}, Case{"SIGTERM", SIGTERM, false}}) {
        SCOPED_TRACE(c.what);
        const std::string plot = folder.file(std::string(c.what) + ".png");
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        // The group of N = 10 takes a moment; bubble on 100,000 descending values a minute.
        const std::vector<std::string> args = {"--data", folder.file("values.dat"),
                                               "-n",     "10,100000",
                                               "-s",     "quick,bubble",
                                               "-o",     "descending",
                                               "-b",     "none",
                                               "-r",     "1",
                                               "-w",     "0",
                                               "-f",     "table",
                                               "-p",     plot};
        const pid_t pid = spawnToolInGroup(args, out[1]);
        ASSERT_GT(pid, 0);
        ::close(out[1]);

        std::string got;
        char chunk[4096];
        while (lines(got).size() < 3) {  // the header and the two rows of N = 10
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n <= 0)
                break;
            got.append(chunk, static_cast<size_t>(n));
        }
        ::kill(c.toGroup ? -pid : pid, c.signal);
        for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
            got.append(chunk, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        EXPECT_NE(got.find("none, descending, N = 10:"), std::string::npos) << "the summary:\n" << got;
        EXPECT_EQ(got.find("N = 100,000"), std::string::npos) << got;
        // The plot of the groups measured is kept beside the one it would replace.
        EXPECT_FALSE(std::filesystem::exists(plot));
        EXPECT_EQ(readFile(plot + ".partial").substr(1, 3), "PNG");
        int orphan = 0;
        EXPECT_EQ(::waitpid(-1, &orphan, WNOHANG), -1) << "a worker was left behind";
        EXPECT_EQ(errno, ECHILD);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace pellmore::series::test
