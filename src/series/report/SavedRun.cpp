// SPDX-License-Identifier: MIT
// A saved run read back, its meta line and its rows with their samples, for
// `--compare`.
#include "series/report/SavedRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/OutputFile.h"
#include "platform/ShownText.h"
#include "series/Error.h"
#include "series/MachineRecord.h"
#include "series/Names.h"
#include "series/NumberText.h"
#include "series/Statistics.h"

namespace pellmore::series {
namespace {

// Walks nested objects depth first, growing the dotted prefix on the way down: {"cpu":{"cores":8}}
// becomes "cpu.cores" with the value 8. Arrays are not opened but stay whole as one JSON value. An
// empty nested object leaves no entry, and a name met again overwrites its earlier value.
void flatten(const QJsonObject& object, const std::string& prefix, std::map<std::string, std::string>& into) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string name = prefix + platform::readableText(it.key().toStdString());
        if (it.value().isObject()) {
            flatten(it.value().toObject(), name + ".", into);
        } else {
            // A value alone is no document; wrap it in an array and strip the brackets.
            const QByteArray json = QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact);
            // For the number 42 the wrapped text is "[42]", four bytes, and the two in the middle
            // are kept. Strings keep their quotes.
            into[name] = json.mid(1, json.size() - 2).toStdString();
        }
    }
}

// A field that is absent or not a string comes back empty, which rowFrom takes as a missing name.
std::string text(const QJsonObject& object, const char* field) { return object.value(field).toString().toStdString(); }

// The names read that this version does not know, by part; the code of
// each is kFirstUnknownCode plus its place.
constexpr int kFirstUnknownCode = 1 << 20;
// The static lists live as long as the process, which is what makes codes agree between files. The
// array has one list for each KeyPart, indexed by its value, so a new part needs a larger array or
// at() throws.
std::vector<std::string>& unknownNames(KeyPart part) {
    static std::array<std::vector<std::string>, 4> names;
    return names.at(static_cast<size_t>(part));
}

// An empty result is not an error: it tells savedCode to look among the unknown names instead.
std::optional<int> knownCode(KeyPart part, std::string_view name) {
    switch (part) {
    case KeyPart::Build:
        return codeOf(kBuilds, name);
    case KeyPart::Sort:
        return codeOf(kSorts, name);
    case KeyPart::Order:
        return codeOf(kOrders, name);
    case KeyPart::Variant:
        return codeOf(kVariants, name);
    }
    return std::nullopt;
}

// The way back from knownCode. The code must lie inside the part's table, or at() throws; codes
// from kFirstUnknownCode up are handled by savedName before it gets here.
std::string_view knownName(KeyPart part, int code) {
    switch (part) {
    case KeyPart::Build:
        return kBuilds.at(static_cast<size_t>(code)).option;
    case KeyPart::Sort:
        return kSorts.at(static_cast<size_t>(code));
    case KeyPart::Order:
        return kOrders.at(static_cast<size_t>(code));
    case KeyPart::Variant:
        return kVariants.at(static_cast<size_t>(code));
    }
    return {};
}

