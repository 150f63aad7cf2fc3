// SPDX-License-Identifier: MIT
// The record of the machine's recent speed: which runs count, the usual
// reference timing, the scaling of a row's seconds and the file itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ToolProcess.h"
#include "series/MachineRecord.h"

namespace pellmore::series {
namespace {

// The clock is passed in as a number, so the hour is tested without waiting. The result runs from
// oldest to newest, which is why front and back can be checked.
TEST(SeriesMachineRecord, TheRecentRunsAreTheLastHoursOfThatMachineAlone) {
    const std::string here = "AMD EPYC 26/2/1 on CPU 13", there = "AMD EPYC 26/2/1 on CPU 12";
    // At the time asked about, the first entry is over 4000 seconds old, outside the hour. The
    // second is recent enough but was timed on another CPU.
    std::vector<MachineRecordEntry> entries{{1000, 9e-4, here}, {5000, 4e-4, there}};
    const int runs = static_cast<int>(kRecordRuns) + 10;
    // Each timing encodes its place: the first ten of these runs must fall off, so the oldest one
    // kept has i = 10 and reads 1e-6 * 11.
    for (int i = 0; i < runs; ++i)
        entries.push_back({5000 + i, 1e-6 * (i + 1), here});
    entries.push_back({9000, 7e-4, here});  // after now: a clock set back
    const std::vector<double> recent = recentReferences(entries, here, 5000 + runs);
    ASSERT_EQ(recent.size(), kRecordRuns) << "the latest ones, none older than an hour";
    EXPECT_DOUBLE_EQ(recent.front(), 1e-6 * 11);
    EXPECT_DOUBLE_EQ(recent.back(), 1e-6 * runs);
    EXPECT_TRUE(recentReferences(entries, "another machine", 5000 + runs).empty());
}

TEST(SeriesMachineRecord, TheUsualTimingCountsThisRunAsOneOfThem) {
    EXPECT_DOUBLE_EQ(usualReference({}, 4.4e-4), 4.4e-4) << "with no record, the run's own";
    // The usual timing is the median with this run included: of 4, 4.1, 4.2, 4.3 and 9 the middle
    // is 4.2, where a mean would give 5.12.
    EXPECT_DOUBLE_EQ(usualReference({4e-4, 4.1e-4, 4.2e-4, 4.3e-4}, 9e-4), 4.2e-4) << "one slow run moves it little";
    // Zero means no timing was taken. It must come back as zero, which atUsualSpeed then takes as
    // a sign to leave the seconds alone.
    EXPECT_DOUBLE_EQ(usualReference({4e-4}, 0), 0) << "a run that timed no reference is not scaled";
}

// A round's seconds are multiplied by the usual timing over its own: 2.2e-3 * 4e-4 / 4.4e-4 =
// 2e-3. The vectors are compared exactly, so even a change in the order of the arithmetic can fail
// this through rounding.
TEST(SeriesMachineRecord, EachRoundIsScaledByItsOwnReferenceTiming) {
    // The machine ran 10 % slow in the second round: scaled, both rounds
    // give the same time.
    EXPECT_EQ(atUsualSpeed({2e-3, 2.2e-3}, {4e-4, 4.4e-4}, 4e-4), (std::vector<double>{2e-3, 2e-3}));
    const std::vector<double> seconds{1, 2, 3};
    // Dividing by the zero would make the second round infinite.
    EXPECT_EQ(atUsualSpeed(seconds, {4e-4, 0, 4e-4}, 4e-4), seconds) << "a round without a timing";
    EXPECT_EQ(atUsualSpeed(seconds, {}, 4e-4), seconds) << "a saved run without timings";
    EXPECT_EQ(atUsualSpeed(seconds, {1, 1, 1}, 0), seconds) << "no usual speed";
}

TEST(SeriesMachineRecord, TheFileKeepsItsLinesAndSkipsWhatDoesNotRead) {
    const test::ScratchFolder folder;
    // Neither cache nor pellmore exists yet: the first add has to create both folders.
    const std::filesystem::path path = folder.path / "cache" / "pellmore" / "machine-speed";
    EXPECT_TRUE(readMachineRecord(path).empty()) << "no record yet";
    const MachineRecordEntry first{1767312000, 4.401e-4, "AMD EPYC 26/2/1 on CPU 13"};
    addToMachineRecord(path, first);
    // None of these lines may count as a run: one has no fields, one a negative timing, one only
    // empty fields and one no machine.
    test::writeFile(path, test::readFile(path) + "garbage\n12\t-1\tx\n\t\t\n1\t2e-4\t\n");
    const MachineRecordEntry second{1767312060, 4.5e-4, first.machine};
    addToMachineRecord(path, second);
    EXPECT_EQ(readMachineRecord(path), (std::vector<MachineRecordEntry>{first, second}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1)
        << "nothing left beside the record";

    // With the two entries already there this makes 512 valid ones, enough to pass the limit of
    // 500.
    for (int i = 0; i < 510; ++i)
        addToMachineRecord(path, {second.unixSeconds + i, 4e-4, first.machine});
    EXPECT_EQ(readMachineRecord(path).size(), 500u) << "kept to the latest runs";

    test::writeFile(folder.file("a-file"), "");
    addToMachineRecord(folder.path / "a-file" / "machine-speed", first);  // cannot be made: no error
    EXPECT_TRUE(readMachineRecord(folder.path / "a-file" / "machine-speed").empty());
}

TEST(SeriesMachineRecord, TheRecordLivesInTheUsersCache) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // The text is copied because setenv may invalidate what getenv returned. The pointer itself is
    // later only tested for null, to tell an unset variable from an empty one.
    const std::string saved = cache ? cache : "";
    ::setenv("XDG_CACHE_HOME", "/var/cache/someone", 1);
    EXPECT_EQ(machineRecordPath(), "/var/cache/someone/pellmore/machine-speed");
    ::setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(machineRecordPath().filename(), "machine-speed");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the ignored value.
    EXPECT_NE(machineRecordPath().string().rfind("relative", 0), 0u);
    if (cache)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace pellmore::series
