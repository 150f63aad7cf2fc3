// SPDX-License-Identifier: MIT
// The closing summary: builds against the fast one and sorts against the
// fastest, paired round by round; growth exponents; unsteady and skipped rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "series/Names.h"
#include "series/report/Summary.h"

namespace pellmore::series {
namespace {

// Builds rows with known ratios and slopes, turns them into facts with summaryFacts and then into
// text with summaryText, and looks for the exact sentences. Rows to be compared carry equally many
// seconds, since round i of one is held against round i of the other. A pinned CPU and rows
// stopped by the limit are set on the facts between the two steps, while skipped rows and the
// limit go straight to summaryText.
Row row(int build, int sort, int order, int32_t n, std::vector<double> seconds) {
    Row r;
    r.key = {build, sort, order, n};
    r.seconds = std::move(seconds);
    r.stats = summarize(r.seconds);
    return r;
}

// The same rounds scaled: every round's ratio is exactly factor.
std::vector<double> scaled(const std::vector<double>& rounds, double factor) {
    std::vector<double> out;
    for (double v : rounds)
        out.push_back(v * factor);
    return out;
}

// A machine that slows down round after round, as a busy one may.
const std::vector<double> kDrifting{1.0, 1.2, 1.5, 1.9, 2.4, 3.0, 3.7, 4.5};

// No skipped rows and a limit of 0, for the tests that look at neither.
std::string summary(const std::vector<Row>& rows, double clockOverhead = 0) {
    return summaryText(summaryFacts(rows, clockOverhead), {}, 0, "  ");
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SeriesSummary, BuildsAgainstTheFastBuildRoundByRound) {
    // All eight ratios of a pair are equal, 6 or 1.5, so both ends of the interval fall on the
    // ratio.
    const std::string text = summary({row(kNoneBuild, kSelectionSort, kRandomOrder, 1000, scaled(kDrifting, 6)),
                                      row(kFastBuild, kSelectionSort, kRandomOrder, 1000, kDrifting),
                                      row(kSmallBuild, kSelectionSort, kRandomOrder, 1000, scaled(kDrifting, 1.5))});
    // The drift spreads each row's times by a factor 4.5, but each round
    // holds both rows: the ratio is sure.
    EXPECT_TRUE(contains(text,
                         "  selection, random, N = 1,000: none is 6.00× slower than fast, 95 % interval 6.00–6.00\n"
                         "  selection, random, N = 1,000: small is 1.50× slower than fast, 95 % interval 1.50–1.50\n"))
        << text;
    // Without the fast build the first one timed is the reference.
    const std::string noFast = summary({row(kNoneBuild, kQuickSort, kAscendingOrder, 10, scaled(kDrifting, 2)),
                                        row(kSmallBuild, kQuickSort, kAscendingOrder, 10, kDrifting)});
    // The none build comes first and so is the reference, though small is the faster one: a ratio
    // of 1/2 is said as 2.00× faster.
    EXPECT_TRUE(contains(noFast, "quick, ascending, N = 10: small is 2.00× faster than none, 95 % interval 2.00–2.00"))
        << noFast;
}

TEST(SeriesSummary, SortsAgainstTheFastestOne) {
    const std::string text =
        summaryText(summaryFacts({row(kFastBuild, kShellSort, kRandomOrder, 100, scaled(kDrifting, 2.31)),
                                  row(kFastBuild, kQuickSort, kRandomOrder, 100, kDrifting),
                                  row(kFastBuild, kStdSort, kRandomOrder, 100, scaled(kDrifting, 40))},
                                 0),
                    {}, 0, "- ");
    // The fastest sort is the subject of each line and the slower one the reference, so the
    // factors 2.31 and 40 given to the slower rows read as faster.
    EXPECT_TRUE(contains(text,
                         "- fast, random, N = 100: quick is 2.31× faster than shell, 95 % interval 2.31–2.31\n"
                         "- fast, random, N = 100: quick is 40.0× faster than std::sort, 95 % interval 40.0–40.0\n"))
        << text;
    EXPECT_FALSE(contains(text, "Builds")) << "one build: nothing to compare";
}

TEST(SeriesSummary, VariantsAgainstTheCheckedRoutineOfTheirBuild) {
    const auto variant = [](int build, int v, double factor) {
        Row r = row(build, kQuickSort, kAscendingOrder, 1000, scaled(kDrifting, factor));
        r.key.variant = v;
        return r;
    };
    const std::string text =
        summary({variant(kFastBuild, kCheckedVariant, 1), variant(kFastBuild, kUncheckedVariant, 0.8),
                 variant(kFastBuild, kPerAccessVariant, 1.25), variant(kSmallBuild, kCheckedVariant, 2),
                 variant(kSmallBuild, kUncheckedVariant, 1)});
    // Each build has its own reference. In fast, 0.8 against 1 is 1/0.8 = 1.25× faster; in small,
    // 1 against 2 is 2.00× faster, although that row is slower than fast's unchecked one.
    EXPECT_TRUE(contains(text,
                         "Variants, each against the checked routine the program runs, round by round:\n"
                         "  fast quick, ascending, N = 1,000: unchecked is 1.25× faster than checked, "
                         "95 % interval 1.25–1.25\n"
                         "  fast quick, ascending, N = 1,000: per-access is 1.25× slower than checked, "
                         "95 % interval 1.25–1.25\n"
                         "  small quick, ascending, N = 1,000: unchecked is 2.00× faster than checked, "
                         "95 % interval 2.00–2.00\n"))
        << text;
    // Builds compare like with like; the sorts and growth are the checked ones'.
    EXPECT_TRUE(contains(text, "quick, ascending, N = 1,000: small is 2.00× slower than fast")) << text;
    // Unchecked against unchecked: 1 / 0.8 = 1.25. Per-access was timed for fast alone and has no
    // partner in another build.
    EXPECT_TRUE(contains(text, "quick unchecked, ascending, N = 1,000: small is 1.25× slower than fast")) << text;
    // One sort in several variants is still one sort, so there is nothing for this section to
    // compare.
    EXPECT_FALSE(contains(text, "Sorts,")) << text;
}

TEST(SeriesSummary, TooFewRoundsGiveWordsInsteadOfAnInterval) {
    // Round by round the ratios are 4, 4 and 4.1, and the middle one gives 4.00×: a pair gets its
    // ratio even when it gets no interval.
    const std::string text = summary({row(kNoneBuild, kBubbleSort, kRandomOrder, 50, {4, 8, 4.1}),
                                      row(kFastBuild, kBubbleSort, kRandomOrder, 50, {1, 2, 1})});
    EXPECT_TRUE(contains(text,
                         "bubble, random, N = 50: none is 4.00× slower than fast, too few rounds for an interval "
                         "(6 or more)\n"))
        << text;
    EXPECT_TRUE(contains(text, "No interval for the medians of 2 rows: 3 rounds are too few, 6 or more give one"))
        << text;
}

TEST(SeriesSummary, GrowthIsFittedOverMediansAboveTheClockFloor) {
    std::vector<Row> rows;
    // The two smallest take 20 ns; from 1,000 on, time follows N^2.01, about 1.07 ms at first. Six
    // equal rounds make each median exactly that value.
    for (int32_t n : {1, 3, 1000, 10000, 100000})  // the two smallest lie below the floor
        rows.push_back(row(kFastBuild, kSelectionSort, kRandomOrder, n,
                           std::vector<double>(6, n < 1000 ? 2e-8 : 1e-9 * std::pow(n, 2.01))));
    // 10 µs and 100 µs lie well above the floor, so only the number of counts prevents a fit.
    rows.push_back(row(kFastBuild, kQuickSort, kRandomOrder, 1000, std::vector<double>(6, 1e-5)));
    rows.push_back(row(kFastBuild, kQuickSort, kRandomOrder, 10000, std::vector<double>(6, 1e-4)));  // two: no fit
    // A clock overhead of 20 ns leads to the floor of 200 ns, ten times as much, that the text
    // names.
    const std::string text = summary(rows, 2e-8);
    EXPECT_TRUE(contains(text,
                         "Growth, log time fitted against log N by least squares:\n"
                         "  fast selection, random: time ∝ N^2.01 over 3 counts, 1,000 to 100,000\n"
                         "    the points lie within ×1.00 of the line\n"
                         "    left out: N = 1 and 3 (below the clock floor of 200 ns)\n"))
        << text;
    EXPECT_TRUE(contains(text, "  fast quick, random: no exponent, 2 counts to fit and 3 needed\n")) << text;
    EXPECT_FALSE(contains(text, "fast quick, random: time")) << text;
}

// A fit says how far its points lie from its line, bends where a series
// clearly changes slope, and keeps to the counts --fit-from and --fit-to
// give it.
TEST(SeriesSummary, GrowthSaysHowGoodItsFitIs) {
    const auto series = [](double (*seconds)(double)) {
        std::vector<Row> rows;
        for (int32_t n : {100, 300, 1000, 3000, 10000, 30000, 100000})
            rows.push_back(row(kFastBuild, kInsertionSort, kRandomOrder, n, std::vector<double>(6, seconds(n))));
        return rows;
    };
    // N^1.9 up to 1,000, then N^1.1 on from the same point.
    const auto curved = [](double n) {
        // Both branches give the same time at 1,000, so the slope changes there without a jump in
        // the curve.
        return n <= 1000 ? 1e-9 * std::pow(n, 1.9) : 1e-9 * std::pow(1000, 1.9) * std::pow(n / 1000, 1.1);
    };
    const std::string bent = summary(series(curved));
    EXPECT_TRUE(contains(bent, "    curved: N^1.9 below 1,000, N^1.1 above\n")) << bent;
    // N^2 with the points 1.05 times off it, above, below, below, above:
    // the line stays N^2, and each point lies 1.05 times off it.
    std::vector<Row> rows;
    // In logarithms the errors are +, −, −, + at evenly spaced counts. They add up to zero, and so
    // do their products with the distance from the middle, −1.5 + 0.5 − 0.5 + 1.5, so neither the
    // height nor the slope of the fitted line moves.
    const double off[] = {1.05, 1 / 1.05, 1 / 1.05, 1.05};
    for (int i = 0; i < 4; ++i) {
        const double n = std::pow(10.0, i + 2);
        rows.push_back(row(kFastBuild, kInsertionSort, kRandomOrder, static_cast<int32_t>(n),
                           std::vector<double>(6, 1e-9 * n * n * off[i])));
    }
    const std::string straight = summary(rows);
    EXPECT_TRUE(contains(straight, "time ∝ N^2.00 over 4 counts, 100 to 100,000\n")) << straight;
    EXPECT_TRUE(contains(straight, "the points lie within ×1.05 of the line\n")) << straight;
    EXPECT_FALSE(contains(straight, "curved")) << straight;

    // Both limits belong to the range: 1,000, 3,000, 10,000 and 30,000 remain. All four lie on the
    // upper branch, hence N^1.10 and not a mix of the two slopes.
    const std::string ranged = summaryText(summaryFacts(series(curved), 0, FitRange{1000, 30000}), {}, 0, "  ");
    EXPECT_TRUE(contains(ranged, "time ∝ N^1.10 over 4 counts, 1,000 to 30,000\n")) << ranged;
    EXPECT_TRUE(contains(ranged, "left out: N = 100 and 300 (below --fit-from); N = 100,000 (above --fit-to)\n"))
        << ranged;
}

TEST(SeriesSummary, UnsteadyRowsAreListedOnceWithTheirReason) {
    const std::string text = summary({row(kFastBuild, kBubbleSort, kRandomOrder, 10, {1, 1, 1, 2, 2, 2, 1, 2}),
                                      row(kFastBuild, kQuickSort, kRandomOrder, 10, {1, 1, 1, 1, 1, 1, 1, 1.01})});
    // Four ones and four twos: median and mean are 1.5, and an interval from 1 to 2 is 0.5 / 1.5 =
    // ±33.3 %. σ is √(8 × 0.25 / 7) = 0.53, or 36 % of the mean. Both reasons share one line.
    EXPECT_TRUE(contains(text,
                         "Unsteady, each median's 95 % interval wider than ±5 %; re-run them on a quiet CPU (--cpu):\n"
                         "  fast bubble random N = 10: interval ±33.3 %, runs spread widely (σ 36 % of the mean)\n"))
        << text;
    EXPECT_FALSE(contains(text, "fast quick random N = 10: interval")) << text;

    SummaryFacts pinned = summaryFacts({row(kFastBuild, kBubbleSort, kRandomOrder, 10, {1, 1, 1, 2, 2, 2, 1, 2})}, 0);
    // With the CPU already pinned, pointing to --cpu would not help, so the advice changes to
    // waiting for that CPU or adding rounds.
    pinned.pinnedCpu = 3;
    EXPECT_TRUE(contains(summaryText(pinned, {}, 0, "  "),
                         "wider than ±5 %; re-run them when CPU 3 is quiet, or with more rounds (--repeat):\n"))
        << "the workers were pinned already";
}

TEST(SeriesSummary, TheMachinesSpeedAndTheColdFirstCallsAreStated) {
    Row quick = row(kFastBuild, kQuickSort, kRandomOrder, 2000, kDrifting);
    quick.first = {4.0, 4.4};  // twice the median of 2.15, at the middle
    // Sorted, the timings are 4.9, 5.0, 5.0, 5.1 and 5.6 × 10⁻⁴ s, so the median is 500 µs. The
    // lowest is 2 % under it and the highest 12 % over; only the highest, from round 4, passes ±5
    // %.
    const std::vector<ReferenceTiming> references{{kRandomOrder, 2000, 1, kFastBuild, 5.0e-4},
                                                  {kRandomOrder, 2000, 2, kFastBuild, 5.1e-4},
                                                  {kRandomOrder, 2000, 3, kFastBuild, 4.9e-4},
                                                  {kRandomOrder, 2000, 4, kFastBuild, 5.6e-4},
                                                  {kRandomOrder, 2000, 5, kFastBuild, 5.0e-4}};
    const SummaryFacts facts = summaryFacts({quick}, 0, {}, references);
    const std::string text = summaryText(facts, {}, 0, "  ");
    EXPECT_TRUE(contains(text, "  took 500 µs at the median of 5 timings, from −2.0 % to +12.0 % of it\n")) << text;
    EXPECT_TRUE(contains(text, "  beyond ±5 %: round 4 of random N = 2,000, the fast worker: +12.0 %\n")) << text;
    // The first calls' median of 4.2 over the row's 2.15 is 1.95. With a single row, the smallest,
    // middle and largest ratio are the same.
    EXPECT_TRUE(contains(text,
                         "  took 1.95–1.95× the row's median, 1.95× in the middle row; the medians above are of "
                         "warm calls\n"))
        << text;
    // ASSERT ends the test here if the machine part is absent, since the next line reads through
    // it.
    ASSERT_TRUE(facts.machine);
    EXPECT_EQ(facts.machine->beyond.size(), 1u);
    EXPECT_FALSE(summaryFacts({quick}, 0).machine) << "no reference timings, no machine line";
}

TEST(SeriesSummary, RowsStoppedByTheLimitAreListedWithTheirRounds) {
    // Without rows the facts yield no other section, so the whole text can be compared.
    SummaryFacts facts = summaryFacts({}, 0);
    facts.stoppedByLimit = {{{kFastBuild, kBubbleSort, kRandomOrder, 100000}, 5}};
    EXPECT_EQ(summaryText(facts, {}, 30, "  "),
              "Stopped once their runs passed --max-seconds 30, with the rounds they had:\n"
              "  fast bubble random N = 100,000: 5 rounds\n");
}

TEST(SeriesSummary, SkippedRowsAreListed) {
    // The estimate of 400 s is 400 / 60 = 6.67, shown as 6.7 min; the 60 passed to summaryText is
    // the limit that the heading names.
    const std::string text =
        summaryText(summaryFacts({}, 0), {{{kNoneBuild, kBubbleSort, kDescendingOrder, 100000}, 400}}, 60, "  ");
    EXPECT_EQ(text,
              "Skipped, estimated above --max-seconds 60:\n  none bubble descending N = 100,000: about 6.7 min\n");
    // Six equal rounds are enough for an interval and have no spread, so neither the note on
    // missing intervals nor the unsteady list appears.
    EXPECT_EQ(summary({row(kFastBuild, kSelectionSort, kRandomOrder, 5, std::vector<double>(6, 1.0))}), "")
        << "a single steady row compares with nothing";
}

}  // namespace
}  // namespace pellmore::series
