// SPDX-License-Identifier: MIT
// pellmore-watch without a window, as a command-line program: its exit
// status, what goes to stdout and stderr, and the steps and sound it writes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "watch/StepsCsv.h"

namespace pellmore::watch {
namespace {

// Starts the command-line program as a child process and checks its exit status, its two output
// streams and the files it leaves. The function watch takes the arguments and an optional Start
// and returns the outcome as a ToolRun. The fixture gives each test a temporary folder with a
// small data file. Exported steps are compared with what writeStepsCsv yields inside the test,
// exported sound is decoded and its pitches measured, and failures are matched on the start of
// their message.
struct ToolRun {
    int status;
    std::string out, err;
};

// How a run is started: with a file-size limit in bytes, stdout appended to
// a file, or killed after a while.
struct Start {
    rlim_t fileSizeLimit = RLIM_INFINITY;
    QString stdoutFile;
    // A negative value means the run is left to end by itself.
    int killAfterMs = -1;
};

ToolRun watch(const QStringList& args, const Start& start = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // With the output sent to a file, the out field of the result stays empty.
    if (!start.stdoutFile.isEmpty())
        process.setStandardOutputFile(start.stdoutFile, QIODevice::Append);
    // The modifier runs in the child before the program starts, so the limit never applies to the
    // test itself.
    process.setChildProcessModifier([limit = start.fileSizeLimit] {
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    process.start(QStringLiteral(PELLMORE_WATCH_PROGRAM), args);
    if (start.killAfterMs >= 0) {
        // The wait must time out: a program that had already ended would make the kill, and the
        // test built on it, meaningless.
        EXPECT_FALSE(process.waitForFinished(start.killAfterMs)) << "ended before it was killed";
        process.kill();
    }
    EXPECT_TRUE(process.waitForFinished(60000));
    // A process ended by a signal has no exit code of its own; it is reported as -1, which no
    // normal exit gives.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Read as binary, so that sound files and line ends arrive unchanged. A file that cannot be opened
// reads as an empty string.
std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WatchTool : testing::Test {
    QTemporaryDir dir;
    // Its initializer uses dir, so it has to be declared after it.
    QString data = dir.filePath(QStringLiteral("values.dat"));
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // program reads it. Five values make 1 to 5 the valid counts.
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
    // The order "random" takes the data file's values as they stand, here all five after the
    // filler at position 0. Sort code 2 is insertion.
    writeStepsCsv(expected, 2, {0, 5, -3, 9, 0, 2147483647});
    EXPECT_EQ(readFile(csv), expected.str());

    // A student's own values need no data file.
    const ToolRun own = watch({"--export-steps", "-", "--sort", "selection", "--values", "5 3 8 1"});
    ASSERT_EQ(own.status, 0) << own.err;
    std::ostringstream ownSteps;
    writeStepsCsv(ownSteps, 0, {0, 5, 3, 8, 1});
    EXPECT_EQ(own.out, ownSteps.str());

    // Covers the other spellings as well: the value joined with "=", and the short option names.
    const ToolRun toStdout = watch({"--export-steps=-", "-s", "quick", "-o", "organ-pipe", "-n", "4", "-d", data});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(toStdout.out.rfind(std::string(kStepsCsvHeader) + "\n1,range,1,,4,,0\n", 0), 0u) << toStdout.out;
}

// Reads a little-endian number, the byte order of WAV headers, from its last byte to its first:
// the bytes 1, 2 give 2 * 256 + 1 = 513. The cast keeps bytes above 127 from being extended with
// their sign.
uint32_t little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The values the comparisons and writes of a run sound, from its exported
// steps: a write's new value, a comparison's value read from the array.
std::vector<int32_t> soundedValues(const std::string& csv) {
    std::vector<int32_t> values;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        // An empty last column yields no cell, so rows are filled up to seven before they are
        // indexed.
        cells.resize(7);
        // "3,compare,2,1,,3," sounds 1, as its left side has a position. "13,compare,,2,2,3,"
        // sounds 3, as there the left side is held and the right one was read.
        if (cells[1] == "write" || (cells[1] == "compare" && !cells[2].empty()))
            values.push_back(std::stoi(cells[3]));
        else if (cells[1] == "compare")
            values.push_back(std::stoi(cells[5]));
    }
    return values;
}

// A tone's pitch from its rising zero crossings, between the first and the
// last; the fades at its ends are left out.
double measuredHertz(const int16_t* samples, int count, int rate) {
    // A five-hundredth of the rate is the number of samples in 2 ms.
    const int fade = rate / 500;
    std::vector<double> rising;
    // A crossing usually falls between two samples and is placed by a straight line: -100 followed
    // by 300 puts it a quarter of the way on. Whole sample positions would be too coarse for a
    // tone this short.
    for (int i = fade + 1; i < count - fade; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            rising.push_back(i - 1 + samples[i - 1] / static_cast<double>(samples[i - 1] - samples[i]));
    // One crossing bounds no period, so 0 is returned, which is near no expected pitch.
    if (rising.size() < 2)
        return 0;
    // Crossings bound one period fewer than their number: five of them spread over 80 samples at a
    // rate of 8000 are 4 periods in 0.01 s, or 400 Hz.
    return static_cast<double>(rising.size() - 1) / ((rising.back() - rising.front()) / rate);
}

TEST_F(WatchTool, ExportsTheSoundOfARunAToneAStep) {
    // Spread values, so that each one has a pitch of its own: 10 sounds
    // 220 Hz, 50 three octaves up, each 10 between half an octave and more.
    const QString spread = dir.filePath(QStringLiteral("spread.dat"));
    std::ofstream(spread.toStdString()) << "40\n10\n50\n20\n30\n";
    const QString wav = dir.filePath(QStringLiteral("run.wav"));
    const ToolRun run =
        watch({"--export-sound", wav, "--sort", "insertion", "--order", "random", "--count", "5", "--data", spread});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");

    const std::string bytes = readFile(wav);
    // A plain PCM header takes 44 bytes; the reads below rely on having them all.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
    EXPECT_EQ(little(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(little(bytes, 16, 4), 16u);
    EXPECT_EQ(little(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(little(bytes, 22, 2), 1u);  // mono
    // The rate is taken from the file and used for all that follows, so the test does not depend
    // on a particular one.
    const uint32_t rate = little(bytes, 24, 4);
    // One channel of 2-byte samples makes the bytes per second twice the rate.
    EXPECT_EQ(little(bytes, 28, 4), rate * 2);
    EXPECT_EQ(little(bytes, 32, 2), 2u);
    EXPECT_EQ(little(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(little(bytes, 40, 4), bytes.size() - 44);

    std::ostringstream steps;
    writeStepsCsv(steps, 2, {0, 40, 10, 50, 20, 30});
    std::vector<int32_t> expected = soundedValues(steps.str());
    ASSERT_GT(expected.size(), 5u);
    for (int32_t v : {10, 20, 30, 40, 50})
        expected.push_back(v);  // the sweep over the sorted values
    // Every tone is 30 ms long: the sweep's too, as five values leave it
    // room to spare.
    const int toneLength = static_cast<int>(rate * 3 / 100);
    // Two bytes a sample. An exact match means that the tones follow each other without gaps, so
    // tone t starts at t * toneLength.
    ASSERT_EQ(bytes.size() - 44, expected.size() * toneLength * 2);
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, bytes.size() - 44);
    for (size_t t = 0; t < expected.size(); ++t) {
        // Three octaves are spread over the range of 40: 10 gives 220 Hz, 20 about 370 Hz and 50
        // gives 1760 Hz.
        const double hertz = 220 * std::pow(2.0, 3 * (expected[t] - 10) / 40.0);
        // Neighbouring values differ in pitch by a factor of about 1.68, so a tolerance of 2
        // percent cannot accept the wrong value.
        EXPECT_NEAR(measuredHertz(samples.data() + t * toneLength, toneLength, rate), hertz, hertz * 0.02)
            << "tone " << t << ", value " << expected[t];
    }
}

// Each failure with its status and the start of its message on stderr.
TEST_F(WatchTool, FailuresTellWhyAndExitAsAGoodToolDoes) {
    const QString missing = dir.filePath(QStringLiteral("none.dat"));
    struct Case {
        QStringList args;
        // In these cases 1 stands for a file that cannot be read or written, and 2 for arguments
        // or a count that are refused.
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
        {{"--export-sound", "-", "-s", "quick", "-o", "random", "-n", "3"},
         2,
         "pellmore-watch: --export-sound needs a file name"},
        {{"--export-sound", "x.wav", "--export-steps", "-", "-s", "quick", "-o", "random", "-n", "3"},
         2,
         "pellmore-watch: choose one of --export-steps and --export-sound"},
        {{"--export-sound", dir.filePath(QStringLiteral("no/such/folder.wav")), "-s", "quick", "-o", "random", "-n",
          "3", "-d", data},
         1,
         "pellmore-watch: cannot write the sound to '"},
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
        // Errors must stay out of stdout, where a reader of the steps would take them for data.
        EXPECT_EQ(run.out, "") << line;
    }
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    // One line end, so the file can be read but holds no value.
    std::ofstream(empty.toStdString()) << "\n";
    // Equal values are generated, not read, yet the count is still refused, because the data file
    // sets its upper bound.
    const ToolRun emptyData =
        watch({"--export-steps", "-", "--sort", "quick", "--order", "equal", "--count", "3", "--data", empty});
    EXPECT_EQ(emptyData.status, 2);
    EXPECT_EQ(emptyData.err, "pellmore-watch: count 3 refused: " + empty.toStdString() + " holds no values\n");
    // The first case names the missing file; here the hint further down in its message is looked
    // for.
    const ToolRun missingData = watch(cases[0].args);
    EXPECT_NE(missingData.err.find("\nCheck that none.dat is in folder "), std::string::npos) << missingData.err;
}

// An export that cannot be made whole leaves every file as it was: the data
// file, a steps file from before, and no new file beside them.
TEST_F(WatchTool, AnExportThatFailsDestroysNothing) {
    const QString old = dir.filePath(QStringLiteral("old.csv"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // A pipe with no reader: opening it for writing in the ordinary way would wait without end, so
    // the run also shows that the program refuses it in time.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const std::string oldSteps = "steps from before\n", values = readFile(data);
    std::ofstream(old.toStdString()) << oldSteps;
    const QStringList run5 = {"--sort", "bubble", "--order", "descending", "--count", "5", "--data", data};
    struct Case {
        QStringList args;
        // The limit of 100 bytes in one case has room for the header and a few rows, so that the
        // write fails partway through.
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
        // The list includes hidden files, to catch a leftover temporary one, and system files,
        // without which Qt would leave out the pipe.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{"fifo", "old.csv", "values.dat"}))
            << line;
    }
}

// Killed while it writes, the export has not touched the file it replaces.
TEST_F(WatchTool, AnExportKilledMidwayLeavesTheOldFile) {
    const QString big = dir.filePath(QStringLiteral("big.dat")), old = dir.filePath(QStringLiteral("old.csv"));
    // Written from 3000 down to 1, the worst case for bubble: all 3000 * 2999 / 2 = 4498500
    // comparisons lead to an exchange.
    std::ofstream(big.toStdString()) << [] {
        std::string text;
        for (int i = 3000; i > 0; --i)
            text += std::to_string(i) + "\n";
        return text;
    }();
    std::ofstream(old.toStdString()) << "steps from before\n";
    // So many steps keep the program writing well past the 300 ms after which it is killed, and
    // they need a raised bound to be accepted at all.
    const ToolRun killed = watch(
        {"--export-steps", old, "--max-steps", "100000000", "-s", "bubble", "-o", "random", "-n", "3000", "-d", big},
        {RLIM_INFINITY, {}, 300});
    // Confirms that the kill ended the run, so the old file was not spared by an ordinary error
    // exit.
    EXPECT_EQ(killed.status, -1);
    EXPECT_EQ(readFile(old), "steps from before\n");
}

TEST_F(WatchTool, HelpAndVersionGoToStdout) {
    const ToolRun help = watch({"--help"});
    EXPECT_EQ(help.status, 0);
    // Only the presence of each word is checked, which leaves the layout of the help text free to
    // change.
    for (const char* expected : {"--export-steps", "--export-sound", "--values", "nearly-sorted", "organ-pipe",
                                 "sawtooth", "few-unique", "equal", "shuffled"})
        EXPECT_NE(help.out.find(expected), std::string::npos) << expected;
    const ToolRun version = watch({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("pellmore-watch (Pellmore) 1.00\n", 0), 0u) << version.out;
}

}  // namespace
}  // namespace pellmore::watch
