// SPDX-License-Identifier: MIT
// A stand-in worker beside a copy of the real pellmore-series, answering
// with figures of the test's own: a batch's time is split over its calls,
// and a time no run can take ends the series as when a worker fails, with
// no row printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

// A copy of the tool beside three values, and the path of the stand-in for
// its fast build's worker, which each test writes.
struct StandIn {
    ScratchFolder folder;
    std::string tool = folder.file("pellmore-series");
    std::string worker = folder.file("pellmore-series-worker-PellmoreFAST");
    std::string values = folder.file("values.dat");
    StandIn() {
        writeFile(values, "3\n1\n2\n");
        std::filesystem::copy_file(kToolPath, tool);
    }
    void writeWorker(const std::string& script) const {
        writeFile(worker, script);
        std::filesystem::permissions(worker, std::filesystem::perms::owner_all);
    }
};

TEST(SeriesToolBrokenWorker, ABatchsTimeIsSplitOverItsCalls) {
    const StandIn s;
    // A batch of 2,180 calls in 30.5 µs, for every batch of that size.
    s.writeWorker(
        "#!/bin/sh\necho ready 3\nwhile read line; do case $line in\n"
        "about) printf 'ok 1e-09 2e-08 -O2\\t-O2\\t-O2\\n';;\n"
        "reference) echo 'ok 0.0005';;\n"
        "calibrate*) echo 'ok 2180 3.05e-05';;\n"
        "time\\ *\\ 2180\\ *) echo 'ok 3.05e-05';;\n"
        "quit*) exit 0;;\n"
        "*) echo \"error unexpected: $line\";;\n"
        "esac; done\n");
    const ToolRun run =
        runProgram(s.tool, {"--data", s.values, "-n", "3", "-s", "quick", "-w", "0", "-r", "3", "-f", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = lines(run.out, "\r\n");
    ASSERT_EQ(rows.size(), 2u) << run.out;
    const auto header = csvFields(rows[0]), row = csvFields(rows[1]);
    ASSERT_EQ(row.size(), header.size()) << rows[1];
    const auto field = [&](const std::string& name) {
        return row[static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin())];
    };
    EXPECT_EQ(field("k"), "2180");
    EXPECT_DOUBLE_EQ(std::stod(field("median_s")), 3.05e-05 / 2180) << "the median of one call";
}

TEST(SeriesToolBrokenWorker, AnImpossibleTimeIsAWorkerFailure) {
    const StandIn s;
    for (const char* time : {"-0.5", "-1e-9", "nan", "inf", "-inf", "1e999"}) {
        SCOPED_TRACE(time);
        // It tells what it is, finds a batch of one call and times the
        // reference workload as a worker does, then times the routine.
        s.writeWorker(
            "#!/bin/sh\necho ready 3\nwhile read line; do case $line in\n"
            "about) printf 'ok 1e-09 2e-08 -O2\\t-O2\\t-O2\\n';;\n"
            "calibrate*) echo 'ok 1 1e-05';; reference) echo 'ok 0.0005';;\n"
            "time*) echo 'ok " +
            std::string(time) + "';; *) exit 0;; esac; done\n");
        const ToolRun run = runProgram(s.tool, {"--data", s.values, "-n", "3", "-s", "quick", "-w", "0"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("fast quick random N = 3: the worker answered 'ok " + std::string(time) + "'"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(lines(run.out, "\r\n").size(), 1u) << "the header alone: " << run.out;
    }
}

}  // namespace
}  // namespace pellmore::series::test
