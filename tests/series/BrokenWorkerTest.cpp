// SPDX-License-Identifier: MIT
// A stand-in worker beside a copy of the real pellmore-series, answering
// times no run can take: the series ends as when a worker fails, with no
// row printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

TEST(SeriesToolBrokenWorker, AnImpossibleTimeIsAWorkerFailure) {
    const ScratchFolder folder;
    writeFile(folder.file("values.dat"), "3\n1\n2\n");
    const std::string tool = folder.file("pellmore-series");
    std::filesystem::copy_file(kToolPath, tool);
    const std::string worker = folder.file("pellmore-series-worker-PellmoreFAST");
    for (const char* time : {"-0.5", "-1e-9", "nan", "inf", "-inf", "1e999"}) {
        SCOPED_TRACE(time);
        // It tells what it is, finds a batch of one call and times the
        // reference workload as a worker does, then times the routine.
        writeFile(worker,
                  "#!/bin/sh\necho ready 3\nwhile read line; do case $line in\n"
                  "about) printf 'ok 1e-09 2e-08 -O2\\t-O2\\t-O2\\n';;\n"
                  "calibrate*) echo 'ok 1 1e-05';; reference) echo 'ok 0.0005';;\n"
                  "time*) echo 'ok " +
                      std::string(time) + "';; *) exit 0;; esac; done\n");
        std::filesystem::permissions(worker, std::filesystem::perms::owner_all);
        const ToolRun run =
            runProgram(tool, {"--data", folder.file("values.dat"), "-n", "3", "-s", "quick", "-w", "0"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("fast quick random N = 3: the worker answered 'ok " + std::string(time) + "'"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(lines(run.out, "\r\n").size(), 1u) << "the header alone: " << run.out;
    }
}

}  // namespace
}  // namespace pellmore::series::test
