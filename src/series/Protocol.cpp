// SPDX-License-Identifier: MIT
#include "series/Protocol.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "series/Names.h"
#include "series/NumberText.h"

namespace pellmore::series {

namespace {

// Turns each message into one line of text and back. A formatLine overload writes a verb and its
// fields with single blanks between them; the parse function for that type splits the line, checks
// verb and word count before it touches a field, and gives nullopt at the first thing that does
// not fit. Free text takes another path, through escapeText and textAfter, because its blanks must
// survive. Nothing is kept between calls, and since several answers begin with the same "ok", the
// caller must pick the parser by the request it sent.
constexpr std::string_view kReady = "ready", kLoadError = "load-error", kTime = "time", kCount = "count",
                           kCalibrate = "calibrate", kAbout = "about", kQuit = "quit", kReference = "reference",
                           kOk = "ok", kError = "error";

// The words of a line, split at blanks.
std::vector<std::string_view> words(std::string_view line) {
    // The words are views into line, so they hold only as long as its text does.
    std::vector<std::string_view> result;
    size_t i = 0;
    while (i < line.size()) {
        // Runs of blanks give no empty words. Only the blank separates: a tab or a carriage return
        // stays in its word and makes a number there fail.
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        // Blanks at the end of the line leave i at start, and no word is added.
        if (i > start)
            result.push_back(line.substr(start, i - start));
    }
    return result;
}

// A whole word as a number of type T, digits only; nullopt unless all of
// it reads and fits.
template <class T>
std::optional<T> wholeNumber(std::string_view word) {
    T value{};
    // from_chars would take a minus sign for a signed type, so the first character is tested
    // beforehand; every number read here is therefore at least 0.
    if (word.empty() || word[0] < '0' || word[0] > '9')
        return std::nullopt;
    // A number too large for T fails through ec, such as 2147483648 for an int32_t.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// A whole word as a double, all of it.
std::optional<double> decimalNumber(std::string_view word) {
    // Unlike wholeNumber this takes a sign, an exponent, "inf" and "nan", so a caller that needs a
    // range tests for it.
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// A code that indexes a table of n names.
std::optional<int> codeBelow(std::string_view word, size_t n) {
    const auto code = wholeNumber<int>(word);
    // wholeNumber gives nothing below 0, so the cast cannot wrap. With n = 3 the codes 0 to 2
    // pass.
    if (!code || static_cast<size_t>(*code) >= n)
        return std::nullopt;
    return code;
}

// The escaped text after "verb ", or nullopt when the line has another verb.
std::optional<std::string> textAfter(std::string_view verb, std::string_view line) {
    // The length test comes first so that line[verb.size()] exists. The blank must follow the verb
    // directly, so "okay" is not "ok", while "error " with nothing after it gives an empty text.
    if (line.size() <= verb.size() || line.substr(0, verb.size()) != verb || line[verb.size()] != ' ')
        return std::nullopt;
    return unescapeText(line.substr(verb.size() + 1));
}

std::string joined(std::string_view verb, const std::string& rest) { return std::string(verb) + " " + rest; }

// The order here must stay that of drawAt, which reads the two by position.
std::string drawWords(const InputDraw& d) { return std::to_string(d.seed) + " " + std::to_string(d.windowCalls); }

// SEED WINDOW at w[at] and w[at + 1].
std::optional<InputDraw> drawAt(const std::vector<std::string_view>& w, size_t at) {
    // Neither index is checked, so the caller makes sure beforehand that w has at least at + 2
    // words.
    const auto seed = wholeNumber<uint64_t>(w[at]);
    const auto window = wholeNumber<int32_t>(w[at + 1]);
    if (!seed || !window)
        return std::nullopt;
    return InputDraw{*seed, *window};
}

// A message of one word alone.
bool isWord(std::string_view line, std::string_view word) {
    const auto w = words(line);
    return w.size() == 1 && w[0] == word;
}

}  // namespace

std::string formatLine(const Ready& m) { return joined(kReady, std::to_string(m.dataCount)); }
std::string formatLine(const LoadError& m) { return joined(kLoadError, escapeText(m.description)); }
std::string formatLine(const Job& m) {
    const std::string input = std::to_string(m.order) + " " + std::to_string(m.n);
    // A count leaves out variant, batch and draw, so those fields of the job do not reach the
    // worker and parseJob fills in fixed values.
    if (m.kind == JobKind::Count)
        return joined(kCount, std::to_string(m.sort) + " " + input);
    return joined(kTime, std::to_string(m.sort) + " " + std::to_string(m.variant) + " " + input + " " +
                             std::to_string(m.batch) + " " + drawWords(m.inputs));
}
std::string formatLine(const Calibrate& m) {
    // The words go sort, variant, order, which is not the order of the struct's fields.
    return joined(kCalibrate, std::to_string(m.sort) + " " + std::to_string(m.variant) + " " + std::to_string(m.order) +
                                  " " + std::to_string(m.n) + " " + shortestNumber(m.target) + " " +
                                  drawWords(m.inputs));
}
std::string formatLine(const AboutRequest&) { return std::string(kAbout); }
std::string formatLine(const Quit&) { return std::string(kQuit); }
std::string formatLine(const ReferenceRequest&) { return std::string(kReference); }
// The shortest text reads back as the same double, so a time loses nothing on its way.
std::string formatLine(const Timed& m) { return joined(kOk, shortestNumber(m.seconds)); }
std::string formatLine(const Counted& m) {
    return joined(kOk, std::to_string(m.counts.compares) + " " + std::to_string(m.counts.writes));
}
std::string formatLine(const Calibrated& m) {
    return joined(kOk, std::to_string(m.batch) + " " + shortestNumber(m.seconds));
}
std::string formatLine(const About& m) {
    // escapeText leaves tabs as they are, so the flags themselves must hold none: parseAbout turns
    // away a line with a third tab.
    return joined(kOk, shortestNumber(m.resolution) + " " + shortestNumber(m.overhead) + " " + escapeText(m.flags) +
                           "\t" + escapeText(m.variantFlags) + "\t" + escapeText(m.referenceFlags));
}
std::string formatLine(const Failed& m) { return joined(kError, escapeText(m.text)); }

std::optional<Ready> parseReady(std::string_view line) {
    const auto w = words(line);
    if (w.size() != 2 || w[0] != kReady)
        return std::nullopt;
    const auto count = wholeNumber<int32_t>(w[1]);
    if (!count)
        return std::nullopt;
    return Ready{*count};
}

std::optional<LoadError> parseLoadError(std::string_view line) {
    auto text = textAfter(kLoadError, line);
    if (!text)
        return std::nullopt;
    return LoadError{std::move(*text)};
}

std::optional<Job> parseJob(std::string_view line) {
    auto w = words(line);
    const bool time = !w.empty() && w[0] == kTime, count = !w.empty() && w[0] == kCount;
    // The sizes include the verb. Both are settled here, before any word is indexed.
    if (!(time && w.size() == 8) && !(count && w.size() == 4))
        return std::nullopt;
    // A count's words are a time's without the variant, the batch and the draw.
    const auto inputs = time ? drawAt(w, 6) : std::optional<InputDraw>(InputDraw{});
    // The variant and the draw are read before the erase below, which moves every later word down
    // by one.
    const auto variant = time ? codeBelow(w[2], kVariants.size()) : std::optional<int>(kCheckedVariant);
    // Without the variant both kinds have sort, order and n at 1 to 3. "time 2 1 0 1000 16 42 3"
    // gives variant 1 and the draw 42 and 3, then sort 2, order 0, n 1000 and, at 4, batch 16.
    if (time)
        w.erase(w.begin() + 2);
    const auto sort = codeBelow(w[1], kSorts.size());
    const auto order = codeBelow(w[2], kOrders.size());
    const auto n = wholeNumber<int32_t>(w[3]);
    const auto batch = time ? wholeNumber<int32_t>(w[4]) : std::optional<int32_t>(1);
    // A batch of 0 is turned away, as there would be no call to time; an n of 0 passes.
    if (!sort || !variant || !order || !n || !batch || *batch < 1 || !inputs)
        return std::nullopt;
    // The fields are filled by position and several are plain ints, so a swap would still compile.
    // The variant comes after the batch here, though it is second on the line.
    return Job{time ? JobKind::Time : JobKind::Count, *sort, *order, *n, *batch, *variant, *inputs};
}

std::optional<Calibrate> parseCalibrate(std::string_view line) {
    const auto w = words(line);
    if (w.size() != 8 || w[0] != kCalibrate)
        return std::nullopt;
    const auto sort = codeBelow(w[1], kSorts.size());
    const auto variant = codeBelow(w[2], kVariants.size());
    const auto order = codeBelow(w[3], kOrders.size());
    const auto n = wholeNumber<int32_t>(w[4]);
    const auto target = decimalNumber(w[5]);
    const auto inputs = drawAt(w, 6);
    // Written as a negated comparison so that a NaN target fails too; a target of 0 passes.
    if (!sort || !variant || !order || !n || !target || !(*target >= 0) || !inputs)
        return std::nullopt;
    return Calibrate{*sort, *order, *n, *target, *variant, *inputs};
}

std::optional<AboutRequest> parseAboutRequest(std::string_view line) {
    return isWord(line, kAbout) ? std::optional(AboutRequest{}) : std::nullopt;
}

std::optional<Quit> parseQuit(std::string_view line) {
    return isWord(line, kQuit) ? std::optional(Quit{}) : std::nullopt;
}

std::optional<ReferenceRequest> parseReferenceRequest(std::string_view line) {
    return isWord(line, kReference) ? std::optional(ReferenceRequest{}) : std::nullopt;
}

std::optional<Timed> parseTimed(std::string_view line) {
    const auto w = words(line);
    if (w.size() != 2 || w[0] != kOk)
        return std::nullopt;
    const auto seconds = decimalNumber(w[1]);
    // A run takes a finite time of at least 0: anything else is no time.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        return std::nullopt;
    return Timed{*seconds};
}

std::optional<Counted> parseCounted(std::string_view line) {
    const auto w = words(line);
    // Three words after this verb also fit a Calibrated: "ok 5 7" reads as either, and only the
    // request tells them apart.
    if (w.size() != 3 || w[0] != kOk)
        return std::nullopt;
    const auto compares = wholeNumber<uint64_t>(w[1]);
    const auto writes = wholeNumber<uint64_t>(w[2]);
    if (!compares || !writes)
        return std::nullopt;
    return Counted{{*compares, *writes}};
}

std::optional<Calibrated> parseCalibrated(std::string_view line) {
    const auto w = words(line);
    if (w.size() != 3 || w[0] != kOk)
        return std::nullopt;
    const auto batch = wholeNumber<int32_t>(w[1]);
    const auto seconds = decimalNumber(w[2]);
    // The batch is held to at least 1, as in parseJob, so it can go into a Job unchanged.
    if (!batch || *batch < 1 || !seconds)
        return std::nullopt;
    return Calibrated{*batch, *seconds};
}

std::optional<About> parseAbout(std::string_view line) {
    // ok RESOLUTION OVERHEAD FLAGS<tab>FLAGS<tab>FLAGS, where the flags are
    // all the rest, blanks included, and each may be empty.
    auto rest = textAfter(kOk, line);
    if (!rest)
        return std::nullopt;
    // The line is cut by hand because words() would break up the flags. Only single blanks fit
    // before them: a doubled one leaves an empty number, which fails.
    const size_t first = rest->find(' ');
    const size_t second = first == std::string::npos ? first : rest->find(' ', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const auto resolution = decimalNumber(std::string_view(*rest).substr(0, first));
    const auto overhead = decimalNumber(std::string_view(*rest).substr(first + 1, second - first - 1));
    const std::string flags = rest->substr(second + 1);
    const size_t tab = flags.find('\t');
    const size_t nextTab = tab == std::string::npos ? tab : flags.find('\t', tab + 1);
    // Exactly two tabs must be there. "-O2 -g", tab, "-O2", tab gives those two texts and an empty
    // third.
    if (!resolution || !overhead || nextTab == std::string::npos || flags.find('\t', nextTab + 1) != std::string::npos)
        return std::nullopt;
    return About{*resolution, *overhead, flags.substr(0, tab), flags.substr(tab + 1, nextTab - tab - 1),
                 flags.substr(nextTab + 1)};
}

std::optional<Failed> parseFailed(std::string_view line) {
    auto text = textAfter(kError, line);
    if (!text)
        return std::nullopt;
    return Failed{std::move(*text)};
}

std::string escapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The backslash is escaped too; otherwise a text that already holds a backslash and an n
        // would come back as a line feed.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescapeText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Stepping over the escaped character keeps it from being read again, so two backslashes
        // and an n give one backslash and an n, not a line feed. A character other than n or r
        // stands for itself, which covers the doubled backslash.
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

}  // namespace pellmore::series
