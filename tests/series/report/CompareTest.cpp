// SPDX-License-Identifier: MIT
// --compare: reading saved runs back, and the verdict on each row's change
// between two runs of known distributions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "series/Error.h"
#include "series/Intervals.h"
#include "series/Names.h"
#include "series/Statistics.h"
#include "series/report/Compare.h"
#include "series/report/SavedRun.h"

namespace pellmore::series {
namespace {

// One row of count samples drawn (seeded) evenly within ±spread around
// centre, as a saved run holds it, on the same data and a machine whose
// reference workload takes reference seconds at every round.
SavedRun runOf(double centre, int count, uint64_t seed, double spread = 0.05, double reference = 5e-4) {
    // The draws follow from the seed alone, so two calls with the same arguments give identical
    // runs, and another seed gives other samples of the same distribution. The tests below use
    // both: equal seeds where a ratio must come out exact, different ones where it must be
    // estimated.
    SplitMix64 generator(seed);
    std::vector<double> samples;
    // The factor runs from 1 - spread up to just under 1 + spread in a thousand steps. With centre
    // 1e-3 and spread 0.05, a draw of 0 gives 0.95e-3 and a draw of 500 gives 1e-3 itself.
    for (int i = 0; i < count; ++i)
        samples.push_back(centre * (1 - spread + 2 * spread * static_cast<double>(generator.below(1000)) / 1000));
    SavedRun run;
    // Meta values are raw JSON text, so strings keep their quotes and numbers have none. A test
    // that replaces a value must write it in the same form.
    run.meta = {{"data.fingerprint", "\"0123456789abcdef\""},
                {"data.path", "\"/usr/lib/pellmore/Pellmore.dat\""},
                {"data.values", "1000000"}};
    // There is one reference timing per sample, matched by index. usualReference is not set here;
    // a test that wants a row at the usual speed sets it afterwards.
    run.rows.push_back({{kFastBuild, kQuickSort, kRandomOrder, 1000, kCheckedVariant},
                        samples,
                        median(samples),
                        std::vector<double>(static_cast<size_t>(count), reference)});
    return run;
}

// The old run is centred on 1e-3 in every case, so newMedian over 1e-3 is the true ratio the
// comparison should find: 1.2e-3 stands for 1.2. Both runs get the same number of samples and the
// same spread.
struct VerdictCase {
    const char* what;
    double newMedian;
    int samples;
    double spread;
    Verdict verdict;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// VerdictCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.what; }

class CompareVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(CompareVerdict, FollowsTheChangeOfTheDistribution) {
    const VerdictCase& c = GetParam();
    // The seeds differ, so even the case with equal centres compares two different sets of samples
    // and its ratio is near 1 rather than exactly 1.
    const RunComparison comparison =
        compareRuns(runOf(1e-3, c.samples, 1, c.spread), runOf(c.newMedian, c.samples, 2, c.spread));
    // This has to be an ASSERT, as the next line indexes the first change.
    ASSERT_EQ(comparison.changes.size(), 1u);
    const RowChange& change = comparison.changes[0];
    EXPECT_EQ(change.verdict, c.verdict) << c.what << ": ratio " << change.ratio;
    // With too few samples the verdict is all that is checked; whether an interval is given is
    // left open.
    if (c.verdict != Verdict::TooFewSamples) {
        ASSERT_TRUE(change.ci95);
        // The interval has to reach within 0.02 of the true ratio, not hold it, since a 95 %
        // interval may miss the truth for some draws. For a true ratio of 1.2, low must be under
        // 1.22 and high above 1.18.
        EXPECT_LT(change.ci95->low, c.newMedian / 1e-3 + 0.02);
        EXPECT_GT(change.ci95->high, c.newMedian / 1e-3 - 0.02);
    }
}

// A verdict of faster or slower needs three things at once: enough samples, an interval clear of 1
// and a change that is large enough. At 20 % and spread 0.05 the two runs do not even overlap
// (0.95e-3 to 1.05e-3 against 1.14e-3 to 1.26e-3), so in the five-sample case only the count of
// samples holds the verdict back.
INSTANTIATE_TEST_SUITE_P(FakeRuns, CompareVerdict,
                         testing::Values(VerdictCase{"same", 1e-3, 20, 0.05, Verdict::NoChange},
                                         VerdictCase{"20 % slower", 1.2e-3, 20, 0.05, Verdict::Slower},
                                         VerdictCase{"20 % faster", 0.8e-3, 20, 0.05, Verdict::Faster},
                                         // Sure, but smaller than a day's drift.
                                         VerdictCase{"1 % slower", 1.01e-3, 50, 0.002, Verdict::NoChange},
                                         VerdictCase{"1 % faster", 0.99e-3, 50, 0.002, Verdict::NoChange},
                                         // Large, but the interval holds 1.
                                         VerdictCase{"10 % slower, unsure", 1.1e-3, 10, 0.5, Verdict::NoChange},
                                         VerdictCase{"10 % faster, unsure", 0.9e-3, 10, 0.5, Verdict::NoChange},
                                         VerdictCase{"20 % slower, five samples", 1.2e-3, 5, 0.05,
                                                     Verdict::TooFewSamples}));

TEST(Compare, NoVerdictsWhenTheMachinesOrTheDataDiffer) {
    // The old run is always 1e-3 s with a reference of 5e-4 s, so each case sets two ratios: the
    // row's and the machine's. For "faster beyond the machine" they are 0.77 and 0.96, and 0.77 /
    // 0.96 leaves about 0.80 for the code. For "machine 4 % faster" both are 0.96, which leaves 1.
    const struct {
        const char* what;
        double newCentre, newReference;
        std::string newFingerprint;  // empty: not recorded
        Verdict verdict;
        const char* why;  // in the report; empty when verdicts stand
    } cases[] = {
        // The whole machine ran 25 % faster: identical code looks 20 % faster.
        {"machine 25 % faster", 0.8e-3, 4e-4, "\"0123456789abcdef\"", Verdict::NotComparable,
         "No row is called faster or slower: the machine ran 25.0 % faster in the new run (its reference workload "
         "500 µs → 400 µs), beyond the ±5 % a run's own timings of it spread.\n"},
        // 4 % faster, within the bound: the row's 4 % is the machine's, no change.
        {"machine 4 % faster", 0.96e-3, 4.8e-4, "\"0123456789abcdef\"", Verdict::NoChange, ""},
        // ...and a row 20 % faster beyond the machine's 4 % still is.
        {"faster beyond the machine", 0.77e-3, 4.8e-4, "\"0123456789abcdef\"", Verdict::Faster, ""},
        {"other data", 0.5e-3, 5e-4, "\"fedcba9876543210\"", Verdict::NotComparable,
         "the runs sorted different data, 1000000 values of /usr/lib/pellmore/Pellmore.dat (fingerprint "
         "0123456789abcdef), then 1000000 values of /usr/lib/pellmore/Pellmore.dat (fingerprint fedcba9876543210)"},
        {"data not recorded", 0.5e-3, 5e-4, "", Verdict::NotComparable,
         "the new run does not record the data it sorted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SavedRun now = runOf(c.newCentre, 20, 2, 0.05, c.newReference);
        // A run that did not record its data lacks the key altogether, so the key is removed
        // rather than set to an empty value.
        if (c.newFingerprint.empty())
            now.meta.erase("data.fingerprint");
        else
            now.meta["data.fingerprint"] = c.newFingerprint;
        const RunComparison comparison = compareRuns(runOf(1e-3, 20, 1), now);
        ASSERT_EQ(comparison.changes.size(), 1u);
        EXPECT_EQ(comparison.changes[0].verdict, c.verdict) << "ratio " << comparison.changes[0].ratio;
        const std::string text = comparisonText(comparison, "old.json", "new.json");
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        // An empty why is found in any text, so the search above proves nothing for cases whose
        // verdicts stand. For those the report must not contain the sentence that withholds
        // verdicts.
        if (!*c.why) {
            EXPECT_EQ(text.find("No row is called"), std::string::npos) << text;
        }
    }
    // A run saved before the machine's speed was recorded gives no verdicts.
    SavedRun older = runOf(1e-3, 20, 1);
    // One run without reference timings is enough to withhold verdicts. The new run is twice as
    // slow, a change that would otherwise be far beyond doubt.
    older.rows[0].reference.clear();
    const RunComparison c = compareRuns(older, runOf(2e-3, 20, 2));
    EXPECT_EQ(c.changes.at(0).verdict, Verdict::NotComparable);
    // noVerdicts holds the reason alone, without the sentence the report puts around it.
    EXPECT_EQ(c.noVerdicts, "the old run does not record the machine's speed (its reference timings)");
}

TEST(Compare, RowsAtTheUsualSpeedCompareTheirRoundsOverTheirReferenceTimings) {
    // The new run's machine ran 4 % slower in every other round, which moved
    // its routine and its reference workload alike.
    const auto slowedRounds = [](SavedRun run, double codeFactor) {
        // The run was passed by value, so the changes stay in this copy and the caller's run is
        // untouched.
        SavedRow& row = run.rows.at(0);
        // Sample and reference of a round grow by the same 1.04, so their quotient does not move.
        // Scaling only one of them would look like a change in the code.
        for (size_t i = 0; i < row.samples.size(); i += 2) {
            row.samples[i] *= 1.04;
            row.reference[i] *= 1.04;
        }
        // The code's own factor touches the samples alone, so it survives the division by the
        // reference timings. row.median is left as runOf set it; the check of the mixed pair below
        // takes its medians from the samples.
        for (double& s : row.samples)
            s *= codeFactor;
        // This is 2 % above the old run's 5e-4, so a comparison that let the usual timings into
        // the ratio would give about 1.02 instead of 1.
        row.usualReference = 5.1e-4;
        return run;
    };
    SavedRun old = runOf(1e-3, 20, 1);
    old.rows[0].usualReference = 5e-4;
    // Both runs come from seed 1, so their draws are identical and everything but rounding must
    // cancel. That is why the tolerance can be as tight as 1e-12.
    const RunComparison same = compareRuns(old, slowedRounds(runOf(1e-3, 20, 1), 1));
    EXPECT_NEAR(same.changes.at(0).ratio, 1, 1e-12) << "the machine's 4 % and the usual timings' 2 % are no change";
    EXPECT_EQ(same.changes[0].verdict, Verdict::NoChange);

    // Against a run saved without it, the times as timed, over the machine's ratio.
    const SavedRun unscaled = runOf(1e-3, 20, 1), pinned = slowedRounds(runOf(1e-3, 20, 1), 1);
    // Only the new run has a usual reference here, so the rounds cannot be compared quotient to
    // quotient. The expected ratio is the new median over the old one, divided by the machineRatio
    // that the comparison itself reports.
    const RunComparison mixed = compareRuns(unscaled, pinned);
    EXPECT_NEAR(mixed.changes.at(0).ratio,
                median(pinned.rows[0].samples) / median(unscaled.rows[0].samples) / mixed.machineRatio, 1e-12);

    // Seed 2 makes the new samples independent of the old ones, so the ratio is only estimated.
    // The interval must hold 1.1 itself, with none of the slack the verdict cases allow.
    const RunComparison slower = compareRuns(old, slowedRounds(runOf(1e-3, 20, 2), 1.1));
    const RowChange& change = slower.changes.at(0);
    EXPECT_EQ(change.verdict, Verdict::Slower);
    ASSERT_TRUE(change.ci95);
    EXPECT_TRUE(change.ci95->low <= 1.1 && 1.1 <= change.ci95->high) << change.ci95->low << " " << change.ci95->high;
}

TEST(Compare, NamesTheMetaThatDiffersAndTheRowsInOneRunAlone) {
    SavedRun old = runOf(1e-3, 10, 1), now = runOf(1e-3, 10, 2);
    // Assigning a whole map drops the data entries runOf wrote, so only the keys given here can
    // show up as differences.
    old.meta = {{"version", "\"1.00\""},
                {"cpu.model_name", "\"AMD EPYC 7B13\""},
                {"builds.fast.flags", "\"-O2\""},
                {"builds.small.flags", "\"-Os\""},
                {"load_average_start", "[0.5,0.4,0.3]"}};
    now.meta = {{"version", "\"1.00\""},
                {"cpu.model_name", "\"AMD EPYC 9B14\""},
                {"builds.fast.flags", "\"-O3\""},
                {"load_average_start", "[2.5,2.4,2.3]"}};
    // This build appears in the old run alone, so the row has no partner.
    old.rows.push_back({{kSmallBuild, kBubbleSort, kRandomOrder, 10, kCheckedVariant}, {1, 1, 1}, 1, {}});
    // This key differs from the row both runs share only in its variant, which shows that the
    // variant takes part in pairing.
    now.rows.push_back({{kFastBuild, kQuickSort, kRandomOrder, 1000, kUncheckedVariant}, {1, 1, 1}, 1, {}});

    const RunComparison c = compareRuns(old, now);
    // The whole list is compared, so it also shows what is left out: the equal version,
    // builds.small.flags, which only the old run has, and the load average, although its values
    // differ. The entries stand in the order of their keys.
    const std::vector<std::string> expected{"builds.fast.flags: \"-O2\" → \"-O3\"",
                                            "cpu.model_name: \"AMD EPYC 7B13\" → \"AMD EPYC 9B14\""};
    EXPECT_EQ(c.metaDifferences, expected);
    ASSERT_EQ(c.onlyOld.size(), 1u);
    EXPECT_EQ(c.onlyOld[0].build, kSmallBuild);
    ASSERT_EQ(c.onlyNew.size(), 1u);
    EXPECT_EQ(c.onlyNew[0].variant, kUncheckedVariant);

    // The report prints counts with a comma between thousands and does not name the checked
    // variant.
    const std::string text = comparisonText(c, "old.json", "new.json");
    EXPECT_NE(text.find("Only in old.json:\n  small bubble random N = 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  fast quick random N = 1,000: "), std::string::npos) << text;
}

TEST(SavedRunReading, KeepsTheMetaAndTheRowsSamples) {
    // The input mixes what the reader must pass over with what it must keep: a field it does not
    // need (k), a blank line and a ratio line give no row and no error. The row lines carry no
    // median, so the reader has to work it out.
    const SavedRun run = parseSavedRun(
        "{\"type\":\"meta\",\"version\":\"1.00\",\"cpu\":{\"family\":26,\"model_name\":\"AMD "
        "EPYC\"},\"cpu_pinned\":null}\n"
        "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"std\",\"order\":\"random\",\"n\":7,\"k\":40,"
        "\"samples\":[3e-8,1e-8,2e-8]}\n"
        "\n"
        "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,"
        "\"variant\":\"per-access\",\"samples\":[5e-8]}\n"
        "{\"type\":\"ratio\",\"median\":1.5,\"ci95\":null}\n"
        "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":8,"
        "\"samples\":[2e-8,4e-8,1e-8],\"reference_s\":[2e-4,4e-4,4e-4],\"usual_reference_s\":3e-4}\n",
        "run.json");
    // Nested objects become dotted keys, such as cpu.family, and values stay raw JSON text, null
    // included. The type field is kept like the others.
    const std::map<std::string, std::string> meta{{"type", "\"meta\""},
                                                  {"version", "\"1.00\""},
                                                  {"cpu.family", "26"},
                                                  {"cpu.model_name", "\"AMD EPYC\""},
                                                  {"cpu_pinned", "null"}};
    EXPECT_EQ(run.meta, meta);
    ASSERT_EQ(run.rows.size(), 3u);
    // A row line without a variant is read as the checked one.
    EXPECT_EQ(run.rows[0].key, (RowKey{kFastBuild, kStdSort, kRandomOrder, 7, kCheckedVariant}));
    // The samples keep the order of the file. Sorting them in place to find the median would part
    // each one from the reference timing at the same index.
    EXPECT_EQ(run.rows[0].samples, (std::vector<double>{3e-8, 1e-8, 2e-8}));
    EXPECT_DOUBLE_EQ(run.rows[0].median, 2e-8);
    EXPECT_EQ(run.rows[1].key.variant, kPerAccessVariant);
    // A row at the usual speed: the median of each sample over its round's
    // reference timing, times the usual one (3e-8, 3e-8, 0.75e-8).
    EXPECT_DOUBLE_EQ(run.rows[2].usualReference, 3e-4);
    // The plain median of these samples would be 2e-8, so 3e-8 shows that the scaling took place
    // before the median was taken.
    EXPECT_DOUBLE_EQ(run.rows[2].median, 3e-8);
}

TEST(SavedRunReading, RefusesWhatNoSaveWrote) {
    const std::string meta = "{\"type\":\"meta\"}\n";
    const struct {
        std::string text, message;
    } cases[] = {
        {"build,sort\nfast,quick\n", "run.json: line 1: not a JSON object"},
        {meta + "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7}\n",
         "run.json: line 2: a row has no samples"},
        {meta + "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,"
                "\"samples\":[1e-3,0]}\n",
         "run.json: line 2: a row's samples are not all positive times in seconds"},
        {meta + "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,"
                "\"samples\":[1e-3,2e-3],\"reference_s\":[4e-4],\"usual_reference_s\":4e-4}\n",
         "run.json: line 2: a row's usual reference timing is not a positive time, or a sample lacks its reference "
         "timing"},
        {meta + "{\"type\":\"row\",\"sort\":\"quick\",\"samples\":[1]}\n",
         "run.json: line 2: a row lacks its build, sort, order or n"},
        {meta + "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":2147483648,"
                "\"samples\":[1e-3]}\n",
         "run.json: line 2: a row's n of 2147483648 is more than any count"},
        {meta + "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,"
                "\"samples\":[1.7e-5,1e308]}\n",
         "run.json: line 2: a row's sample of 1e+308 s is no timing"},
        {meta +
             "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,"
             "\"samples\":[" +
             [] {
                 std::string many = "1e-6";
                 // The string starts with one sample and the loop adds kMostSavedSamples more,
                 // which makes one too many. The message above spells out 10001 and 10000, so a
                 // change of the constant needs a change there too.
                 for (size_t i = 1; i <= kMostSavedSamples; ++i)
                     many += ",1e-6";
                 return many;
             }() +
             "]}\n",
         "run.json: line 2: a row of 10001 samples, more than the 10000 --compare reads"},
        // A bad line that is not the last is no cut: the file is refused whole.
        {meta + "{\"type\":\"row\",\"build\":\n" + meta, "run.json: line 2: not a JSON object"},
        {"{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,\"samples\":[1]}\n",
         "run.json: no meta line; is it a run saved by --save?"},
    };
    for (const auto& c : cases) {
        try {
            parseSavedRun(c.text, "run.json");
            // This is reached only when the parser accepts the text. An exception of another type
            // is not caught here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SeriesError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// A run cut short is compared all the same, with a word on how it ended; of
// its lines only a last one cut mid-way is skipped.
TEST(SavedRunReading, WarnsOfARunCutShort) {
    const std::string meta = "{\"type\":\"meta\"}\n",
                      row =
                          "{\"type\":\"row\",\"build\":\"fast\",\"sort\":\"quick\",\"order\":\"random\","
                          "\"n\":7,\"samples\":[1e-6]}\n";
    // The warnings are compared as a whole and in order: the skipped line comes before the missing
    // end line. The 30 characters of the cut row stop before its closing brace, so it cannot be
    // read as JSON. The reason of a failed run comes from the file, so its escape character must
    // appear as \x1b in the warning.
    const struct {
        std::string text;
        size_t rows;
        std::vector<std::string> warnings;
    } cases[] = {
        {meta + row + "{\"type\":\"end\",\"status\":\"completed\"}\n", 1, {}},
        {meta + row + "{\"type\":\"end\"}\n", 1, {}},  // as a save wrote it before the end said how
        {meta + row, 1, {"run.json: no end line, so the run was cut short; its rows are compared"}},
        {meta + row + row.substr(0, 30),
         1,
         {"run.json: line 3: cut short mid-way, so it is skipped",
          "run.json: no end line, so the run was cut short; its rows are compared"}},
        {meta + row + "{\"type\":\"end\",\"status\":\"interrupted\",\"signal\":\"SIGHUP\"}\n",
         1,
         {"run.json: the run was interrupted by SIGHUP; its rows are compared"}},
        {meta + "{\"type\":\"end\",\"status\":\"failed\",\"reason\":\"a worker died\\u001b[2J\"}\n",
         0,
         {"run.json: the run failed (a worker died\\x1b[2J); its rows are compared"}},
    };
    for (const auto& c : cases) {
        const SavedRun run = parseSavedRun(c.text, "run.json");
        EXPECT_EQ(run.rows.size(), c.rows) << c.text;
        EXPECT_EQ(run.warnings, c.warnings) << c.text;
    }
}

// A name this version does not know (a newer version's sort or order,
// another run's extra worker) keeps its row: it pairs with the same name
// in the other run and prints as the file spells it.
TEST(SavedRunReading, ComparesRowsOfNamesThisVersionDoesNotKnow) {
    const auto rowLine = [](const std::string& build, const std::string& sort, const std::string& order) {
        return "{\"type\":\"row\",\"build\":\"" + build + "\",\"sort\":\"" + sort + "\",\"order\":\"" + order +
               "\",\"n\":7,\"samples\":[1e-6]}\n";
    };
    const std::string meta = "{\"type\":\"meta\"}\n", end = "{\"type\":\"end\"}\n";
    // The std row is third in the old run and second in the new one, so pairing has to go by key
    // and not by position. The two zigzag rows share the unknown order but differ in sort, so each
    // must end up in its own run's list.
    const SavedRun old = parseSavedRun(meta + rowLine("o3", "merge", "random") + rowLine("fast", "quick", "zigzag") +
                                           rowLine("fast", "std", "random") + end,
                                       "old.json");
    const SavedRun now = parseSavedRun(meta + rowLine("o3", "merge", "random") + rowLine("fast", "std", "random") +
                                           rowLine("fast", "merge", "zigzag") + end,
                                       "new.json");
    const RunComparison comparison = compareRuns(old, now);
    ASSERT_EQ(comparison.changes.size(), 2u);
    // The two runs were parsed separately, so an unknown name must give an equal key each time it
    // is read, or the rows would not pair.
    EXPECT_EQ(comparison.changes[0].key, old.rows[0].key);
    const std::string text = comparisonText(comparison, "old.json", "new.json");
    // The times are listed even though neither run records its data or reference timings. The line
    // break and indent in the search tie the match to the start of a report line.
    EXPECT_NE(text.find("\n  o3 merge random N = 7: 1 µs → 1 µs"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  fast std random N = 7: "), std::string::npos) << text;
    EXPECT_NE(text.find("Only in old.json:\n  fast quick zigzag N = 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Only in new.json:\n  fast merge zigzag N = 7\n"), std::string::npos) << text;
}

// Names from a file reach the terminal as text, never as its commands.
TEST(SavedRunReading, ShowsNamesFromTheFileAsText) {
    const SavedRun run = parseSavedRun(
        "{\"type\":\"meta\",\"\\u001b]0;x\\u0007\":1}\n"
        "{\"type\":\"row\",\"build\":\"fa\\u001b[31mst\\nx\",\"sort\":\"quick\",\"order\":\"random\",\"n\":7,"
        "\"samples\":[1e-6]}\n",
        "run.json");
    ASSERT_EQ(run.rows.size(), 1u);
    // The escape character and the line break become visible text, while the printable characters
    // around them stay as they are. The last x is the letter that follows the line break in the
    // file.
    EXPECT_EQ(savedName(KeyPart::Build, run.rows[0].key.build), "fa\\x1b[31mst\\x0ax");
    // Meta names are escaped when they are read, so the map holds the visible form and a lookup
    // must use it.
    EXPECT_EQ(run.meta.count("\\x1b]0;x\\x07"), 1u);
}

}  // namespace
}  // namespace pellmore::series
