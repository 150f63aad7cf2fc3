// SPDX-License-Identifier: MIT
// The command line: what each good one asks for, and why each bad one is
// refused.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "series/Names.h"
#include "series/cli/Options.h"

namespace pellmore::series {
namespace {

// Keeps only what was written for each count, in order, so a caller can compare the given texts
// without also stating the value read from each.
std::vector<std::string> textsOf(const std::vector<run::GivenCount>& counts) {
    std::vector<std::string> texts;
    for (const run::GivenCount& count : counts)
        texts.push_back(count.text);
    return texts;
}

// Splits at each single space and knows no quoting. Two spaces in a row give an empty argument
// between them, a space at the very end gives none, and an empty line gives no arguments. A tab
// stays inside its argument. An argument that holds a space has to be passed to parseOptions as a
// list instead.
std::vector<std::string> argsOf(const std::string& line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size()) {
        const size_t next = line.find(' ', i);
        // For "-n 5" the first space is at 2, which gives "-n". From 3 on there is no further
        // space, so the npos length takes the rest, "5".
        args.push_back(line.substr(i, next == std::string::npos ? std::string::npos : next - i));
        if (next == std::string::npos)
            break;
        i = next + 1;
    }
    return args;
}

TEST(SeriesOptions, DefaultsFillWhatIsNotGiven) {
    const ParsedOptions p = parseOptions({"--count", "1000"});
    // The error is asserted first here and in the other tests, so that a refused line stops the
    // test with its message and not with a row of mismatched options.
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.plan.sorts, (std::vector<int>{0, 1, 2, 3, 4}));  // all five, not std
    EXPECT_EQ(p.options.plan.orders, (std::vector<int>{0}));
    EXPECT_EQ(p.options.plan.builds, (std::vector<int>{kFastBuild}));
    EXPECT_EQ(p.options.plan.variants, (std::vector<int>{kCheckedVariant}));
    EXPECT_EQ(p.options.plan.repeat, 10);
    EXPECT_FALSE(p.options.plan.repeatAuto);
    EXPECT_FALSE(p.options.cpu);
    EXPECT_EQ(p.options.plan.warmup, 1);
    EXPECT_FALSE(p.options.plan.counting);
    EXPECT_FALSE(p.options.format);
    EXPECT_FALSE(p.options.dataFile);
}

// One accepted line and the lists it must give. Sorts, orders and builds are index numbers: quick
// is 4 and shell is 3, the places these have in the sort names, counted from 0. Counts are
// compared as text.
struct Good {
    const char* line;
    std::vector<int> sorts, orders, builds;
    std::vector<std::string> counts;
};

// Sorts, orders and builds come out in index order with each index once, and a repeated option
// adds to the earlier ones: "quick,shell" gives 3, 4, and "--sort=all --sort std" gives 0 to 5.
// Counts keep the order given, so "10..40x2,7" ends in 7. For orders, "all" means only 0, 1 and 2;
// the others must be named, as in "nearly-sorted,equal,all", which gives 0, 1, 2, 3, 7.
TEST(SeriesOptions, GoodCommandLines) {
    const Good cases[] = {
        {"--sort quick,shell -n 5", {3, 4}, {0}, {1}, {"5"}},
        {"--sort=all --sort std -n5", {0, 1, 2, 3, 4, 5}, {0}, {1}, {"5"}},
        {"-s bubble -o all -b all -n 1,2", {1}, {0, 1, 2}, {0, 1, 2}, {"1", "2"}},
        {"--ord descending --build none,small --count 1000..100000x10",
         {0, 1, 2, 3, 4},
         {2},
         {0, 2},
         {"1000", "10000", "100000"}},
        {"-n 10..40x2,7 -s quick -s quick", {4}, {0}, {1}, {"10", "20", "40", "7"}},
        {"-n 0 -n -5 -n +3", {0, 1, 2, 3, 4}, {0}, {1}, {"0", "-5", "+3"}},  // refused later, by the count rule
        {"-cn 5 --", {0, 1, 2, 3, 4}, {0}, {1}, {"5"}},
        {"-o nearly-sorted,equal,all -n 5", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 7}, {1}, {"5"}},
        {"-o few-unique,organ-pipe,sawtooth -n 5", {0, 1, 2, 3, 4}, {4, 5, 6}, {1}, {"5"}},
    };
    for (const Good& c : cases) {
        const ParsedOptions p = parseOptions(argsOf(c.line));
        // The assert leaves the whole test at the first refused line, so later rows are not tried.
        // The expectations below it let the loop go on.
        ASSERT_EQ(p.error, "") << c.line;
        EXPECT_EQ(p.options.plan.sorts, c.sorts) << c.line;
        EXPECT_EQ(p.options.plan.orders, c.orders) << c.line;
        EXPECT_EQ(p.options.plan.builds, c.builds) << c.line;
        EXPECT_EQ(textsOf(p.options.givenCounts), c.counts) << c.line;
    }
}

