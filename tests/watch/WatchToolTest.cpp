// SPDX-License-Identifier: MIT
// pellmore-watch without a window, as a command-line program: its exit
// status, what goes to stdout and stderr, and the steps it writes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "watch/StepsCsv.h"

namespace pellmore::watch {
namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// How a run is started: with a file-size limit in bytes, stdout appended to
// a file, or killed after a while.
struct Start {
    rlim_t fileSizeLimit = RLIM_INFINITY;
    QString stdoutFile;
    int killAfterMs = -1;
};

ToolRun watch(const QStringList& args, const Start& start = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!start.stdoutFile.isEmpty())
        process.setStandardOutputFile(start.stdoutFile, QIODevice::Append);
    process.setChildProcessModifier([limit = start.fileSizeLimit] {
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    process.start(QStringLiteral(PELLMORE_WATCH_PROGRAM), args);
    if (start.killAfterMs >= 0) {
        EXPECT_FALSE(process.waitForFinished(start.killAfterMs)) << "ended before it was killed";
        process.kill();
    }
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WatchTool : testing::Test {
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("values.dat"));
    void SetUp() override { std::ofstream(data.toStdString()) << "5\n-3\n9\n0\n2147483647\n"; }
};

TEST_F(WatchTool, ExportsTheStepsOfARun) {
    const QString csv = dir.filePath(QStringLiteral("steps.csv"));
    const ToolRun run =
        watch({"--export-steps", csv, "--sort", "insertion", "--order", "random", "--count", "5", "--data", data});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    std::ostringstream expected;
    writeStepsCsv(expected, 2, {0, 5, -3, 9, 0, 2147483647});
    EXPECT_EQ(readFile(csv), expected.str());

    // A student's own values need no data file.
    const ToolRun own = watch({"--export-steps", "-", "--sort", "selection", "--values", "5 3 8 1"});
    ASSERT_EQ(own.status, 0) << own.err;
    std::ostringstream ownSteps;
    writeStepsCsv(ownSteps, 0, {0, 5, 3, 8, 1});
    EXPECT_EQ(own.out, ownSteps.str());

    const ToolRun toStdout = watch({"--export-steps=-", "-s", "quick", "-o", "organ-pipe", "-n", "4", "-d", data});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out.rfind(std::string(kStepsCsvHeader) + "\n1,range,1,,4,,0\n", 0), 0u) << toStdout.out;
}

// Each failure with its status and the start of its message on stderr.
TEST_F(WatchTool, FailuresTellWhyAndExitAsAGoodToolDoes) {
    const QString missing = dir.filePath(QStringLiteral("none.dat"));
    struct Case {
        QStringList args;
        int status;
        std::string err;
    } const cases[] = {
        {{"--export-steps", "-", "--sort", "quick", "--order", "random", "--count", "3", "--data", missing},
         1,
         "An error has occured reading the data file. \nError: "},
        {{"--export-steps", dir.filePath(QStringLiteral("no/such/folder.csv")), "--sort", "quick", "--order", "random",
          "--count", "3", "--data", data},
         1,
         "pellmore-watch: cannot write the steps to '"},
        {{"--export-steps", "-", "--sort", "quick", "--order", "random", "--count", "6", "--data", data},
         2,
         "pellmore-watch: count 6 refused: Please enter a number in the range given (1 to 5"},
        {{"--export-steps", "-", "--sort", "quick", "--count", "3"}, 2, "pellmore-watch: --export-steps needs"},
        {{"--sort", "heap"}, 2, "pellmore-watch: unknown sort 'heap' (choose from selection,"},
        {{"--order", "sorted"}, 2, "pellmore-watch: unknown order 'sorted' (choose from random, ascending,"},
        {{"--speed", "9"}, 2, "pellmore-watch: unknown option '--speed'"},
        {{"--count"}, 2, "pellmore-watch: option '--count' needs a value"},
        {{"--count", "abc"}, 2, "pellmore-watch: count 'abc' is not a number"},
        {{"--export-steps", "-", "--sort", "quick", "--order", "equal", "--count", "x1"},
         2,
         "pellmore-watch: count 'x1' is not a number"},
        {{"--export-steps", "-", "--sort", "quick", "--values", "5 x 3"},
         2,
         "pellmore-watch: --values: line 1: \"x\" is not a whole number"},
        {{"--values", "5 3", "--count", "2"}, 2, "pellmore-watch: --values takes the place of --order and --count"},
    };
    for (const Case& c : cases) {
        const ToolRun run = watch(c.args);
        const std::string line = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << line << "\n" << run.err;
        EXPECT_EQ(run.out, "") << line;
    }
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    std::ofstream(empty.toStdString()) << "\n";
    const ToolRun emptyData =
        watch({"--export-steps", "-", "--sort", "quick", "--order", "equal", "--count", "3", "--data", empty});
    EXPECT_EQ(emptyData.status, 2);
    EXPECT_EQ(emptyData.err, "pellmore-watch: count 3 refused: " + empty.toStdString() + " holds no values\n");
    const ToolRun missingData = watch(cases[0].args);
    EXPECT_NE(missingData.err.find("\nCheck that none.dat is in folder "), std::string::npos) << missingData.err;
}

// An export that cannot be made whole leaves every file as it was: the data
// file, a steps file from before, and no new file beside them.
TEST_F(WatchTool, AnExportThatFailsDestroysNothing) {
    const QString old = dir.filePath(QStringLiteral("old.csv"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const std::string oldSteps = "steps from before\n", values = readFile(data);
    std::ofstream(old.toStdString()) << oldSteps;
    const QStringList run5 = {"--sort", "bubble", "--order", "descending", "--count", "5", "--data", data};
    struct Case {
        QStringList args;
        Start start;
        int status;
        std::string err;
    } const cases[] = {
        {QStringList{"--export-steps", data} + run5, {}, 2, "pellmore-watch: --export-steps '"},
        {QStringList{"--export-steps", "-"} + run5,
         {RLIM_INFINITY, data, -1},
         2,
         "pellmore-watch: standard output is the data file '"},
        {QStringList{"--export-steps", fifo} + run5,
         {},
         1,
         "pellmore-watch: cannot write the steps to '" + fifo.toStdString() +
             "': it is a named pipe, not a regular file"},
        {QStringList{"--export-steps", "/dev/full"} + run5,
         {},
         1,
         "pellmore-watch: cannot write the steps to '/dev/full': it is a character device, not a regular file"},
        {QStringList{"--export-steps", old, "--max-steps", "20"} + run5,
         {},
         2,
         "pellmore-watch: bubble on 5 values takes more than 20 steps, the bound (about 560 bytes of CSV); give "
         "--max-steps to raise it"},
        {QStringList{"--export-steps", old} + run5,
         {100, {}, -1},
         1,
         "pellmore-watch: cannot write the steps to '" + old.toStdString() + "': File too large"},
        {{"--export-steps", "-", "--data", ""}, {}, 2, "pellmore-watch: --data needs a file name"},
        {{"--max-steps", "9"}, {}, 2, "pellmore-watch: --max-steps goes with --export-steps"},
    };
    for (const Case& c : cases) {
        const ToolRun run = watch(c.args, c.start);
        const std::string line = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << line << "\n" << run.err;
        EXPECT_EQ(readFile(data), values) << line;
        EXPECT_EQ(readFile(old), oldSteps) << line;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{"fifo", "old.csv", "values.dat"}))
            << line;
    }
}

// Killed while it writes, the export has not touched the file it replaces.
TEST_F(WatchTool, AnExportKilledMidwayLeavesTheOldFile) {
    const QString big = dir.filePath(QStringLiteral("big.dat")), old = dir.filePath(QStringLiteral("old.csv"));
    std::ofstream(big.toStdString()) << [] {
        std::string text;
        for (int i = 3000; i > 0; --i)
            text += std::to_string(i) + "\n";
        return text;
    }();
    std::ofstream(old.toStdString()) << "steps from before\n";
    const ToolRun killed = watch(
        {"--export-steps", old, "--max-steps", "100000000", "-s", "bubble", "-o", "random", "-n", "3000", "-d", big},
        {RLIM_INFINITY, {}, 300});
    EXPECT_EQ(killed.status, -1);
    EXPECT_EQ(readFile(old), "steps from before\n");
}

TEST_F(WatchTool, HelpAndVersionGoToStdout) {
    const ToolRun help = watch({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* expected :
         {"--export-steps", "--values", "nearly-sorted", "organ-pipe", "sawtooth", "few-unique", "equal", "shuffled"})
        EXPECT_NE(help.out.find(expected), std::string::npos) << expected;
    const ToolRun version = watch({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("pellmore-watch (Pellmore) 1.00\n", 0), 0u) << version.out;
}

}  // namespace
}  // namespace pellmore::watch
