// SPDX-License-Identifier: MIT
// A copy of the real pellmore-series and its workers beside a data file of
// the test's own, started bare as a first-time user starts it: it runs the
// first series of its help on what the data holds, and says so plainly when
// the data holds nothing to sort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

TEST(SeriesToolFirstRun, ABareStartRunsTheFirstSeriesOnWhatTheDataHolds) {
    const ScratchFolder folder;
    const std::filesystem::path built = std::filesystem::path(kToolPath).parent_path();
    for (const char* program : {"pellmore-series", "pellmore-series-worker-Pellmore",
                                "pellmore-series-worker-PellmoreFAST", "pellmore-series-worker-PellmoreSMALL"})
        std::filesystem::copy_file(built / program, folder.path / program);
    auto valuesOf = [](int count) {
        std::string values;
        for (int i = 0; i < count; ++i)
            values += std::to_string((i * 7919) % 3001 - 1500) + "\n";
        return values;
    };
    struct Case {
        const char* what;
        std::string data;
        int status;
        size_t outLines;  // the CSV header and the rows
        const char* err;
    };
    const Case cases[] = {
        // N = 1000 alone: 10,000 and 100,000 lie above the 3000 values.
        {"3000 values", valuesOf(3000), 0, 1 + 5, ""},
        {"700 values", valuesOf(700), 0, 1 + 5, ""},  // N = 700 alone
        {"an empty file", "", 1, 0, "Pellmore.dat holds no values to sort\n"},
        {"blank lines", "\n\n  \n", 1, 0, "Pellmore.dat holds no values to sort\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(folder.path / "Pellmore.dat", c.data);
        const ToolRun run = runProgram(folder.file("pellmore-series"), {});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(lines(run.out, "\r\n").size(), c.outLines) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("refused"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace pellmore::series::test