// The count box's text rule reads each count once, as the command line
// wrote it: a text it refuses whatever the data names no count, and a
// range's counts are read as their digits, so that they are refused alike.
TEST(SeriesOptions, CountsAreReadOnceByTheTextRule) {
    const Options o = parseOptions(argsOf("-n 00000000005,+0,0012 -n 2000000000..2100000000x1.04")).options;
    // The second member is the value read, or nullopt where the text rule refuses the text: eleven
    // characters are refused although they spell 5, while "0012" reads as 12. The range steps from
    // 2000000000 to 2080000000; the next step, 2163200000, would pass the end, so 2100000000
    // closes it.
    const std::vector<run::GivenCount> expected{{"00000000005", std::nullopt},
                                                {"+0", 0},
                                                {"0012", 12},
                                                {"2000000000", std::nullopt},
                                                {"2080000000", std::nullopt},
                                                {"2100000000", std::nullopt}};
    EXPECT_EQ(o.givenCounts, expected);
}

TEST(SeriesOptions, ValuedOptions) {
    // Mixes the ways to give a value, as the next argument and after "=", with --counts between
    // them, which takes none and must not swallow the -f that follows.
    const ParsedOptions p = parseOptions(argsOf(
        "-n 3 -r 7 --warmup=0 --counts -f json --data x.dat --plot p.png --plot-size 640x480 --max-seconds 2.5"));
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.plan.repeat, 7);
    EXPECT_EQ(p.options.plan.warmup, 0);
    EXPECT_TRUE(p.options.plan.counting);
    EXPECT_EQ(p.options.format, Format::Json);
    EXPECT_EQ(p.options.dataFile, "x.dat");
    EXPECT_EQ(p.options.plotFile, "p.png");
    EXPECT_EQ(p.options.plotWidth, 640);
    EXPECT_EQ(p.options.plotHeight, 480);
    // 2.5 has an exact binary form, so comparing the doubles for equality is sound. The same holds
    // for the 1.5 below.
    EXPECT_EQ(p.options.plan.maxSeconds, 2.5);

    const ParsedOptions a = parseOptions(argsOf("-n 3 --repeat auto --precision 1.5 --cpu 12"));
    ASSERT_EQ(a.error, "");
    EXPECT_TRUE(a.options.plan.repeatAuto);
    EXPECT_EQ(a.options.plan.precision, 1.5);
    EXPECT_EQ(a.options.cpu, 12);
    // Unlike the lists of sorts or builds, a single value is replaced and not added to. As "auto"
    // is a flag apart from the number, a later number has to clear it.
    EXPECT_FALSE(parseOptions(argsOf("-n 3 -r auto -r 4")).options.plan.repeatAuto) << "the last one given counts";

    const Options d = parseOptions(argsOf("-n 3")).options;
    EXPECT_TRUE(d.plan.freshInputs);
    EXPECT_EQ(d.plan.seed, 1u);
    // 0 stands for "each" inside the plan only. On the command line "--processes 0" is refused,
    // and the word "each" is the way to ask for it.
    EXPECT_EQ(d.plan.processes, 0) << "a process for every round";
    // This seed is 2 to the power 64, less 1, the largest an unsigned 64-bit number holds. One
    // more is refused in the table of bad lines.
    const ParsedOptions i = parseOptions(argsOf("-n 3 --inputs fixed --seed 18446744073709551615 --processes 4"));
    ASSERT_EQ(i.error, "");
    EXPECT_FALSE(i.options.plan.freshInputs);
    EXPECT_EQ(i.options.plan.seed, 18446744073709551615u);
    EXPECT_EQ(i.options.plan.processes, 4);
    // Going back to "each" must overwrite the 4 with 0.
    EXPECT_EQ(parseOptions(argsOf("-n 3 --processes 4 --processes each")).options.plan.processes, 0);
    const std::vector<ExtraWorker> workers =
        parseOptions(argsOf("-n 3 --worker o3=/w/x --worker=native=y=z")).options.workers;
    // Asserted, as the lines below index the list, and reading past its end would be undefined.
    ASSERT_EQ(workers.size(), 2u);
    EXPECT_EQ(workers[0].label, "o3");
    EXPECT_EQ(workers[0].path, "/w/x");
    EXPECT_EQ(workers[1].path, "y=z") << "the path is all after the first =";
    // Given as a list because the label holds spaces, at which argsOf would cut it.
    const ParsedOptions f = parseOptions(
        {"-n", "3", "--plot", "Fig.SVG", "--fit-from", "1000", "--fit-to", "100000", "--label", "Lab 3, group B"});
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.options.plotFile, "Fig.SVG") << "an ending in capitals names its format too";
    EXPECT_EQ(f.options.fitFrom, 1000);
    EXPECT_EQ(f.options.fitTo, 100000);
    EXPECT_EQ(f.options.label, "Lab 3, group B");
}