// Checks and fills a row in the order its parts depend on each other: the key, the samples, the
// reference timings, the usual timing that needs both, and last the median. The first breach
// throws, led by where, so no half-read row is returned.
SavedRow rowFrom(const QJsonObject& object, const std::string& where) {
    SavedRow row;
    // Names from a file are shown as text a terminal cannot take for commands.
    const auto name = [&object](const char* field) { return platform::readableText(text(object, field)); };
    const std::string build = name("build"), sort = name("sort"), order = name("order"), variant = name("variant");
    // The default of -1 covers a missing n, one that is no number and one with a fraction such as
    // 2.5, so the single test for n < 0 below refuses them all. An n of 0 passes.
    const int64_t n = object.value("n").toInteger(-1);
    if (build.empty() || sort.empty() || order.empty() || n < 0)
        throw SeriesError(where + "a row lacks its build, sort, order or n");
    // The key holds n in 32 bits, so a larger one has to be refused before the cast below could
    // change it.
    if (n > INT32_MAX)
        throw SeriesError(where + "a row's n of " + std::to_string(n) + " is more than any count");
    row.key = {savedCode(KeyPart::Build, build), savedCode(KeyPart::Sort, sort), savedCode(KeyPart::Order, order),
               static_cast<int32_t>(n), variant.empty() ? kCheckedVariant : savedCode(KeyPart::Variant, variant)};
    const QJsonArray samples = object.value("samples").toArray();
    // The size is tested before the loop, so an oversized row is refused without copying its
    // samples.
    if (static_cast<size_t>(samples.size()) > kMostSavedSamples)
        throw SeriesError(where + "a row of " + std::to_string(samples.size()) + " samples, more than the " +
                          std::to_string(kMostSavedSamples) + " --compare reads");
    for (const auto& value : samples) {
        const double seconds = value.toDouble();
        // Written as !(seconds > 0) so that a NaN fails too, since every ordered comparison with
        // NaN is false.
        if (!value.isDouble() || !(seconds > 0) || !std::isfinite(seconds))
            throw SeriesError(where + "a row's samples are not all positive times in seconds");
        if (seconds > kLongestSavedSample)
            throw SeriesError(where + "a row's sample of " + shortestNumber(seconds) + " s is no timing");
        row.samples.push_back(seconds);
    }
    // A missing samples field, or one that is not an array, reads as an empty array, skips the
    // loop and is refused here.
    if (row.samples.empty())
        throw SeriesError(where + "a row has no samples");
    // An absent reference_s gives an empty array, so the loop does not run and the row simply has
    // no reference timings.
    for (const auto& value : object.value("reference_s").toArray()) {
        if (!value.isDouble() || !(value.toDouble() > 0))
            throw SeriesError(where + "a row's reference timings are not all positive times in seconds");
        row.reference.push_back(value.toDouble());
    }
    // Absent and null differ here: without the field usualReference stays 0, while a null is
    // present but no number and is refused. A usual timing also demands a reference for each
    // sample, because the scaling below divides round by round.
    if (const QJsonValue usual = object.value("usual_reference_s"); !usual.isUndefined()) {
        if (!usual.isDouble() || !(usual.toDouble() > 0) || !hasEveryReference(row.samples, row.reference))
            throw SeriesError(
                where +
                "a row's usual reference timing is not a positive time, or a sample lacks its reference timing");
        row.usualReference = usual.toDouble();
    }
    // The median is worked out again from the samples rather than read from the file, so it must
    // come after the samples, references and usual timing are all in place.
    row.median = median(atUsualSpeed(row.samples, row.reference, row.usualReference));
    return row;
}

// Takes a saved run's lines one at a time.
class SavedRunParser {
public:
    explicit SavedRunParser(const std::string& name) : name_(name) {}

    // complete: the line ended with a line break; only the last may not.
    void line(const std::string& line, bool complete) {
        // Blank lines are counted before they are skipped, so the number in a complaint matches
        // what an editor shows.
        ++number_;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            return;
        const std::string where = name_ + ": line " + std::to_string(number_) + ": ";
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        // A line can be valid JSON and still be an array, hence the second test.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            // A broken line that did end with a line break is damage and stops the read. Without
            // the break it is the tail of a run that died while writing, so a warning is enough
            // and the earlier rows still count.
            if (complete)
                throw SeriesError(where + "not a JSON object");
            run_.warnings.push_back(where + "cut short mid-way, so it is skipped");
            return;
        }
        const QJsonObject object = document.object();
        const QString type = object.value("type").toString();
        // Lines of another type, such as those of the summary, match no branch and are passed
        // over. A second meta line is merged over the first, field by field.
        if (type == "meta") {
            flatten(object, "", run_.meta);
            metaSeen_ = true;
        } else if (type == "row") {
            run_.rows.push_back(rowFrom(object, where));
        } else if (type == "end") {
            // Any end line counts as an ending, whatever its status; the two statuses below add a
            // warning, and others pass without one.
            endSeen_ = true;
            const std::string status = text(object, "status");
            if (status == "interrupted")
                run_.warnings.push_back(name_ + ": the run was interrupted by " +
                                        platform::readableText(text(object, "signal")) + "; its rows are compared");
            else if (status == "failed")
                run_.warnings.push_back(name_ + ": the run failed (" + platform::readableText(text(object, "reason")) +
                                        "); its rows are compared");
        }
    }

    // Called once, after the last line, because it moves the run out of the parser. A missing meta
    // line is an error, while a missing end line is a warning, as rows without an ending can still
    // be compared.
    SavedRun finish() {
        if (!metaSeen_)
            throw SeriesError(name_ + ": no meta line; is it a run saved by --save?");
        if (!endSeen_)
            run_.warnings.push_back(name_ + ": no end line, so the run was cut short; its rows are compared");
        // The move is spelled out because run_ is a member: a plain return would copy all the
        // rows.
        return std::move(run_);
    }

