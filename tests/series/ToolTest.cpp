// SPDX-License-Identifier: MIT
// The real pellmore-series and its workers, run as a user runs them: exit
// status, stdout and stderr, on a small data file of the test's own.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sched.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX kill()

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ToolProcess.h"
#include "platform/CheckedArray.h"
#include "run/Pattern.h"
#include "series/Names.h"
#include "series/SeriesPlan.h"
#include "series/Statistics.h"
#include "sort/RecordingAccess.h"
#include "sort/Steps.h"

namespace pellmore::series::test {
namespace {

// Runs the built tool as a child process on scratch files and checks its exit status, stdout,
// stderr and the files it leaves. CSV output is split into fields and json output parsed line by
// line, and the figures are then checked against each other. The expected compares and writes are
// no constants: recordingSteps and inputOf rebuild a row's sort and input inside the test, and the
// recorded events are counted. Failures that a real worker would not show on demand come from a
// shell script put beside a copy of the tool. The value here is also the upper limit that the
// refused counts run into.
constexpr int32_t kValues = 3000;

// count values from a fixed seed, negatives included, one per line.
struct DataFolder : ScratchFolder {
    // Kept in the order of the file, so that inputOf can take the first n as the input of a row in
    // random order.
    std::vector<int32_t> values;
    // The base class has made the folder before this initializer runs, so file() already has a
    // path to build on.
    std::string data = file("values.dat");
    explicit DataFolder(int32_t count = kValues) {
        // The standard fixes the output of mt19937 for a given seed, so the file is the same with
        // any standard library. A distribution on top would not give that.
        std::mt19937 random(11);
        std::string text;
        for (int32_t i = 0; i < count; ++i) {
            // The engine gives 32 unsigned bits, and the cast turns the upper half of that range
            // negative: 4294967295 becomes -1.
            values.push_back(static_cast<int32_t>(random()));
            text += std::to_string(values.back()) + "\n";
        }
        writeFile(data, text);
    }
};

struct CommandCase {
    std::vector<std::string> args;
    int status;
    std::string out;  // a part of stdout, "" when it must be empty
    std::string err;  // a part of stderr
};

TEST(SeriesTool, CommandLinesAndTheirExitStatus) {
    const DataFolder folder;
    const std::string d = folder.data;
    // The fifo has no writer. An ordinary blocking open for reading would wait for one and hang
    // the test, so the tool has to look at the kind of file first.
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    // A gigabyte of zero bytes with no line break, that takes no room on the disk.
    writeFile(folder.file("sparse.json"), "");
    std::filesystem::resize_file(folder.file("sparse.json"), 1 << 30);
    // The data file holds 3000 values, so 3001 is the first count too many, and 12345678901 does
    // not even fit an int32_t. The same file serves as a bad run to compare, since its first line
    // is a number and not an object, and as a bad folder to save in, since a regular file can hold
    // no run.json.
    const CommandCase cases[] = {
        {{"--help"}, 0, "Usage: pellmore-series [OPTION]...\n", ""},
        {{"--version"}, 0, "pellmore-series (Pellmore) 1.00\n", ""},
        {{"--bogus"}, 2, "", "pellmore-series: unrecognized option '--bogus'\nUsage: pellmore-series"},
        {{"-n", "10", "--sort", "heap"}, 2, "", "unknown sort 'heap'"},
        {{"--data", d, "-n", "0"}, 2, "", "count 0 refused: Please enter a number in the range given (1 to 3000"},
        {{"--data", d, "-n", "10,3001"}, 2, "", "count 3001 refused"},
        {{"--data", d, "-n", "-4"}, 2, "", "count -4 refused"},
        {{"--data", d, "-n", "12345678901"}, 2, "", "count 12345678901 refused"},
        {{"--compare", d + ".none", d}, 1, "", "cannot read '" + d + ".none': No such file or directory"},
        {{"--compare", d, d}, 1, "", d + ": line 1: not a JSON object"},
        // Only regular files are read, and lines of a bounded length.
        {{"--compare", folder.path.string(), d}, 1, "", "cannot read '" + folder.path.string() + "': it is a folder"},
        {{"--compare", "/dev/zero", d}, 1, "", "cannot read '/dev/zero': it is a character device, not a regular file"},
        {{"--compare", folder.file("fifo"), d}, 1, "", "cannot read '" + folder.file("fifo") + "': it is a named pipe"},
        {{"--compare", folder.file("sparse.json"), d},
         1,
         "",
         "cannot read '" + folder.file("sparse.json") + "': a line is longer than 1048576 bytes"},
        {{"--compare", d, d, "--format", "json"}, 2, "", "--compare writes text: it takes no --format"},
        {{"--data", d, "-n", "5", "--save", d + "/run.json"}, 1, "", "cannot save the run to '" + d + "/run.json': "},
        {{"--data", d, "-n", "3000", "-s", "quick", "-r", "1", "-w", "0"},
         0,
         "fast,PellmoreFAST,quick,random,3000,1,",
         ""},
    };
    for (const CommandCase& c : cases) {
        const ToolRun run = runTool(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        // An empty string is found in any text, so a search could not tell that stdout is empty.
        // That case needs the exact comparison.
        if (c.out.empty())
            EXPECT_EQ(run.out, "") << shown;
        else
            EXPECT_NE(run.out.find(c.out), std::string::npos) << shown << "\n" << run.out;
        // Here an empty err is found at position 0, so such a case accepts whatever the tool says
        // on stderr.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
    }
}

// The recording steps of a sort named as the tool names it.
sort::Steps<sort::test::RecordingAccess> recordingSteps(const std::string& sort) {
    // The name is turned into its code through kSorts, the same table of names the series code
    // has. A name without a code ends in an exception from value() instead of a recording of some
    // other sort.
    return sort::stepsOf<sort::test::RecordingAccess>(static_cast<int16_t>(codeOf(kSorts, sort).value()));
}

// The input a run builds, as the tests of the routines name it.
std::vector<int32_t> inputOf(const std::string& order, int32_t n, const std::vector<int32_t>& values) {
    // Pattern orders are filled by the run's own fillPattern. The other names fall through to the
    // cases below, whether or not they have a code.
    if (const auto code = run::arrangementCode(order); code && run::isPattern(*code)) {
        platform::CheckedArray pattern(n);
        run::fillPattern(pattern, n, *code);
        // Slot 0 of the array is not part of the input, so the copy starts one past data() and
        // takes n values.
        return {pattern.data() + 1, pattern.data() + 1 + n};
    }
    if (order == "ascending")
        return sort::test::ascending(n);
    if (order == "descending")
        return sort::test::descending(n);
    // Any name left over gets the first n values in file order, which is the random order of the
    // rows. It needs n to be at most values.size(); a caller that asks for patterns alone may pass
    // no values.
    return {values.begin(), values.begin() + n};
}

// The patterns reach the workers, which build them as the watch does.
TEST(SeriesTool, PatternsRunWithTheRecordedCounts) {
    const DataFolder folder;
    const ToolRun run =
        runTool({"--data", folder.data, "-n", "7,200", "-s", "all", "-o",
                 "equal,few-unique,organ-pipe,sawtooth,nearly-sorted", "-r", "1", "-w", "0", "--counts"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> records = lines(run.out, "\r\n");
    // One header, then 5 sorts in 5 orders at 2 sizes: 51 records. "all" does not include std
    // here, which the CSV test below has to name separately.
    ASSERT_EQ(records.size(), 1u + 5 * 5 * 2) << run.out;
    for (size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string> f = csvFields(records[i]);
        // Fields 2, 3 and 4 are the sort, the order and N. The empty list of values is enough
        // because the orders asked for are all patterns.
        const sort::test::RecordedRun recorded =
            sort::test::recordRun(recordingSteps(f[2]), inputOf(f[3], std::stoi(f[4]), {}));
        // The counts are the last two fields.
        EXPECT_EQ(std::stoll(f[f.size() - 2]), sort::test::compares(recorded.events)) << records[i];
        EXPECT_EQ(std::stoll(f.back()), sort::test::writes(recorded.events)) << records[i];
    }
}

TEST(SeriesTool, CsvRowsForEveryRequestWithTheRecordedCounts) {
    const DataFolder folder;
    // No --format: stdout is a file, so CSV.
    const ToolRun run = runTool(
        {"--data", folder.data, "-n", "10..1000x10", "-s", "all,std", "-o", "all", "-b", "all", "-r", "2", "--counts"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> records = lines(run.out, "\r\n");
    ASSERT_FALSE(records.empty());
    // The header is compared whole, because the checks below pick their fields by position: a
    // column added or moved would make them read the wrong figures.
    EXPECT_EQ(records[0],
              "build,program,sort,order,n,runs,k,median_s,median_ci95_low_s,median_ci95_high_s,mean_s,stddev_s,min_s,"
              "max_s,outliers,compares,writes");
    // 10..1000x10 stands for 10, 100 and 1000. With 3 builds, 6 sorts and 3 orders that is 162
    // rows, and the header makes 163.
    ASSERT_EQ(records.size(), 1u + 3 * 6 * 3 * 3) << run.out;

    std::set<std::string> seen;
    int32_t lastN = 0;
    for (size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string> f = csvFields(records[i]);
        ASSERT_EQ(f.size(), 17u) << records[i];
        const std::string& sort = f[2];
        const std::string& order = f[3];
        const int32_t n = std::stoi(f[4]);
        // Only a falling N is an error, since many rows share one size. Starting lastN at 0 lets
        // the first row pass.
        EXPECT_GE(n, lastN) << "rows come smallest N first";
        lastN = n;
        EXPECT_EQ(f[5], "2");
        EXPECT_GE(std::stoi(f[6]), 1) << "K";
        // The columns are taken by their place in the header: 7 is median_s, 12 min_s and 13
        // max_s.
        const double median = std::stod(f[7]), min = std::stod(f[12]), max = std::stod(f[13]);
        EXPECT_GT(min, 0) << records[i];
        EXPECT_LE(min, median);
        EXPECT_LE(median, max);
        EXPECT_EQ(f[8], "") << "two runs give no interval";
        EXPECT_EQ(f[9], "");
        EXPECT_GT(std::stod(f[10]), 0);
        seen.insert(f[0] + " " + sort + " " + order + " " + f[4]);
        // The std rows have no counts. Their two fields must be there but empty, not 0, and there
        // is nothing to record for them, so the loop moves on.
        if (sort == "std") {
            EXPECT_EQ(f[15], "");
            EXPECT_EQ(f[16], "");
            continue;
        }
        // The counts are the recording access's on the same input.
        const sort::test::RecordedRun recorded =
            sort::test::recordRun(recordingSteps(sort), inputOf(order, n, folder.values));
        // The counts must match exactly, not nearly: the recorded run sorts the same input with
        // the same steps, and neither figure depends on time.
        EXPECT_EQ(std::stoll(f[15]), sort::test::compares(recorded.events)) << records[i];
        EXPECT_EQ(std::stoll(f[16]), sort::test::writes(recorded.events)) << records[i];
    }
    // The set drops duplicates, so equal sizes mean that no combination came twice. Together with
    // the 162 rows asserted above, none can be missing either.
    EXPECT_EQ(seen.size(), records.size() - 1) << "every (build, sort, order, N) once";
    // The summary goes to stderr beside CSV, so stdout stays CSV.
    EXPECT_NE(run.err.find("Builds, each against the fast build"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("time ∝ N^"), std::string::npos) << run.err;
}

TEST(SeriesTool, JsonLinesEachParse) {
    const DataFolder folder;
    const ToolRun run = runTool(
        {"--data", folder.data, "-n", "50,60", "-s", "shell,std", "-f", "json", "-r", "6", "-w", "0", "--counts"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<QJsonObject> objects;
    for (const std::string& line : lines(run.out)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        objects.push_back(doc.object());
    }
    // One meta line, four rows and one end line make 6, and the ratios come on top. The check also
    // guards front() and back(), which are undefined on an empty vector.
    ASSERT_GE(objects.size(), 6u) << run.out;

    const QJsonObject& meta = objects.front();
    EXPECT_EQ(meta["type"].toString(), "meta");
    EXPECT_EQ(meta["version"].toString(), "1.00");
    EXPECT_TRUE(meta["cpu"].toObject().contains("stepping"));
    EXPECT_GT(meta["cores"].toInt(), 0);
    EXPECT_FALSE(meta["kernel"].toString().isEmpty());
    EXPECT_TRUE(meta["builds"].toObject()["fast"].toObject()["flags"].toString().contains("-O2"));
    EXPECT_GT(meta["clock"].toObject()["overhead_s"].toDouble(), 0);
    EXPECT_GT(meta["clock"].toObject()["resolution_s"].toDouble(), 0);
    EXPECT_EQ(meta["load_average_start"].toArray().size(), 3);
    // The key has to be present with a null value. A missing key reads as Undefined in Qt, for
    // which isNull() is false, so leaving it out would fail here.
    EXPECT_TRUE(meta["cpu_pinned"].isNull());
    EXPECT_EQ(meta["repeat"].toInt(), 6);
    EXPECT_EQ(objects.back()["type"].toString(), "end");
    EXPECT_EQ(objects.back()["load_average_end"].toArray().size(), 3);

    int rows = 0, ratios = 0;
    for (const QJsonObject& o : objects) {
        if (o["type"].toString() == "row") {
            ++rows;
            EXPECT_EQ(o["build"].toString(), "fast");
            EXPECT_TRUE(o["n"].toInt() == 50 || o["n"].toInt() == 60);
            EXPECT_GE(o["k"].toInt(), 1);
            const QJsonArray samples = o["samples"].toArray();
            // Asserted rather than expected, because the median below is computed from these
            // samples.
            ASSERT_EQ(samples.size(), 6);
            std::vector<double> values;
            for (const auto& v : samples)
                values.push_back(v.toDouble());
            EXPECT_DOUBLE_EQ(o["median_s"].toDouble(), median(values)) << "the median is of the samples given";
            // Six runs are enough for an interval, where the two runs of the CSV test left both
            // fields empty.
            const QJsonArray ci = o["median_ci95"].toArray();
            ASSERT_EQ(ci.size(), 2);
            EXPECT_LE(ci[0].toDouble(), o["median_s"].toDouble());
            EXPECT_GE(ci[1].toDouble(), o["median_s"].toDouble());
            // std has no counts, so its field is null in json where the CSV leaves it empty. For
            // shell a null would read as 0 and fail the other branch.
            if (o["sort"].toString() == "std")
                EXPECT_TRUE(o["compares"].isNull());
            else
                EXPECT_GT(o["compares"].toInteger(), 0);
        } else if (o["type"].toString() == "ratio") {
            ++ratios;
            EXPECT_EQ(o["of"].toString(), "sort");
            // The two sides of a ratio have to be rows of the same size, or the figure would mix
            // the sort with the growth in N.
            EXPECT_EQ(o["a"].toObject()["n"].toInt(), o["b"].toObject()["n"].toInt());
            const QJsonArray ci = o["ci95"].toArray();
            ASSERT_EQ(ci.size(), 2);
            EXPECT_LE(ci[0].toDouble(), o["median"].toDouble());
            EXPECT_GE(ci[1].toDouble(), o["median"].toDouble());
            EXPECT_EQ(o["rounds"].toInt(), 6);
        }
    }
    // Two sorts at two sizes in one build give 4 rows, and the one pair of sorts at each size
    // gives 2 ratios.
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(ratios, 2) << "shell against std::sort at each N";
}

// The objects of a file of json lines, each line checked to parse.
std::vector<QJsonObject> jsonLines(const std::string& text) {
    // A bad line is reported with EXPECT, since ASSERT cannot leave a function that returns a
    // value. Its empty object is still added, so the result keeps one entry for each line.
    std::vector<QJsonObject> objects;
    for (const std::string& line : lines(text)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        objects.push_back(doc.object());
    }
    return objects;
}

TEST(SeriesTool, VariantRowsAreSavedAndComparedWithAnotherRun) {
    const DataFolder folder;
    const std::string saved = folder.file("run.json");
    // Only insertion comes in three variants. std stays at its checked row although all variants
    // are asked for.
    const ToolRun run = runTool({"--data", folder.data, "-n", "300", "-s", "insertion,std", "--variant", "all", "-r",
                                 "6", "-w", "0", "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each variant is a row of its own, checked by the worker like the rest.
    const std::vector<std::string> records = lines(run.out, "\r\n");
    // The header, three rows for insertion and one for std.
    ASSERT_EQ(records.size(), 5u) << run.out;
    // rfind with position 0 can match only at the start, so this tests a prefix. The variant
    // column stands between sort and order, and the header of the CSV test above, run without
    // --variant, does not have it.
    EXPECT_EQ(records[0].rfind("build,program,sort,variant,order,n,", 0), 0u) << records[0];
    EXPECT_EQ(records[1].rfind("fast,PellmoreFAST,insertion,checked,random,300,6,", 0), 0u) << records[1];
    EXPECT_EQ(records[2].rfind("fast,PellmoreFAST,insertion,unchecked,random,300,6,", 0), 0u) << records[2];
    EXPECT_EQ(records[3].rfind("fast,PellmoreFAST,insertion,per-access,random,300,6,", 0), 0u) << records[3];
    EXPECT_EQ(records[4].rfind("fast,PellmoreFAST,std,checked,random,300,6,", 0), 0u) << records[4];
    EXPECT_NE(run.err.find("Variants, each against the checked routine the program runs, round by round:\n"
                           "  fast insertion, random, N = 300: unchecked is "),
              std::string::npos)
        << run.err;

    // The saved run is the json of the same run: meta first, end last, every row's samples.
    const std::vector<QJsonObject> objects = jsonLines(readFile(saved));
    ASSERT_GE(objects.size(), 7u);
    EXPECT_EQ(objects.front()["type"].toString(), "meta");
    EXPECT_EQ(objects.back()["type"].toString(), "end");
    int rows = 0, variantRatios = 0;
    for (const QJsonObject& o : objects) {
        if (o["type"].toString() == "row") {
            ++rows;
            EXPECT_EQ(o["samples"].toArray().size(), 6);
        }
        // Ratios of other kinds may stand in the file too, so only those of variants are counted.
        // Unchecked and per-access are each set against checked, which makes 2.
        if (o["type"].toString() == "ratio" && o["of"].toString() == "variant") {
            ++variantRatios;
            EXPECT_EQ(o["b"].toObject()["variant"].toString(), "checked");
        }
    }
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(variantRatios, 2);

    // A run compared with itself changed nothing.
    const ToolRun same = runTool({"--compare", saved, saved});
    // Each row meets its own samples here, so the change has to be exactly zero and neither
    // "slower" nor "faster" may appear anywhere in the text.
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find("The two runs' machines, builds and settings agree."), std::string::npos) << same.out;
    EXPECT_NE(same.out.find("  fast insertion per-access random N = 300: "), std::string::npos) << same.out;
    EXPECT_NE(same.out.find(", +0.0 % ("), std::string::npos) << same.out;
    EXPECT_EQ(same.out.find("slower"), std::string::npos) << same.out;
    EXPECT_EQ(same.out.find("faster"), std::string::npos) << same.out;
}

// --worker adds a build timed in the same rounds; the meta line records the
// data, the inputs, what the intervals cover and each timed object's flags.
TEST(SeriesTool, AnExtraWorkerIsOneMoreBuildInTheSameRounds) {
    const DataFolder folder;
    // The real fast worker is given a second time under the name "mine". That makes a build the
    // tool did not list itself, without compiling another one.
    const std::string fastWorker =
        (std::filesystem::path(kToolPath).parent_path() / "pellmore-series-worker-PellmoreFAST").string();
    const ToolRun run = runTool({"--data", folder.data, "-n", "200", "-s", "quick", "-f", "json", "-r", "6", "-w", "1",
                                 "--worker", "mine=" + fastWorker});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("fresh inputs every call; intervals over 6 rounds, each in its own process"),
              std::string::npos)
        << run.err;
    const std::vector<QJsonObject> objects = jsonLines(run.out);
    ASSERT_FALSE(objects.empty());
    const QJsonObject& meta = objects.front();
    const QJsonObject builds = meta["builds"].toObject();
    EXPECT_EQ(builds["mine"].toObject()["program"].toString().toStdString(), fastWorker);
    const QJsonObject timed = builds["fast"].toObject()["timed_flags"].toObject();
    // These four objects must carry the flags of the build itself. The reference is checked apart
    // from them, and only for -O2.
    for (const char* object : {"checked", "unchecked", "per-access", "std"})
        EXPECT_EQ(timed[object].toString(), builds["fast"].toObject()["flags"].toString()) << object;
    EXPECT_TRUE(timed["reference"].toString().contains("-O2"));
    EXPECT_EQ(meta["inputs"].toString(), "fresh");
    // The file holds 3000 values, but N = 200 is the largest count asked for, so 200 are read and
    // described.
    EXPECT_EQ(meta["data"].toObject()["values"].toInt(), 200) << "the values read for the largest N";
    EXPECT_EQ(meta["data"].toObject()["fingerprint"].toString().size(), 16);
    // With one sort, one order and one N there is one row for each build, so the build's name is
    // enough as a key.
    std::map<std::string, QJsonObject> rows;
    // Stays false when no ratio between builds comes at all, so a missing line fails the test just
    // as a wrong one does.
    bool paired = false;
    for (const QJsonObject& o : objects) {
        if (o["type"].toString() == "row")
            rows[o["build"].toString().toStdString()] = o;
        if (o["type"].toString() == "ratio" && o["of"].toString() == "build")
            paired = o["a"].toObject()["build"].toString() == "mine" && o["rounds"].toInt() == 6;
    }
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [build, row] : rows) {
        EXPECT_EQ(row["samples"].toArray().size(), 6) << build;
        EXPECT_EQ(row["reference_s"].toArray().size(), 6) << build << ": the machine's speed at every round";
        EXPECT_EQ(row["first"].toArray().size(), 6) << build << ": a cold call in every round's process";
    }
    EXPECT_TRUE(paired) << "mine against fast, round by round";

    // The path names no file. The run has to end with status 1 and name the build by the label
    // given on the command line.
    const ToolRun missing = runTool({"--data", folder.data, "-n", "200", "--worker", "gone=" + folder.file("gone")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot start the worker of the gone build"), std::string::npos) << missing.err;
}

TEST(SeriesTool, CpuPinsTheWorkersAndRepeatAutoStopsWhenSure) {
    const DataFolder folder;
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    int allowed = 0;
    // Finds the lowest CPU this process may use, which need not be 0 under taskset or in a
    // container. The loop ends because a process has at least one CPU in its set.
    while (!CPU_ISSET(allowed, &set))
        ++allowed;
    const ToolRun pinned =
        runTool({"--data", folder.data, "-n", "20", "-s", "quick", "-f", "json", "--cpu", std::to_string(allowed),
                 "--repeat", "auto", "--precision", "100", "--processes", "1"});
    ASSERT_EQ(pinned.status, 0) << pinned.err;
    const std::vector<std::string> objects = lines(pinned.out);
    ASSERT_FALSE(objects.empty());
    const QJsonObject meta = QJsonDocument::fromJson(QByteArray::fromStdString(objects.front())).object();
    // The default of -1 keeps a missing or null field from passing as CPU 0, which is a likely
    // value of allowed.
    EXPECT_EQ(meta["cpu_pinned"].toInt(-1), allowed);
    EXPECT_EQ(meta["repeat"].toString(), "auto");
    EXPECT_EQ(pinned.err.find("warning: the load average"), std::string::npos) << "pinned: no warning";
    // A loose precision is met, and the run stops there: at the fewest
    // rounds that give an interval on a quiet CPU, a few more on a busy one
    // (the engine's tests pin the exact round with a stand-in runner).
    const std::string head = "pellmore-series: random N = 20: ";
    const std::string tail = " rounds, every median within ±100.0 %";
    const size_t at = pinned.err.find(head);
    ASSERT_NE(at, std::string::npos) << pinned.err;
    size_t digits = 0;
    // stoi stops at the first character that is no digit and stores how many it used. For "6
    // rounds, ..." it gives 6 and sets digits to 1, so the tail is expected one character after
    // the head.
    const int rounds = std::stoi(pinned.err.substr(at + head.size()), &digits);
    EXPECT_EQ(pinned.err.substr(at + head.size() + digits, tail.size()), tail) << pinned.err;
    EXPECT_GE(rounds, 6) << pinned.err;
    // Staying below the limit shows that the precision ended the run and not the cap on rounds.
    EXPECT_LT(rounds, kAutoMaxRounds) << pinned.err;
    // A sample of so short a row averages a batch of fresh inputs lasting
    // some 2 ms, not the 20 µs or so that the clock alone asks for.
    const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(objects.at(1))).object();
    ASSERT_EQ(row["type"].toString(), "row");
    // k calls of median_s each make the length of one batch: 4000 calls of 0.5 µs last 2 ms. The
    // bound of 1 ms leaves room for a machine that runs faster than the tool reckoned, and is
    // still far above 20 µs.
    EXPECT_GE(row["k"].toDouble() * row["median_s"].toDouble(), 1e-3) << objects.at(1);

    // Searches downwards from the top of the set for a CPU this process may not use. Numbers
    // beyond the machine's own CPUs are not in the set, so on usual machines the first one tried
    // is already outside.
    int outside = CPU_SETSIZE - 1;
    while (outside > 0 && CPU_ISSET(outside, &set))
        --outside;
    const ToolRun refused = runTool({"--data", folder.data, "-n", "20", "--cpu", std::to_string(outside)});
    // A CPU that is not allowed counts as a wrong command line, with status 2, and not as a failed
    // run, with status 1.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("invalid cpu '" + std::to_string(outside) + "': this program may run on CPUs "),
              std::string::npos)
        << refused.err;
}

TEST(SeriesTool, PinnedRunsKeepARecordOfTheMachinesSpeedAndGiveTheirRowsAtIt) {
    const DataFolder folder;
    // The variable is changed in the test's own environment, which runProgram passes on to the
    // tool. The record then goes to the scratch folder and not to the user's cache, and starts out
    // absent.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A copy is needed because setenv may invalidate the pointer that getenv gave. Afterwards
    // cache only tells whether the variable was set at all.
    const std::string saved = cache ? cache : "";
    ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1);
    const std::string record = folder.file("cache/pellmore/machine-speed");
    int allowed = 0;
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    while (!CPU_ISSET(allowed, &set))
        ++allowed;
    const std::vector<std::string> pinned = {"--data", folder.data, "-n", "20",   "-s",    "quick",
                                             "-b",     "fast",      "-f", "json", "--cpu", std::to_string(allowed)};

    // Runs before the pinned ones, while no record exists yet, so that a file found afterwards
    // could only come from this run.
    const ToolRun unpinned = runTool({"--data", folder.data, "-n", "20", "-s", "quick", "-b", "fast", "-f", "json"});
    ASSERT_EQ(unpinned.status, 0) << unpinned.err;
    EXPECT_FALSE(std::filesystem::exists(record)) << "an unpinned run's speed is the speed of any core";
    EXPECT_EQ(unpinned.out.find("usual_reference_s"), std::string::npos);

    // The declarators are evaluated from left to right, so the first run has ended and left its
    // record before the second starts. The counts of 0 and 1 below rest on that.
    const ToolRun first = runTool(pinned), second = runTool(pinned);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(first.err.find("from this run and 0 recorded before it"), std::string::npos) << first.err;
    EXPECT_NE(second.err.find("from this run and 1 recorded before it"), std::string::npos) << second.err;
    // One line for each pinned run. The unpinned run before them added none.
    EXPECT_EQ(lines(readFile(record)).size(), 2u);
    for (const std::string& line : lines(second.out)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (o["type"].toString() != "row")
            continue;
        // Every figure recomputes from the samples, their reference timings
        // and the usual one.
        const double usual = o["usual_reference_s"].toDouble();
        // A missing field would read as 0, scale the samples to 0 and hide the real fault behind a
        // wrong median.
        ASSERT_GT(usual, 0) << line;
        std::vector<double> scaled;
        // Each sample is divided by the reference timing of its own round and multiplied by the
        // usual one. A sample of 3 µs taken when the reference took 2 µs, where 1 µs is usual,
        // counts as 1.5 µs.
        for (qsizetype i = 0; i < o["samples"].toArray().size(); ++i)
            scaled.push_back(o["samples"][i].toDouble() / o["reference_s"][i].toDouble() * usual);
        EXPECT_DOUBLE_EQ(o["median_s"].toDouble(), median(scaled));
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (cache)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

TEST(SeriesTool, AFileThatCannotBeReadGivesTheThreeLineMessage) {
    const ScratchFolder folder;
    // Two good lines come before the bad one, so a count of 3 runs into it and a count of 2 does
    // not.
    writeFile(folder.file("bad.dat"), "1\n2\n12a\n");
    struct Case {
        std::string name, line2;
    };
    for (const Case& c : {Case{"missing.dat", "Error: File not found"}, Case{"bad.dat", "Error: line 3: "}}) {
        const ToolRun run = runTool({"--data", folder.file(c.name), "-n", "3"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> message = lines(run.err);
        ASSERT_EQ(message.size(), 3u) << run.err;
        EXPECT_EQ(message[0], "An error has occured reading the data file. ");
        EXPECT_EQ(message[1].rfind(c.line2, 0), 0u) << message[1];
        EXPECT_EQ(message[2], "Check that " + c.name + " is in folder " + folder.path.string());
    }
    // The tool reads only the values its counts need: a fault past them is never read.
    const ToolRun before = runTool({"--data", folder.file("bad.dat"), "-n", "2", "-s", "quick", "-r", "1"});
    // Success with a count of 2 shows that the third line was not even parsed.
    EXPECT_EQ(before.status, 0) << before.err;
}

TEST(SeriesTool, ALinkToTheToolFindsItsFolderAndWorkers) {
    const ScratchFolder folder;
    // The link is alone in a fresh folder, without workers or data. The run can succeed only if
    // the tool follows the link to its real place.
    const std::string link = folder.file("pellmore-series");
    std::filesystem::create_symlink(kToolPath, link);
    // No --data: Pellmore.dat beside the real tool, not beside the link.
    const ToolRun run = runProgram(link, {"-n", "5", "-s", "quick", "-r", "1", "-w", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The header and the one row asked for.
    EXPECT_EQ(lines(run.out, "\r\n").size(), 2u) << run.out;
}

// Reads the PNG header's width and height.
std::pair<uint32_t, uint32_t> pngSize(const std::string& bytes) {
    // A PNG starts with 8 bytes of signature, 4 of chunk length and the type IHDR, then the width
    // at 16 and the height at 20: 24 bytes in all. Anything shorter or different gives 0 by 0,
    // which matches no expected size.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Reads four bytes, highest first: 00 00 04 B0 gives 4 * 256 + 176 = 1200. Without the cast,
    // B0 would be negative where char is signed, and its sign bits would overwrite the bytes
    // already read.
    auto be = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

TEST(SeriesTool, PlotIsAPngOfTheStatedSize) {
    const DataFolder folder;
    struct Case {
        std::vector<std::string> size;
        uint32_t width, height;
    };
    // The first case gives no --plot-size and so tests the default. Both write to the same path,
    // so the second also replaces an existing plot.
    for (const Case& c : {Case{{}, 1200, 800}, Case{{"--plot-size", "640x480"}, 640, 480}}) {
        const std::string png = folder.file("series.png");
        std::vector<std::string> args{"--data",      folder.data, "-n", "10..1000x10", "-s",
                                      "quick,shell", "-r",        "1",  "--plot",      png};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const ToolRun run = runTool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pngSize(readFile(png)), std::make_pair(c.width, c.height));
    }
}

TEST(SeriesTool, AnUnwritablePlotPathFailsBeforeTimingAndLeavesNoFile) {
    const DataFolder folder;
    // The folder bears the name of the plot, so its parent is writable and only the target itself
    // stands in the way.
    std::filesystem::create_directory(folder.path / "taken.png");
    struct Case {
        std::string path, why;
    };
    for (const Case& c : {Case{folder.file("no-such-folder/plot.png"), "No such file or directory"},
                          Case{folder.file("taken.png"), "it is a folder"}}) {
        const ToolRun run = runTool({"--data", folder.data, "-n", "10", "--plot", c.path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "") << "nothing was timed";
        // The whole of stderr is compared: one line, with no progress or warning before it.
        EXPECT_EQ(run.err, "pellmore-series: cannot write the plot to '" + c.path + "': " + c.why + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path / "no-such-folder"));
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        left.insert(entry.path().filename().string());
    // Only the folder made above and the data file may remain, so a temporary file left behind by
    // either attempt would show up here by name.
    EXPECT_EQ(left, (std::set<std::string>{"taken.png", "values.dat"})) << "no scratch file stays";
}

TEST(SeriesTool, RowsAlreadyPrintedSurviveAnInterrupt) {
    // The larger size needs 100000 values, more than the default file holds.
    const DataFolder folder(100000);
    // A pipe and not a file, so that the test can wait for the first row and interrupt the tool
    // while the next one is being measured.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The second group's one run takes a minute or more.
    const pid_t pid = spawnProgram(kToolPath,
                                   {"--data", folder.data, "-n", "10,100000", "-s", "bubble", "-o", "descending", "-b",
                                    "none", "-r", "1", "-w", "0"},
                                   actions);
    ASSERT_GT(pid, 0);
    // The test's own write end is closed right after this. As long as it stayed open, read() would
    // not report the end of the output if the tool stopped early, and the loop below would hang.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    std::string got;
    char chunk[4096];
    // Waits for the header and one whole row. lines() counts an unfinished last piece too, so the
    // text must also end in a line break. The count is tested first, and two lines are at least 3
    // characters, so size() - 2 cannot wrap around.
    while (lines(got, "\r\n").size() < 2 || got.substr(got.size() - 2) != "\r\n") {
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        // End of output or an error leaves the loop, and the checks at the end then report what is
        // missing.
        if (n <= 0)
            break;
        got.append(chunk, static_cast<size_t>(n));
    }
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    // The tool has to die of the signal itself, as a shell expects, and not exit with a status of
    // its own. Descending input of 100000 values costs bubble sort 100000 * 99999 / 2, about 5
    // billion compares, which is why it is still busy.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "still measuring when interrupted";
    const std::vector<std::string> records = lines(got, "\r\n");
    ASSERT_EQ(records.size(), 2u) << got;
    EXPECT_EQ(records[1].rfind("none,Pellmore,bubble,descending,10,1,", 0), 0u) << records[1];
}

// A stand-in worker beside a copy of the tool, answering as a broken build would.
TEST(SeriesTool, AWorkerThatFailsEndsTheSeriesLoudly) {
    const DataFolder folder;
    const std::string tool = folder.file("pellmore-series");
    // The tool looks for its workers in its own folder, so the copy finds the script written below
    // and not the real worker.
    std::filesystem::copy_file(kToolPath, tool);
    const std::string worker = folder.file("pellmore-series-worker-PellmoreFAST");
    // outLines: the CSV header once the workers have started, and no row.
    // A worker that starts well, with the 10 values the tool read for N = 10,
    // is first asked what it is.
    const std::string kAbout = "echo ready 10; read line; printf 'ok 2e-08 3e-08 -O2\\t-O2\\t-O2\\n'; ";
    struct Case {
        std::string script, err;
        size_t outLines;
        std::vector<std::string> more = {};  // arguments beyond the common ones
    };
    // Cases that start with kAbout fail at the first request, after the header is out. The last
    // three fail earlier, with a bad answer, a different count of values or a load error, and
    // print nothing. In the signal case $$ is the shell's own process, so the worker kills itself.
    const Case cases[] = {
        {kAbout + "read line; echo 'error the values were not in ascending order after quick'",
         "pellmore-series: fast quick random N = 10: the values were not in ascending order after quick\n", 1},
        {kAbout + "read line; echo 'error boom'",
         "pellmore-series: fast quick unchecked random N = 10: boom\n",
         1,
         {"--variant", "unchecked"}},
        {kAbout +
             "read line; echo 'error quick lost or changed values: the sorted values are not the ones it was given'",
         "pellmore-series: fast quick random N = 10: quick lost or changed values: the sorted values are not the ones "
         "it was given\n",
         1},
        {kAbout + "read line; kill -SEGV $$",
         "pellmore-series: the worker of the fast build ended unexpectedly, killed by signal 11 (Segmentation "
         "fault)\n",
         1},
        {"echo ready 10; read line; echo 'ok soon'",
         "pellmore-series: the worker of the fast build answered 'ok soon' when asked what it is\n", 0},
        {"echo ready 9", "the data file changed while the workers started: 10 values, then 9", 0},
        {"echo 'load-error File not found'", "An error has occured reading the data file. \nError: File not found\n",
         0},
    };
    for (const Case& c : cases) {
        writeFile(worker, "#!/bin/sh\n" + c.script + "\n");
        // A newly written file is not executable, and the tool could not start it. Later rounds
        // overwrite the same file with the next script.
        std::filesystem::permissions(worker, std::filesystem::perms::owner_all);
        std::vector<std::string> args{"--data", folder.data, "-n", "10", "-s", "quick", "-w", "0"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ToolRun run = runProgram(tool, args);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.script << "\n" << run.err;
        EXPECT_EQ(lines(run.out, "\r\n").size(), c.outLines) << "no row, at most the header: " << run.out;
    }
    // With the script gone, starting the worker fails outright, and the message must give the path
    // that was tried and the system's reason.
    std::filesystem::remove(worker);
    const ToolRun missing = runProgram(tool, {"--data", folder.data, "-n", "10"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot start the worker of the fast build (" + worker + "): No such file or directory"),
              std::string::npos)
        << missing.err;
}

}  // namespace
}  // namespace pellmore::series::test