TEST(SeriesOptions, VariantsSaveAndCompare) {
    const ParsedOptions v =
        parseOptions(argsOf("-n 3 --variant per-access,checked --variant=per-access --save run.json"));
    ASSERT_EQ(v.error, "");
    // The variants follow the same rule as the sorts: per-access is named first and twice, yet it
    // comes once and after checked.
    EXPECT_EQ(v.options.plan.variants, (std::vector<int>{kCheckedVariant, kPerAccessVariant}));
    EXPECT_EQ(v.options.saveFile, "run.json");
    EXPECT_EQ(parseOptions(argsOf("-n 3 --variant all")).options.plan.variants,
              (std::vector<int>{kCheckedVariant, kUncheckedVariant, kPerAccessVariant}));

    // Two saved runs, and nothing to run: no count needed.
    const ParsedOptions c = parseOptions(argsOf("--compare old.json new.json"));
    ASSERT_EQ(c.error, "");
    EXPECT_EQ(c.options.compareOld, "old.json");
    EXPECT_EQ(c.options.compareNew, "new.json");
    // The argument without an option is the new run even when it stands before --compare, so the
    // order on the line does not decide which is which.
    EXPECT_EQ(parseOptions(argsOf("old.json --compare=new.json")).options.compareNew, "old.json");
}

// The parse stops at the option, so the unknown "--bogus" after it is never reached and gives no
// error. "--vers" shows that a shortened name works too, as long as it fits one option only.
TEST(SeriesOptions, HelpAndVersionEndTheParse) {
    EXPECT_TRUE(parseOptions({"--help", "--bogus"}).options.help);
    EXPECT_EQ(parseOptions({"--help", "--bogus"}).error, "");
    EXPECT_TRUE(parseOptions({"-V"}).options.version);
    EXPECT_EQ(parseOptions({"-n", "1", "--vers"}).error, "");
}

// A refused line and a part of the message it must give, so a row can name just the telling words
// and leave out the rest.
struct Bad {
    const char* line;
    const char* error;
};