private:
    std::string name_;
    SavedRun run_;
    int number_ = 0;
    bool metaSeen_ = false, endSeen_ = false;
};

// Being noreturn, it lets callers carry on after a failed check without a return of their own.
[[noreturn]] void cannotRead(const std::string& path, const std::string& why) {
    throw SeriesError("cannot read '" + path + "': " + why);
}

}  // namespace

// Known names are tried first. Otherwise the name's place in its part's list decides: the first
// unknown sort gets 1048576, the next new one 1048577, and either name gets the same code when it
// is met again. Names are appended and not removed, so a code once given stays valid.
int savedCode(KeyPart part, const std::string& name) {
    if (const std::optional<int> code = knownCode(part, name))
        return *code;
    std::vector<std::string>& unknown = unknownNames(part);
    auto it = std::find(unknown.begin(), unknown.end(), name);
    // The iterator is taken anew from insert, since growing the vector invalidates the old one and
    // the place is computed from it below.
    if (it == unknown.end())
        it = unknown.insert(it, name);
    return kFirstUnknownCode + static_cast<int>(it - unknown.begin());
}

// Splits codes the same way savedCode hands them out. A code past the names met so far makes at()
// throw.
std::string savedName(KeyPart part, int code) {
    if (code >= kFirstUnknownCode)
        return unknownNames(part).at(static_cast<size_t>(code - kFirstUnknownCode));
    return std::string(knownName(part, code));
}

// The variant is named when it is not the checked one, so ordinary rows read shorter: "fast std
// random N = 7".
std::string savedRowName(const RowKey& key) {
    return savedName(KeyPart::Build, key.build) + " " + savedName(KeyPart::Sort, key.sort) +
           (key.variant == kCheckedVariant ? "" : " " + savedName(KeyPart::Variant, key.variant)) + " " +
           savedName(KeyPart::Order, key.order) + " N = " + groupedDigits(static_cast<uint64_t>(key.n));
}

// Text "a\nb" gives the parser "a" as complete and "b" as incomplete. Text that ends with a line
// break gives no extra empty line, because start then equals the size and the loop stops.
SavedRun parseSavedRun(const std::string& text, const std::string& name) {
    SavedRunParser parser(name);
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const bool complete = end != std::string::npos;
        parser.line(text.substr(start, complete ? end - start : std::string::npos), complete);
        start = complete ? end + 1 : text.size();
    }
    return parser.finish();
}

SavedRun readSavedRun(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO from waiting before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        cannotRead(path, std::strerror(errno));
    // Closes the descriptor on every way out from here, including the throws of cannotRead and of
    // the parser.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the file that is checked is the very
    // one that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        cannotRead(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        cannotRead(path, platform::notRegularReason(info.st_mode));
    try {
        SavedRunParser parser(path);
        std::string line;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A signal can interrupt a read before it got any bytes; that is no failure, so it is
            // tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                cannotRead(path, std::strerror(errno));
            if (got == 0)
                break;
            // A read can hold many lines or a piece of one. Each turn appends up to the next line
            // break; without one the piece stays in line and the next read adds to it, so lines
            // that straddle two reads come out whole.
            for (std::string_view rest(buffer, static_cast<size_t>(got)); !rest.empty();) {
                const size_t end = rest.find('\n');
                line.append(rest.substr(0, end));
                // Tested after each append, so a file without line breaks cannot fill the memory:
                // line grows past the limit by at most one buffer before this stops it.
                if (line.size() > kMostSavedLineBytes)
                    cannotRead(path, "a line is longer than " + std::to_string(kMostSavedLineBytes) +
                                         " bytes; is it a run saved by --save?");
                if (end == std::string_view::npos)
                    break;
                parser.line(line, true);
                line.clear();
                rest.remove_prefix(end + 1);
            }
        }
        // What is left had no line break after it, so the parser gets it as incomplete and may
        // skip it with a warning.
        if (!line.empty())
            parser.line(line, false);
        return parser.finish();
    } catch (const std::bad_alloc&) {
        // Turns running out of memory into the same kind of error as any other unreadable file.
        // SeriesErrors thrown inside the try are not caught here and keep their own words.
        cannotRead(path, "not enough memory for its rows");
    }
}

}  // namespace pellmore::series
