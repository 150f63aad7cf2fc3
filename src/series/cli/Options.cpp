// SPDX-License-Identifier: MIT
// The command line, through a table of options.
#include "series/cli/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "series/Names.h"
#include "series/report/PlotFormat.h"

namespace pellmore::series {

namespace {

// Turns the argument strings into one Options value. parseOptions walks the arguments, finds each
// option's rule in kOptionRules by long or short name and calls that rule's apply function, which
// checks the value and writes it into the shared Options. An apply function returns an empty
// string on success, and any other text is the error that ends the walk. Once the walk is over,
// completed fills in the lists that stayed empty and checks for contradictions; it has to run
// last, because only then is it known what was given. It is skipped after an error, --help or
// --version. Count ranges are expanded by expandRange, which serves both --count and the default
// series.
bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Keeps empty items: "a,,b" gives "a", "" and "b", and an empty value gives one empty item.
// Callers so get to see a stray comma; applyCount, for one, refuses the empty item as malformed.
std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        // After a trailing comma start equals value.size(), which substr still accepts, giving an
        // empty last item.
        items.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

template <size_t n, class T>
std::string choices(const std::array<T, n>& names, bool withAll) {
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        // The choice is made at compile time because a BuildName keeps its text in the option
        // member, while the other tables hold the text itself; an ordinary if would not compile
        // for both.
        if constexpr (std::is_same_v<T, BuildName>)
            text += std::string(names[i].option);
        else
            text += std::string(names[i]);
        text += ", ";
    }
    // The loop leaves ", " after the last name. "all" is attached to it directly; without "all"
    // those two characters are cut off.
    return withAll ? text + "all" : text.substr(0, text.size() - 2);
}

// Adds the codes a list names to codes; "all" stands for the first allCount.
template <size_t n, class T>
std::string addNamed(const std::array<T, n>& names, size_t allCount, const char* what, const std::string& value,
                     std::vector<int>& codes) {
    // Codes are appended, so a repeated option adds to the earlier ones, and "quick,all" holds
    // quick twice until completed calls sortUnique. Items before an unknown name have already been
    // added, which does no harm since the error ends the parse.
    for (const std::string& item : splitList(value)) {
        if (item == "all") {
            // A code is the name's index in the table. allCount may be smaller than n, so names
            // placed after the first allCount have to be asked for one by one.
            for (size_t i = 0; i < allCount; ++i)
                codes.push_back(static_cast<int>(i));
        } else if (auto code = codeOf(names, item)) {
            // The test above asks whether a code was found, not whether it is nonzero, so code 0
            // counts as a match.
            codes.push_back(*code);
        } else {
            // Lists all n names, including those "all" does not stand for.
            return "unknown " + std::string(what) + " '" + item + "' (choose from " + choices(names, true) + ")";
        }
    }
    return {};
}

// A whole number from min to max, digits only.
std::optional<int> boundedInt(const std::string& text, int min, int max) {
    int value = 0;
    // from_chars alone would accept "-5" and would read "12x" as 12, so allDigits comes first.
    // Digits too large for an int, such as 99999999999, come back as an error instead of a wrapped
    // value.
    if (!allDigits(text) || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() ||
        value < min || value > max)
        return std::nullopt;
    return value;
}

// A number as C writes one, whatever the locale: "2", ".5", "2.5", "1e3".
std::optional<double> decimal(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so at != end is what refuses "2.5x".
    // It also reads "inf" and "nan", which isfinite refuses. A leading minus is accepted, so
    // callers test the sign themselves; a leading plus is not.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void sortUnique(std::vector<int>& codes) {
    // std::unique drops only neighbouring repeats, so the sort has to come first: {4, 0, 4}
    // becomes {0, 4, 4} and then {0, 4}.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

// Each option's value applied to the options: an error text when it is bad.
using Apply = std::string (*)(const std::string& value, Options& o);

// The text is never empty, so an apply function can return it as its failure. The name is passed
// without dashes.
std::string invalid(const char* name, const std::string& value, const std::string& why) {
    return "invalid " + std::string(name) + " '" + value + "': " + why;
}

// "all" stops at kCatalogueSorts, so the std::sort reference row runs only when it is named.
std::string applySort(const std::string& value, Options& o) {
    return addNamed(kSorts, kCatalogueSorts, "sort", value, o.plan.sorts);
}
// "all" covers the first kWindowOrders orders; the patterns after them have to be named.
std::string applyOrder(const std::string& value, Options& o) {
    return addNamed(kOrders, kWindowOrders, "order", value, o.plan.orders);
}
std::string applyBuild(const std::string& value, Options& o) {
    return addNamed(kBuilds, kBuilds.size(), "build", value, o.plan.builds);
}
std::string applyVariant(const std::string& value, Options& o) {
    return addNamed(kVariants, kVariants.size(), "variant", value, o.plan.variants);
}

std::string applyCount(const std::string& value, Options& o) {
    // Only the form of a count is checked here, not its size: the limit depends on the values
    // loaded, which the parser does not know. Counts stay in the order given, repeats included,
    // and a second --count adds to the first.
    for (const std::string& item : splitList(value)) {
        // Ranges are picked out first, since their dots and "x" would fail the digit test below.
        if (item.find("..") != std::string::npos) {
            const CountRange range = expandRange(item);
            if (!range.error.empty())
                return range.error;
            // Each count of a range goes back to text so that it passes through the same
            // run::readCount as one typed by hand.
            for (int64_t n : range.counts)
                o.givenCounts.push_back(run::readCount(std::to_string(n)));
        } else {
            // One leading sign is allowed, so "-5" is well formed here and goes on to readCount. A
            // lone "-" leaves an empty view, which allDigits refuses.
            const bool signedDigits = !item.empty() && (item[0] == '-' || item[0] == '+')
                                          ? allDigits(std::string_view(item).substr(1))
                                          : allDigits(item);
            if (!signedDigits)
                return "malformed count '" + item + "' (a whole number, or a range such as 1000..100000x10)";
            o.givenCounts.push_back(run::readCount(item));
        }
    }
    return {};
}

// Shared by --repeat, --warmup and --processes. Their error texts spell out 1000000, so a new
// limit has to be written there as well.
constexpr int kMostRuns = 1000000;
constexpr int kHighestCpu = 1023;  // the CPU sets the system calls take by default

std::string applyRepeat(const std::string& value, Options& o) {
    if (value == "auto") {
        // plan.repeat keeps its value; repeatAuto is the flag that tells the two modes apart.
        o.plan.repeatAuto = true;
        return {};
    }
    const auto n = boundedInt(value, 1, kMostRuns);
    if (!n)
        return invalid("repeat", value, "a whole number from 1 to 1000000, or auto");
    o.plan.repeat = *n;
    // Clears an earlier auto, so that the last --repeat wins: "--repeat=auto --repeat=5" ends as 5
    // rounds.
    o.plan.repeatAuto = false;
    return {};
}

std::string applyPrecision(const std::string& value, Options& o) {
    const auto p = decimal(value);
    // decimal lets negative numbers through, so "-1" and "0" are refused here; 100 itself is
    // accepted.
    if (!p || !(*p > 0) || *p > 100)
        return invalid("precision", value, "a percentage above 0, up to 100");
    o.plan.precision = *p;
    return {};
}

std::string applyCpu(const std::string& value, Options& o) {
    // CPU numbers start at 0, so 0 is a real choice and not a sign for "none".
    const auto cpu = boundedInt(value, 0, kHighestCpu);
    if (!cpu)
        return invalid("cpu", value, "a CPU number from 0 to " + std::to_string(kHighestCpu));
    o.cpu = *cpu;
    return {};
}

std::string applyWarmup(const std::string& value, Options& o) {
    // Unlike --repeat, 0 is allowed and means no warm-up passes.
    const auto n = boundedInt(value, 0, kMostRuns);
    if (!n)
        return invalid("warmup", value, "a whole number from 0 to 1000000");
    o.plan.warmup = *n;
    return {};
}

std::string applyInputs(const std::string& value, Options& o) {
    if (value != "fresh" && value != "fixed")
        return invalid("inputs", value, "choose from fresh, fixed");
    // The check above leaves only two possible values, so anything but "fresh" is "fixed" here.
    o.plan.freshInputs = value == "fresh";
    return {};
}

std::string applySeed(const std::string& value, Options& o) {
    uint64_t seed = 0;
    // Parsed on its own because boundedInt stops at int, while a seed may use all 64 bits.
    // 18446744073709551615 is accepted; one more is out of range and refused.
    if (!allDigits(value) || std::from_chars(value.data(), value.data() + value.size(), seed).ec != std::errc())
        return invalid("seed", value, "a whole number from 0 to 18446744073709551615");
    o.plan.seed = seed;
    return {};
}

std::string applyProcesses(const std::string& value, Options& o) {
    if (value == "each") {
        // 0 stands for "each". It can't be mistaken for a number from the user, since boundedInt
        // below starts at 1.
        o.plan.processes = 0;
        return {};
    }
    const auto n = boundedInt(value, 1, kMostRuns);
    if (!n)
        return invalid("processes", value, "a whole number from 1 to 1000000, or each");
    o.plan.processes = *n;
    return {};
}

std::string applyWorker(const std::string& value, Options& o) {
    // Splits at the first equals sign, so the path may hold more of them: "lto=/tmp/a=b" gives the
    // label "lto" and the path "/tmp/a=b".
    const size_t equals = value.find('=');
    const std::string label = value.substr(0, equals);
    // With no equals sign the label above is the whole value, so this test has to return before
    // the label is used. It also refuses "=PATH" and "LABEL=".
    if (equals == std::string::npos || label.empty() || equals + 1 == value.size())
        return invalid("worker", value, "LABEL=PATH, a worker built from these sources with other flags");
    // A label must be unique among the built-in build names and the extra workers given so far,
    // and must not be "all", which --build reads as every built-in build.
    if (label == "all" || codeOf(kBuilds, label) ||
        std::any_of(o.workers.begin(), o.workers.end(), [&](const ExtraWorker& w) { return w.label == label; }))
        return invalid("worker", value, "the label '" + label + "' names a build already");
    if (label.find_first_of(", \t\r\n\"") != std::string::npos)
        return invalid("worker", value, "a label of letters, digits and signs, with no comma, blank or quote");
    o.workers.push_back({label, value.substr(equals + 1)});
    return {};
}

std::string applyFormat(const std::string& value, Options& o) {
    std::string names;
    // The names are gathered along the way, so that when no name matches the error can list the
    // whole table without a second pass.
    for (const auto& [name, format] : kFormatNames) {
        if (value == name) {
            o.format = format;
            return {};
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return invalid("format", value, "choose from " + names);
}

// "--data=" reaches this function as an empty value rather than as a missing one, so the empty
// name has to be refused here. The other file options do the same.
std::string applyData(const std::string& value, Options& o) {
    if (value.empty())
        return invalid("data", value, "an empty file name");
    o.dataFile = value;
    return {};
}

std::string applyPlot(const std::string& value, Options& o) {
    if (value.empty())
        return invalid("plot", value, "an empty file name");
    // Tested before the ending, so that "-" gets the message that explains it instead of the one
    // about file endings.
    if (value == "-")
        return invalid("plot", value, "standard output takes the rows; name a file (./- for one called -)");
    // The format is only tested here and not stored; plotFile keeps the whole name, whose ending
    // decides it.
    if (!plotFormatOf(value))
        return invalid("plot", value, "the name must end in " + std::string(kPlotEndings));
    o.plotFile = value;
    return {};
}

std::string applySave(const std::string& value, Options& o) {
    if (value.empty())
        return invalid("save", value, "an empty file name");
    // Refused because stdout already carries the rows. No file ending is asked for, unlike --plot.
    if (value == "-")
        return invalid("save", value,
                       "standard output takes the rows (--format json writes the whole run there); name a file "
                       "(./- for one called -)");
    o.saveFile = value;
    return {};
}

std::string applyCompare(const std::string& value, Options& o) {
    if (value.empty())
        return invalid("compare", value, "an empty file name");
    // Holds only the first of the two files. The second arrives as an operand, which completed
    // moves into compareNew.
    o.compareOld = value;
    return {};
}

std::string applyPlotSize(const std::string& value, Options& o) {
    // For "800x600" the two parts are "800" and "600". In "800x600x2" the second part is "600x2",
    // which boundedInt refuses for its letter.
    const size_t x = value.find('x');
    const auto w = x == std::string::npos ? std::nullopt : boundedInt(value.substr(0, x), 400, 10000);
    const auto h = x == std::string::npos ? std::nullopt : boundedInt(value.substr(x + 1), 300, 10000);
    if (!w || !h)
        return invalid("plot-size", value, "WIDTHxHEIGHT in pixels, 400x300 to 10000x10000");
    // Stored only once both sides have passed, so a bad height never leaves a new width behind.
    o.plotWidth = *w;
    o.plotHeight = *h;
    return {};
}

std::string applyMaxSeconds(const std::string& value, Options& o) {
    const auto s = decimal(value);
    if (!s || !(*s > 0) || !std::isfinite(*s))
        return invalid("max-seconds", value, "a number of seconds above 0");
    // Once set, this also holds for the default series: completed supplies its own limit only when
    // none was given.
    o.plan.maxSeconds = *s;
    return {};
}

// The shared body of --fit-from and --fit-to: name goes into the error text, and end is the field
// to fill.
std::string applyFitEnd(const char* name, const std::string& value, std::optional<int32_t>& end) {
    // The upper bound is the largest 32-bit count, so the cast below can't lose anything;
    // 2147483648 is refused.
    const auto n = boundedInt(value, 1, INT32_MAX);
    if (!n)
        return invalid(name, value, "a count from 1 to 2147483647");
    end = static_cast<int32_t>(*n);
    return {};
}
std::string applyFitFrom(const std::string& value, Options& o) { return applyFitEnd("fit-from", value, o.fitFrom); }
std::string applyFitTo(const std::string& value, Options& o) { return applyFitEnd("fit-to", value, o.fitTo); }

// A label is shown on terminals and in files: one line of printable text.
std::string applyLabel(const std::string& value, Options& o) {
    constexpr size_t kLongestLabel = 200;
    if (value.empty() || value.size() > kLongestLabel)
        return invalid("label", value, "1 to 200 characters");
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, so
    // without the cast a label with accented letters would be refused.
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return invalid("label", value, "one line of text, without control characters");
    o.label = value;
    return {};
}

// Options without a value still have the Apply signature, so that all of them fit in one table;
// the string they are handed is empty and ignored.
std::string applyCounts(const std::string&, Options& o) {
    o.plan.counting = true;
    return {};
}
// Setting this flag also ends the argument loop in parseOptions and keeps completed from running;
// version does the same.
std::string applyHelp(const std::string&, Options& o) {
    o.help = true;
    return {};
}
std::string applyVersion(const std::string&, Options& o) {
    o.version = true;
    return {};
}

struct OptionRule {
    const char* name;
    char shortName;  // 0 for none
    // Decides whether the next argument, or the rest of a short cluster, belongs to this option.
    bool takesValue;
    Apply apply;
};

// A new option needs a row here and an apply function. Its name may make an abbreviation that used
// to work ambiguous, and its short letter must be unused, since findShort returns the first row
// that matches. optionNames lists the rows in this order.
constexpr OptionRule kOptionRules[] = {
    {"sort", 's', true, applySort},         {"order", 'o', true, applyOrder},
    {"count", 'n', true, applyCount},       {"repeat", 'r', true, applyRepeat},
    {"warmup", 'w', true, applyWarmup},     {"build", 'b', true, applyBuild},
    {"variant", 0, true, applyVariant},     {"format", 'f', true, applyFormat},
    {"data", 'd', true, applyData},         {"plot", 'p', true, applyPlot},
    {"plot-size", 0, true, applyPlotSize},  {"save", 0, true, applySave},
    {"compare", 0, true, applyCompare},     {"max-seconds", 0, true, applyMaxSeconds},
    {"precision", 0, true, applyPrecision}, {"cpu", 0, true, applyCpu},
    {"inputs", 0, true, applyInputs},       {"seed", 0, true, applySeed},
    {"processes", 0, true, applyProcesses}, {"worker", 0, true, applyWorker},
    {"fit-from", 0, true, applyFitFrom},    {"fit-to", 0, true, applyFitTo},
    {"label", 0, true, applyLabel},         {"counts", 'c', false, applyCounts},
    {"help", 'h', false, applyHelp},        {"version", 'V', false, applyVersion},
};

// The long option of that full name, or of an unambiguous beginning of it.
const OptionRule* findLong(std::string_view name, std::string& error) {
    const OptionRule* found = nullptr;
    int matches = 0;
    for (const OptionRule& rule : kOptionRules) {
        const std::string_view full = rule.name;
        // An exact name wins at once, before beginnings are counted. Otherwise "count", which also
        // begins "counts", and "plot", which also begins "plot-size", would be ambiguous.
        if (full == name)
            return &rule;
        // "prec" begins only "precision" and is accepted; "p" begins plot, plot-size, precision
        // and processes and is ambiguous. A name longer than the full one never matches, as substr
        // stops at the end. An empty name, as in "--=x", begins every option and so is ambiguous
        // too.
        if (full.substr(0, name.size()) == name) {
            found = &rule;
            ++matches;
        }
    }
    if (matches == 1)
        return found;
    // Reached with no match or with several, and matches picks the wording. The caller tells
    // failure by the null pointer and finds the reason in error.
    error = std::string(matches ? "option '--" : "unrecognized option '--") + std::string(name) +
            (matches ? "' is ambiguous" : "'");
    return nullptr;
}

const OptionRule* findShort(char c) {
    for (const OptionRule& rule : kOptionRules)
        if (rule.shortName == c)
            return &rule;
    return nullptr;
}

}  // namespace

// Gives the names and value flags of the table without its apply functions, so a reader of the
// list can't drift from what the parser accepts.
std::vector<OptionName> optionNames() {
    std::vector<OptionName> names;
    for (const OptionRule& rule : kOptionRules)
        names.push_back({rule.name, rule.shortName, rule.takesValue});
    return names;
}

CountRange expandRange(const std::string& text) {
    // Built up front because it is returned from two places. Every failure returns empty counts
    // with an error; success leaves error empty.
    const std::string malformed =
        "malformed count range '" + text + "' (expected FROM..TOxFACTOR, e.g. 1000..100000x10)";
    const size_t dots = text.find("..");
    // The search starts at the dots, so an "x" before them is not taken as the separator. If there
    // are no dots, dots is npos and this finds nothing either.
    const size_t x = text.find('x', dots);
    if (dots == std::string::npos || x == std::string::npos)
        return {{}, malformed};
    const std::string fromText = text.substr(0, dots);
    // In "1000..5000x10" the dots are at 4 and the x at 10, so this takes 10 - 4 - 2 = 4
    // characters from position 6: "5000". The x lies at least two places after dots, so the length
    // can't go below zero.
    const std::string toText = text.substr(dots + 2, x - dots - 2);
    const auto factor = decimal(text.substr(x + 1));
    int64_t from = 0, to = 0;
    auto parse = [](const std::string& s, int64_t& v) {
        return allDigits(s) && std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc();
    };
    if (!parse(fromText, from) || !parse(toText, to) || !factor)
        return {{}, malformed};
    // FROM must be positive because the steps below multiply it and divide by it.
    if (from < 1 || to < from)
        return {{}, "empty count range '" + text + "' (FROM must be at least 1 and not above TO)"};
    // A factor of 1 would make step zero, and the division by it below would fail; a smaller one
    // would never reach TO.
    if (!(*factor > 1))
        return {{}, "count range '" + text + "': the factor must be above 1"};
    // FROM x FACTOR^k, rounded, for k = 0, 1, ...: each step goes straight to
    // the first k that rounds to a new count, so a factor close to 1 costs no
    // more steps than the counts it gives. TO ends the series.
    CountRange range;
    constexpr size_t kMostCounts = 1000;
    // The slight margin in limit keeps a last step that pow puts a hair above TO, as 1000 x 10^2
    // might land just over 100000.
    const double step = std::log(*factor), limit = static_cast<double>(to) * (1 + 1e-12);
    for (double k = 0;;) {
        const double v = static_cast<double>(from) * std::pow(*factor, k);
        // Written as a negation so that a NaN would end the loop too. A huge factor whose power
        // overflows to infinity also stops here.
        if (!(v <= limit))
            break;
        const int64_t n = std::llround(v);
        // v grows with k, so a repeated count can only be equal to the last one, and comparing
        // with that one is enough.
        if (range.counts.empty() || range.counts.back() != n)
            range.counts.push_back(n);
        // Checked inside the loop, so that a wide range with a small factor stops at 1001 counts
        // instead of filling memory first.
        if (range.counts.size() > kMostCounts)
            return {{}, "count range '" + text + "' holds more than 1000 counts"};
        // Solves FROM x FACTOR^k = n + 0.5, where rounding moves on to the next count. For FROM 1
        // and FACTOR 1.1, n = 1 gives ln 1.5 / ln 1.1 = 4.25, so k = 5, and 1.1^5 = 1.61 rounds to
        // 2; k = 1 to 4 would all have given 1 again.
        const double next = std::ceil(std::log((static_cast<double>(n) + 0.5) / static_cast<double>(from)) / step);
        // At least one step forward, even if rounding in the logarithms gives a next that is not
        // above k; without it the loop might never end.
        k = std::max(k + 1, next);
    }
    // back() is valid because k = 0 always adds FROM, which is not above TO. For 1000..5000x10 the
    // loop stops after 1000, since 10000 is past the limit, and 5000 is added here.
    if (range.counts.back() != to)
        range.counts.push_back(to);
    // Tested again because the TO just added may be the 1001st count.
    if (range.counts.size() > kMostCounts)
        return {{}, "count range '" + text + "' holds more than 1000 counts"};
    return range;
}

namespace {

// The defaults for what the command line left out, each list in code order
// and each code once.
std::string completed(Options& o, const std::vector<std::string>& operands) {
    // Comparing needs no plan, so this branch returns before any default is filled in.
    if (o.compareOld) {
        // The option itself took OLD.json, so exactly one operand must be left for NEW.json.
        if (operands.size() != 1)
            return "--compare takes two saved runs, OLD.json NEW.json";
        o.compareNew = operands[0];
        if (!o.givenCounts.empty() || o.saveFile || o.plotFile)
            return "--compare reads two saved runs and runs nothing: it takes no --count, --save or --plot";
        if (o.format)
            return "--compare writes text: it takes no --format";
        return {};
    }
    // Operands have a meaning only with --compare; the first one is enough for the message.
    if (!operands.empty())
        return "unexpected argument '" + operands[0] + "'";
    if (o.givenCounts.empty()) {
        // Records that the counts come from the default and not from the user.
        o.defaultSeries = true;
        for (const int64_t n : expandRange(kDefaultCountRange).counts)
            o.givenCounts.push_back(run::readCount(std::to_string(n)));
        // Keeps a limit given by --max-seconds. This default comes only with the default series:
        // when counts are given without a limit, maxSeconds stays unset.
        o.plan.maxSeconds = o.plan.maxSeconds.value_or(kDefaultMaxSeconds);
    }
    // The default is the catalogue's own sorts, the same codes that "all" stands for.
    if (o.plan.sorts.empty())
        for (int s = 0; s < kCatalogueSorts; ++s)
            o.plan.sorts.push_back(s);
    if (o.plan.orders.empty())
        o.plan.orders.push_back(kRandomOrder);
    if (o.plan.builds.empty())
        o.plan.builds.push_back(kFastBuild);
    if (o.plan.variants.empty())
        o.plan.variants.push_back(kCheckedVariant);
    // Done after the defaults and for all four lists, so "--sort=quick,shell" and
    // "--sort=shell,quick,shell" give the same plan. givenCounts is left in the order given.
    sortUnique(o.plan.sorts);
    sortUnique(o.plan.orders);
    sortUnique(o.plan.builds);
    sortUnique(o.plan.variants);
    return {};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    o.plan.variants.clear();  // --variant fills it, or completed() with the checked one
    // Finds the option's value and applies it. i is a reference, so taking the next argument as
    // the value also moves the main loop past it. shown is the option's name as error texts print
    // it.
    auto take = [&](const OptionRule& rule, std::optional<std::string> inlineValue, size_t& i,
                    const std::string& shown) -> std::string {
        std::string value;
        if (rule.takesValue) {
            // An inline value may be empty: "--label=" counts as given and is left to the apply
            // function to judge, and does not swallow the next argument.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so "-n -5" hands "-5" to
                // applyCount instead of reading it as an option.
                value = args[++i];
            } else {
                return "option '" + shown + "' requires an argument";
            }
        } else if (inlineValue) {
            return "option '" + shown + "' doesn't allow an argument";
        }
        return rule.apply(value, o);
    };

    std::vector<std::string> operands;
    bool optionsEnd = false;
    // The first error, --help or --version ends the walk, so a mistake after --help goes
    // unreported while one before it is still an error.
    for (size_t i = 0; i < args.size() && parsed.error.empty() && !o.help && !o.version; ++i) {
        const std::string& arg = args[i];
        // Has to come before the "--" prefix test, which would look up an empty name. Everything
        // after it is an operand, even with a leading dash.
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && arg.rfind("--", 0) == 0) {
            const size_t eq = arg.find('=');
            // In "--sort=quick" the equals sign is at 6, so the name is the 6 - 2 = 4 characters
            // from position 2.
            const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            const OptionRule* rule = findLong(name, parsed.error);
            // On a null rule findLong has already set parsed.error. Messages from take show the
            // full name, even when the user typed a shortened one.
            if (rule)
                parsed.error = take(*rule, eq == std::string::npos ? std::nullopt : std::optional(arg.substr(eq + 1)),
                                    i, std::string("--") + rule->name);
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
            // Short options may share one dash. In "-cn1000", c is a flag, then n takes the rest,
            // "1000", as its value.
            for (size_t j = 1; j < arg.size() && parsed.error.empty(); ++j) {
                const OptionRule* rule = findShort(arg[j]);
                if (!rule) {
                    parsed.error = std::string("invalid option -- '") + arg[j] + "'";
                } else if (rule->takesValue) {
                    // With nothing left in the cluster, as in "-cn 1000", rest is empty and take
                    // goes on to the next argument.
                    const std::optional<std::string> rest =
                        j + 1 < arg.size() ? std::optional(arg.substr(j + 1)) : std::nullopt;
                    parsed.error = take(*rule, rest, i, std::string("-") + arg[j]);
                    // The characters that follow were the value, so they must not be read as
                    // options too.
                    break;
                } else {
                    parsed.error = take(*rule, std::nullopt, i, std::string("-") + arg[j]);
                }
            }
        } else {
            operands.push_back(arg);
        }
    }
    if (parsed.error.empty() && !o.help && !o.version)
        parsed.error = completed(o, operands);
    return parsed;
}

std::string usageText() {
    return std::string("Usage: ") + kProgramName +
           " [OPTION]...\n"
           "Try '" +
           kProgramName + " --help' for more information.\n";
}

// As GNU programs put it, the copyright right after the name and version,
// so that help2man makes the manual page's COPYRIGHT section of it.
std::string versionText() {
    // The version, product and company macros have to be string literals, because they are joined
    // to the text beside them at compile time.
    return std::string(kProgramName) + " (" PELLMORE_SERIES_PRODUCT_NAME ") " PELLMORE_SERIES_VERSION_TEXT
                                       "\n"
                                       "Copyright (C) " PELLMORE_SERIES_COMPANY_NAME
                                       ".\n"
                                       "\n"
                                       "Product version " PELLMORE_SERIES_VERSION_TEXT
                                       ", file version " PELLMORE_SERIES_VERSION_TEXT ".\n";
}

// Comes from the same macro as versionText, so the bare number and the full text agree.
std::string versionNumber() { return PELLMORE_SERIES_VERSION_TEXT; }

std::string helpText() {
    // Only the program's name is filled in; the rest is a raw literal, printed just as it stands.
    // Defaults, limits and option names in it are written by hand, so a change to kOptionRules, to
    // a bound in an apply function or to a default in completed has to be made here as well.
    return std::string("Usage: ") + kProgramName + " [OPTION]...\n" +
           R"(Time Pellmore's sort routines over a series of counts, in every build side by side.

Each run builds the starting arrangement afresh, exactly as the Go button
does, times the routine call alone on a monotonic clock and checks that the
result is the input's values in ascending order. A short run is a batch of
K calls timed together, each on its own arrangement built beforehand, K
found per row so that the batch lasts a thousand readings of the clock
(with --repeat auto, at least 2 ms); a row's time is then the batch's over
K. Each build (none: Pellmore, fast:
PellmoreFAST, small: PellmoreSMALL) runs in a worker program of its own
that holds the very routines that build ships.

With no --count, it runs a first series: the five sorts in the fast build
with --count 1000..100000x10 --max-seconds 30, leaving out counts above the
values loaded. On the shipped values it takes a few seconds, or about half
a minute when Insertion sort at 100,000 is estimated within the 30 seconds
and so is timed too.

What to run:
  -s, --sort=LIST        selection, bubble, insertion, shell, quick, all (the
                         five; the default), and std for std::sort on the
                         same input as a reference row
  -o, --order=LIST       random (the data file's order; the default),
                         ascending, descending, all (these three), and the
                         patterns equal (every value (N+1)/2), few-unique
                         (five values from 1 to N, scrambled), organ-pipe
                         (1, 3, 5, ..., 6, 4, 2), sawtooth (rising runs a
                         quarter of N long), nearly-sorted (1 to N with N/50
                         exchanges from a fixed seed)
  -n, --count=LIST       counts N, and ranges FROM..TOxFACTOR (e.g.
                         1000..100000x10 gives 1000, 10000, 100000; TO
                         always ends a range: 1000..5000x10 gives 1000,
                         5000); each must lie from 1 to the number of
                         values loaded
  -b, --build=LIST       none, fast (the default), small, all
      --worker=LABEL=PATH
                         also time the worker program at PATH, built from
                         these sources with other flags (the build's
                         PELLMORE_EXTRA_WORKER_FLAGS), as one more build
                         named LABEL in the same rounds, so that its ratio
                         to the fast build is paired round by round; may be
                         given more than once
      --variant=LIST     checked (the routine as the program runs it; the
                         default), unchecked (the same steps and flags with
                         no checks), per-access (the same with a subscript
                         test at every element access), all; each a row of
                         the five routines beside the checked one
  -r, --repeat=R         measured rounds of each group of rows (default 10),
                         or auto: rounds until every median is known within
                         the precision, at most 100
      --precision=P      with --repeat auto, the half-width of each median's
                         95 % interval to reach, in per cent (default 2)
  -w, --warmup=W         untimed passes over a group's rows at the start of
                         each worker process (default 1); the first pass
                         gives each row's cold first call, reported apart
      --inputs=fresh|fixed
                         fresh (the default): every call sorts an
                         arrangement of its own, built from the seed, the
                         round and its place in the batch, the same for
                         every row of a round (random: a shuffle of the
                         data's first N values, the data's own order for
                         the first call; few-unique and nearly-sorted:
                         scrambled anew; the others as they are); fixed:
                         every call sorts the window's own arrangement, so
                         the processor may learn it
      --seed=S           the fresh inputs' seed (default 1)
      --processes=P      the worker processes that share out a group's
                         rounds, for each build, or each (the default): a
                         process of its own for every round, so that the
                         interval covers what a process fixes (code and
                         data placement, the predictor's history); fewer
                         are faster, and 1 gives intervals within one
                         process
      --cpu=N            pin the workers to CPU N; best a quiet one
  -c, --counts           also count each routine's comparisons and writes on
                         that input, in a separate untimed run
  -d, --data=FILE        read the values from FILE instead of Pellmore.dat
                         in the program's folder
      --max-seconds=S    skip a row whose runs are estimated to take longer
                         than S seconds in all (any number above 0, such
                         as 30, 0.5 or 1e3), and report it as skipped;
                         with --repeat auto, also stop a group's rounds
                         before a row's runs pass S seconds

Output:
  -f, --format=FORMAT    table (the default on a terminal), csv (RFC 4180,
                         otherwise the default), json (one object per line),
                         markdown; the table fits 100 columns, leaving out
                         min … max, then mean ± σ and runs, when there are
                         more, and the others carry every column
  -p, --plot=FILE        write a log-log plot of median time against N, one
                         line per build, sort and order with its fitted
                         line: FILE.png a picture, FILE.svg or FILE.pdf a
                         vector figure for a report
      --plot-size=WxH    the plot's size in pixels, from 400x300 to
                         10000x10000 (default 1200x800)
      --fit-from=N       fit each growth over the counts from N up alone
      --fit-to=N         fit each growth over the counts up to N alone;
                         the summary names the counts left out and why
      --label=TEXT       name the run: in the table's heading, the plot's
                         title, the saved run and --compare's output
      --save=FILE.json   also write the whole run to FILE.json as json
                         lines: the machine, every row with all its samples,
                         the summary, and how the run ended. FILE.json is
                         replaced only by a completed run; one cut short
                         keeps its rows in FILE.json.partial. Neither file
                         may be the data file, standard output or the other
      --compare OLD.json NEW.json
                         run nothing; compare two runs saved by --save: for
                         each row in both, the change of its median with a
                         95 % interval and a verdict (faster, slower, no
                         change within noise), and what differs in the two
                         runs' machines, flags and versions
  -h, --help             show this help and exit
  -V, --version          show the version and exit

Rows are grouped by order and N. Within a group, after the warm-up rounds,
each of R rounds visits every build and sort of the group once, the first
of them rotating from round to round, so that no build or sort always meets
a cold machine; a group's rows are printed and flushed as soon as its rounds
are done, smallest N first. A row shows its K, the median of its runs' times
per call with the half-width of its 95 % interval (a bootstrap over the
runs, seeded, so the same runs give the same interval; none with fewer than
6 runs), and their mean, sample standard deviation, minimum and maximum.

The closing summary gives, for each sort, order and N, each build against
the fast build (without fast, the unoptimised one), for each build, order
and N each sort against the fastest, and each unchecked and per-access row
against the checked one of its build, sort, order and N: the median of the ratios of the two rows'
times round by round, with its 95 % bootstrap interval over the rounds. Where
a build, sort and order was timed at three or more counts whose medians are
at least ten clock readings long, it gives the growth exponent fitted to log
time against log N. Last it lists the rows whose median's interval is wider
than 5 % either side, with what may have caused it (runs outside Tukey's
fences, or a wide spread). With table and markdown output the summary
follows the rows on stdout; with csv and json it goes to stderr, so stdout
stays one format; json adds the summary as objects on stdout, after a first
line that records the machine, the builds' flags and the clock.

At the start stderr states the clock's resolution and the cost of reading
it, and warns when the machine's load average is above half its cores and
--cpu was not given. On a terminal, stderr shows a progress line. Before a
row whose runs are estimated (from the rows already measured, or from the
algorithm's growth) to take more than a minute, stderr says so.

Exit status: 0 when the series ran to its end (rows skipped by --max-seconds
included), 1 when the data file cannot be read, a result is not the sorted
input, a worker fails or the plot or the saved run cannot be written, 2 for
a usage error, a refused count, or an output that is the data file,
standard output or the other output.
)";
}

}  // namespace pellmore::series