TEST(SeriesOptions, BadCommandLinesSayWhy) {
    // Some rows sit at a limit whose other side is accepted, such as the seed one above the
    // largest. "--p" and "--pr" each begin several option names. In "dir.svg/plot" the ending
    // belongs to the folder and not to the file. "1..100000x1.001" is too long because each whole
    // number up to about 1000 appears, and some 4600 further steps lead on to 100000.
    const Bad cases[] = {
        {"--bogus -n 1", "unrecognized option '--bogus'"},
        {"-x", "invalid option -- 'x'"},
        {"-n", "option '-n' requires an argument"},
        {"--count", "option '--count' requires an argument"},
        {"--counts=yes -n 1", "option '--counts' doesn't allow an argument"},
        {"--p x -n 1", "option '--p' is ambiguous"},
        {"-n 1 extra", "unexpected argument 'extra'"},
        {"-n 12a", "malformed count '12a'"},
        {"-n 1,,2", "malformed count ''"},
        {"-n 1e5", "malformed count '1e5'"},
        {"-n 1..100", "malformed count range '1..100'"},
        {"-n 100..10x2", "empty count range"},
        {"-n 0..10x2", "empty count range"},
        {"-n 1..10x1", "the factor must be above 1"},
        {"-n 1..100000x1.001", "more than 1000 counts"},
        {"-n 1 --sort quik", "unknown sort 'quik' (choose from selection, bubble, insertion, shell, quick, std, all)"},
        {"-n 1 --order sideways", "unknown order 'sideways'"},
        {"-n 1 --build medium", "unknown build 'medium' (choose from none, fast, small, all)"},
        {"-n 1 --variant raw", "unknown variant 'raw' (choose from checked, unchecked, per-access, all)"},
        {"-n 1 --save=", "invalid save '': an empty file name"},
        {"--compare old.json", "--compare takes two saved runs, OLD.json NEW.json"},
        {"--compare a b c", "--compare takes two saved runs, OLD.json NEW.json"},
        {"--compare a b -n 5", "--compare reads two saved runs and runs nothing"},
        {"-n 1 -r 0", "invalid repeat '0'"},
        {"-n 1 -r many", "invalid repeat 'many': a whole number from 1 to 1000000, or auto"},
        {"-n 1 -r automatic", "invalid repeat 'automatic'"},
        {"-n 1 --precision 0", "invalid precision '0'"},
        {"-n 1 --precision 101", "invalid precision '101'"},
        {"-n 1 --precision 2%", "invalid precision '2%'"},
        {"-n 1 --cpu -1", "invalid cpu '-1'"},
        {"-n 1 --cpu 1024", "invalid cpu '1024': a CPU number from 0 to 1023"},
        {"-n 1 -w -1", "invalid warmup '-1'"},
        {"-n 1 --inputs same", "invalid inputs 'same': choose from fresh, fixed"},
        {"-n 1 --seed -1", "invalid seed '-1'"},
        {"-n 1 --seed 18446744073709551616", "invalid seed '18446744073709551616'"},
        {"-n 1 --processes 0", "invalid processes '0'"},
        {"-n 1 --worker mine", "invalid worker 'mine': LABEL=PATH"},
        {"-n 1 --worker =w", "invalid worker '=w'"},
        {"-n 1 --worker fast=w", "invalid worker 'fast=w': the label 'fast' names a build already"},
        {"-n 1 --worker a=w --worker a=v", "invalid worker 'a=v': the label 'a' names a build already"},
        {"-n 1 --worker a,b=w", "invalid worker 'a,b=w': a label of letters"},
        {"-n 1 --pr 2", "option '--pr' is ambiguous"},
        {"-n 1 -f xml", "invalid format 'xml'"},
        {"-n 1 --plot-size 10x10", "invalid plot-size '10x10'"},
        {"-n 1 --max-seconds 0", "invalid max-seconds '0'"},
        {"-n 1 --max-seconds soon", "invalid max-seconds 'soon'"},
        {"-n 1 --data=", "invalid data ''"},
        {"-n 1 --plot x.jpg", "invalid plot 'x.jpg': the name must end in .png, .svg or .pdf"},
        {"-n 1 --plot plot", "invalid plot 'plot'"},
        {"-n 1 --plot dir.svg/plot", "invalid plot 'dir.svg/plot'"},
        {"-n 1 --fit-from 0", "invalid fit-from '0': a count from 1 to 2147483647"},
        {"-n 1 --fit-to 1e3", "invalid fit-to '1e3'"},
        {"-n 1 --label=", "invalid label ''"},
        {"-n 1 --label a\tb", "invalid label 'a\tb': one line of text, without control characters"},
    };
    for (const Bad& c : cases) {
        const ParsedOptions p = parseOptions(argsOf(c.line));
        // A line that is wrongly accepted leaves the error empty, where none of these parts can be
        // found, so the row fails.
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.line << " gave: " << p.error;
    }
}

TEST(SeriesOptions, GeometricRanges) {
    EXPECT_EQ(expandRange("1000..1000000x10").counts, (std::vector<int64_t>{1000, 10000, 100000, 1000000}));
    // After 100000 the next step, 1000000, is past the end, so 999999 itself closes the range.
    EXPECT_EQ(expandRange("1000..999999x10").counts, (std::vector<int64_t>{1000, 10000, 100000, 999999}));
    // The steps are 100, 150, 225 and then 337.5, which is beyond 300, so 300 takes its place.
    EXPECT_EQ(expandRange("100..300x1.5").counts, (std::vector<int64_t>{100, 150, 225, 300}));
    // The steps 1, 1.2 and 1.44 round to 1, then 1.73, 2.07 and 2.49 round to 2, and 2.99 rounds
    // to 3.
    EXPECT_EQ(expandRange("1..3x1.2").counts, (std::vector<int64_t>{1, 2, 3}));  // rounded, no repeats
    EXPECT_EQ(expandRange("7..7x3").counts, (std::vector<int64_t>{7}));
}

