// SPDX-License-Identifier: MIT
// The worker protocol: every message kind reads back as it was written, its
// line is the one both sides expect, and malformed lines are refused.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "series/Names.h"
#include "series/Protocol.h"

namespace pellmore::series {
namespace {

using Message = std::variant<Ready, LoadError, Job, Calibrate, AboutRequest, Quit, ReferenceRequest, Timed, Counted,
                             Calibrated, About, Failed>;

// The message a line parses to as the given kind, if it does.
std::optional<Message> parsedAs(const Message& kind, const std::string& line) {
    // Only the type held by kind matters here, not its fields. The caller has to name it because
    // the line alone cannot tell: Timed, Counted, Calibrated and About all answer with "ok".
    return std::visit(
        [&](const auto& m) -> std::optional<Message> {
            using M = std::decay_t<decltype(m)>;
            std::optional<M> parsed;
            // The branches are chosen at compile time, as each parser's result has to fit the
            // optional of its own kind. A kind added to Message needs a branch here, since the
            // last else hands whatever is left to parseFailed.
            if constexpr (std::is_same_v<M, Ready>)
                parsed = parseReady(line);
            else if constexpr (std::is_same_v<M, LoadError>)
                parsed = parseLoadError(line);
            else if constexpr (std::is_same_v<M, Job>)
                parsed = parseJob(line);
            else if constexpr (std::is_same_v<M, Calibrate>)
                parsed = parseCalibrate(line);
            else if constexpr (std::is_same_v<M, AboutRequest>)
                parsed = parseAboutRequest(line);
            else if constexpr (std::is_same_v<M, Calibrated>)
                parsed = parseCalibrated(line);
            else if constexpr (std::is_same_v<M, About>)
                parsed = parseAbout(line);
            else if constexpr (std::is_same_v<M, Quit>)
                parsed = parseQuit(line);
            else if constexpr (std::is_same_v<M, ReferenceRequest>)
                parsed = parseReferenceRequest(line);
            else if constexpr (std::is_same_v<M, Timed>)
                parsed = parseTimed(line);
            else if constexpr (std::is_same_v<M, Counted>)
                parsed = parseCounted(line);
            else
                parsed = parseFailed(line);
            // An empty optional has to be turned into nullopt by hand, because dereferencing it to
            // build the Message would be undefined.
            if (!parsed)
                return std::nullopt;
            return Message(*parsed);
        },
        kind);
}

// The overload of formatLine is picked by the type the variant holds, so each kind in Message must
// have one.
std::string lineOf(const Message& m) {
    return std::visit([](const auto& message) { return formatLine(message); }, m);
}

TEST(SeriesProtocol, EveryMessageMakesTheRoundTripOnItsOwnLine) {
    // A time line gives sort, variant, order, number of values, calls in the batch and then the
    // draw as seed and window: "time 4 0 2 100000 1 7 1" is quick sort, checked, descending,
    // 100000 values, one call, seed 7, window 1. A count line has only sort, order and number of
    // values, so its job must keep the default variant and draw to read back equal.
    const struct {
        Message message;
        const char* line;
    } cases[] = {
        {Ready{1000000}, "ready 1000000"},
        {LoadError{"line 17: \"12a\" is not\r\na whole number"},
         "load-error line 17: \"12a\" is not\\r\\na whole number"},
        {Job{JobKind::Time, kQuickSort, kDescendingOrder, 100000, 1, kCheckedVariant, {7, 1}},
         "time 4 0 2 100000 1 7 1"},
        {Job{JobKind::Time, kQuickSort, kRandomOrder, 1, 12000, kPerAccessVariant, {0, 12000}},
         "time 4 2 0 1 12000 0 12000"},
        {Job{JobKind::Count, kSelectionSort, kRandomOrder, 1, 1, kCheckedVariant, {}}, "count 0 0 1"},
        {Job{JobKind::Time,
             kStdSort,
             kAscendingOrder,
             std::numeric_limits<int32_t>::max(),
             1,
             kCheckedVariant,
             {std::numeric_limits<uint64_t>::max(), 0}},
         "time 5 0 1 2147483647 1 18446744073709551615 0"},
        {Calibrate{kShellSort, kRandomOrder, 7, 3e-05, kCheckedVariant, {42, 0}}, "calibrate 3 0 0 7 3e-05 42 0"},
        {Calibrate{kShellSort, kRandomOrder, 7, 3e-05, kUncheckedVariant, {1, 1}}, "calibrate 3 1 0 7 3e-05 1 1"},
        {AboutRequest{}, "about"},
        {ReferenceRequest{}, "reference"},
        {Calibrated{12000, 3.1e-05}, "ok 12000 3.1e-05"},
        {About{2e-08, 2.9e-08, "-O2 -fno-tree-slp-vectorize", "-O2 -fno-tree-slp-vectorize", "-O2"},
         "ok 2e-08 2.9e-08 -O2 -fno-tree-slp-vectorize\t-O2 -fno-tree-slp-vectorize\t-O2"},
        {About{1e-09, 2.5e-08, "", "", ""}, "ok 1e-09 2.5e-08 \t\t"},
        {Quit{}, "quit"},
        {Timed{0.000163}, "ok 0.000163"},
        {Timed{1.0 / 3}, "ok 0.3333333333333333"},
        {Counted{{499500, 0}}, "ok 499500 0"},
        {Counted{{std::numeric_limits<uint64_t>::max(), 7}}, "ok 18446744073709551615 7"},
        {Failed{"the values were not in ascending order after quick"},
         "error the values were not in ascending order after quick"},
        {Failed{"back\\slash\\n not a break, ends in \\"}, "error back\\\\slash\\\\n not a break, ends in \\\\"},
        {Failed{""}, "error "},
    };
    for (const auto& c : cases) {
        const std::string line = lineOf(c.message);
        // The literal text pins the format itself. A round trip alone would still pass if the
        // writer and the parser changed together.
        EXPECT_EQ(line, c.line);
        // A message ends at its line break, so a raw one inside a text would split it in two. That
        // is why LoadError and Failed write theirs escaped.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        // This compares the kind as well as each field, and doubles exactly: 1.0 / 3 has to be
        // written with enough digits to come back as the same value.
        EXPECT_EQ(parsedAs(c.message, line), std::optional(c.message)) << line;
    }
}

TEST(SeriesProtocol, MalformedLinesAreRefused) {
    // The default-made message only selects the parser. Many lines sit just past a limit:
    // 2147483648 is one above the largest int32_t, 18446744073709551616 one above the largest
    // uint64_t, and sort 6, variant 3 and order 8 are each the first number without a meaning.
    const struct {
        Message kind;
        const char* line;
    } cases[] = {
        {Ready{}, "ready"},
        {Ready{}, "ready 12x"},
        {Ready{}, "ready -1"},
        {Ready{}, "ready 2147483648"},
        {Ready{}, "ready 1 2"},
        {Ready{}, "ok 1"},
        {LoadError{}, "load-error"},
        {LoadError{}, "load-errors x"},
        {Job{}, "time 4 0 2"},
        {Job{}, "time 4 0 2 100"},
        {Job{}, "time 4 0 2 100 1"},       // no draw of its inputs
        {Job{}, "time 4 0 2 100 0 1 0"},   // a batch of no calls
        {Job{}, "time 4 0 2 100 1 1 -1"},  // a window of fewer than no calls
        {Job{}, "time 4 0 2 100 1 x 0"},   // a seed that is no number
        {Job{}, "time 4 0 2 100 1 1 0 1"},
        {Job{}, "count 4 2 100 1"},    // counting has no batch
        {Job{}, "count 4 0 2 100 1"},  // nor a variant
        {Job{}, "sort 4 0 2 100 1"},
        {Job{}, "time 6 0 0 100 1 1 0"},  // no seventh sort
        {Job{}, "time 0 3 0 100 1 1 0"},  // no fourth variant
        {Job{}, "time 0 0 8 100 1 1 0"},  // no ninth order: the three arrangements and five patterns
        {Job{}, "time 10 0 0 100 1 1 0"},
        {Job{}, "time -1 0 0 100 1 1 0"},
        {Job{}, "count 0 0 +5"},
        {Job{}, "count 0 0 5.0"},
        {Job{}, "count 0 0 2147483648"},
        {Calibrate{}, "calibrate 4 0 2 100"},
        {Calibrate{}, "calibrate 4 0 2 100 1e-05"},
        {Calibrate{}, "calibrate 4 0 2 100 -1 1 0"},
        {Calibrate{}, "calibrate 4 0 2 100 soon 1 0"},
        {Calibrate{}, "calibrate 4 3 2 100 1e-05 1 0"},
        {AboutRequest{}, "about me"},
        {ReferenceRequest{}, "reference 1"},
        {Calibrated{}, "ok 0 1e-05"},
        {Calibrated{}, "ok 12 x"},
        {About{}, "ok 1e-09"},
        {About{}, "ok 1e-09 2e-08"},
        {About{}, "ok x 2e-08 -O2\t-O2\t-O2"},
        {About{}, "ok 1e-09 2e-08 -O2"},           // one flags text of three
        {About{}, "ok 1e-09 2e-08 -O2\t-O2\t\t"},  // four
        {Quit{}, "quit now"},
        {Quit{}, ""},
        {Timed{}, "ok"},
        {Timed{}, "ok 1.2.3"},
        {Timed{}, "ok 0.5s"},
        {Timed{}, "ok 1 2"},
        {Timed{}, "error 0.5"},
        {Counted{}, "ok 5"},
        {Counted{}, "ok 5 -1"},
        {Counted{}, "ok 5 x"},
        {Counted{}, "ok 18446744073709551616 0"},
        {Failed{}, "error"},
        {Failed{}, "errors x"},
        {Failed{}, "ok error"},
    };
    // A refusal is an empty result, not an exception or a half-filled message. Extra words count
    // as malformed too, so a parser must check that it has used up the line.
    for (const auto& c : cases)
        EXPECT_EQ(parsedAs(c.kind, c.line), std::nullopt) << c.line;
}

// Blanks before, between and after the words are skipped where a message is made of words and
// numbers. In free text they matter: "error " is a failure with an empty text, while "error" alone
// is refused.
TEST(SeriesProtocol, WordsMaySitBetweenAnyBlanks) {
    EXPECT_EQ(parseCounted("  ok 1  2  "), (Counted{{1, 2}}));
    // The doubled blanks must not shift the fields: 7 is still the batch, and 3 and 0 the draw.
    EXPECT_EQ(parseJob(" time 4 0  2 100  7 3  0 "),
              (Job{JobKind::Time, kQuickSort, kDescendingOrder, 100, 7, kCheckedVariant, {3, 0}}));
    // A trailing blank is accepted, though another word, as in "quit now", is not.
    EXPECT_EQ(parseQuit("quit "), Quit{});
}

TEST(SeriesProtocol, EscapedTextsComeBackWhole) {
    // The third text holds a backslash followed by the letter n, not a line break. It survives
    // only because escaping doubles the backslash too; otherwise it would come back as a break.
    for (const std::string text : {"plain", "two\r\nlines", "back\\slash\\n not a break", "ends in \\", ""}) {
        const std::string line = escapeText(text);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << text;
        // Unescaping has to take the backslashes in pairs from the left: the text that ends in one
        // is sent with two, and they must give back a single one.
        EXPECT_EQ(unescapeText(line), text);
    }
}

}  // namespace
}  // namespace pellmore::series
