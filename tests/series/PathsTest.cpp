// SPDX-License-Identifier: MIT
// Paths in the real pellmore-series' messages, typed with "." and ".." and
// relative to the current folder: shown whole and resolved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolProcess.h"

namespace pellmore::series::test {
namespace {

TEST(SeriesToolPaths, MessagesShowThePathsResolved) {
    const ScratchFolder folder;
    // The folder must exist though nothing is put in it: the system follows sub/./../ name by name
    // and fails at a missing one. The folder gone is never made, which is why the plot cannot be
    // written.
    std::filesystem::create_directory(folder.path / "sub");
    writeFile(folder.file("values.dat"), "3\n1\n2\n");
    const std::string roundabout = folder.file("sub/./../values.dat");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--data", roundabout, "-n", "4"}, "(1 to 3, the values in " + folder.file("values.dat") + ")"},
        {{"--data", folder.file("sub/../missing.dat"), "-n", "1"}, "Error: File not found"},
        {{"--data", roundabout, "-n", "3", "-p", folder.file("sub/../gone/plot.png")},
         "cannot write the plot to '" + folder.file("gone/plot.png") + "'"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Searches the whole error text, so the typed form may not show up anywhere in it. This
        // also covers the missing.dat row, whose expected fragment names no path.
        EXPECT_EQ(run.err.find(".."), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("/./"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace pellmore::series::test