// Factors close to 1 give each count once, however many steps of the factor
// round to it, and TO always ends the range.
TEST(SeriesOptions, OddCountsAndFactors) {
    // The error is a part to be found in the message, and an empty one is found in any message, so
    // such a row rests on its counts.
    struct Case {
        const char* range;
        std::vector<int64_t> counts;
        const char* error;
    };
    std::vector<int64_t> oneToTen;
    for (int64_t n = 1; n <= 10; ++n)
        oneToTen.push_back(n);
    // The first factor is the nearest double above 1, so it is accepted, but reaching 10 by it
    // takes some 10 to the power 16 multiplications, too many to walk one by one. A factor may
    // have an exponent, "1e1", though a count may not. From 1000 by 10 the first step already
    // passes 5000, which leaves just the two ends.
    const Case cases[] = {
        {"1..10x1.0000000000000002", oneToTen, ""},
        {"1..10x1.000000001", oneToTen, ""},
        {"1..2000000000x1.0000000001", {}, "holds more than 1000 counts"},
        {"1000..5000x10", {1000, 5000}, ""},
        {"1000..5000x1e1", {1000, 5000}, ""},
        {"5..7x100", {5, 7}, ""},
        {"1..1000x1.5", {}, ""},                                        // counted below
        {"2..3x1.0000000000000001", {}, "the factor must be above 1"},  // 1 once read
        {"1..10xinf", {}, "malformed count range"},
        {"1..10xnan", {}, "malformed count range"},
    };
    for (const Case& c : cases) {
        const CountRange range = expandRange(c.range);
        EXPECT_NE(range.error.find(c.error), std::string::npos) << c.range << ": " << range.error;
        // Empty counts mean that the row does not compare them: the refused ranges, and the 1.5
        // row, which is examined after the loop.
        if (!c.counts.empty()) {
            EXPECT_EQ(range.counts, c.counts) << c.range;
        }
    }
    const std::vector<int64_t> halves = expandRange("1..1000x1.5").counts;
    // Sorted with no two equal neighbours means strictly rising, so no count comes twice.
    EXPECT_TRUE(std::is_sorted(halves.begin(), halves.end()) &&
                std::adjacent_find(halves.begin(), halves.end()) == halves.end());
    EXPECT_EQ(halves.back(), 1000);
}

TEST(SeriesOptions, MaxSecondsTakesAnyPositiveNumber) {
    // The first element spells out the pair type, and the braces after it take that type; without
    // it the list would have no type to deduce.
    for (const auto& [text, seconds] :
         {std::pair{".5", 0.5}, {"1e3", 1000.0}, {"30", 30.0}, {"2.", 2.0}, {"0.25", 0.25}}) {
        const ParsedOptions p = parseOptions({"-n", "1", "--max-seconds", text});
        EXPECT_EQ(p.error, "") << text;
        EXPECT_EQ(p.options.plan.maxSeconds, seconds) << text;
    }
    // Passed as a list so that the empty text arrives as an argument of its own. "1e999" is beyond
    // the range of a double, and "+2" is refused here although a count may carry a plus sign.
    for (const char* text : {"0", "-1", "1e999", "inf", "nan", "1,5", "", "+2", "2s"}) {
        EXPECT_NE(parseOptions({"-n", "1", "--max-seconds", text}).error, "") << text;
    }
}

TEST(SeriesOptions, NoCountGivesTheFirstSeries) {
    const ParsedOptions bare = parseOptions({});
    EXPECT_EQ(bare.error, "");
    EXPECT_TRUE(bare.options.defaultSeries);
    EXPECT_EQ(textsOf(bare.options.givenCounts), (std::vector<std::string>{"1000", "10000", "100000"}));
    // The 30 seconds come with the series used when no count is given. A limit on the command line
    // replaces them, as the 5 below does.
    EXPECT_EQ(bare.options.plan.maxSeconds, 30.0);
    EXPECT_EQ(bare.options.plan.sorts, (std::vector<int>{0, 1, 2, 3, 4}));
    const ParsedOptions shorter = parseOptions({"--max-seconds", "5", "-s", "quick"});
    EXPECT_EQ(shorter.options.plan.maxSeconds, 5.0);
    EXPECT_EQ(shorter.options.plan.sorts, (std::vector<int>{4}));
    EXPECT_FALSE(parseOptions({"-n", "7"}).options.defaultSeries);
}

TEST(SeriesOptions, HelpNamesEveryOption) {
    const std::string help = helpText();
    // A new option has to be added to this list by hand before the test looks for it in the help.
    for (const char* option :
         {"--sort",        "--order",     "--count",  "--repeat",    "--warmup",  "--build", "--counts",  "--data",
          "--max-seconds", "--format",    "--plot",   "--plot-size", "--variant", "--save",  "--compare", "--inputs",
          "--seed",        "--processes", "--worker", "--fit-from",  "--fit-to",  "--label", "--help",    "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // help begins with these words.
    EXPECT_EQ(help.rfind("Usage: pellmore-series ", 0), 0u);
}

}  // namespace
}  // namespace pellmore::series
