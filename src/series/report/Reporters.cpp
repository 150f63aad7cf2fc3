// SPDX-License-Identifier: MIT
#include "series/report/Reporters.h"

#include "series/report/Formats.h"

namespace pellmore::series {

namespace {

// The summary's words after the rows, when there are any.
std::string afterRows(const std::string& words) { return words.empty() ? std::string() : "\n" + words; }

// table and markdown: a person reads the rows and the summary after them.
class PersonReporter : public Reporter {
public:
    // The format is kept because this one class serves both Table and Markdown, and each call into
    // the formatting functions has to say which of the two it wants.
    PersonReporter(Format format, ReportShape shape) : Reporter(std::move(shape)), format_(format) {}
    std::string header(const RunRecord&) const override {
        return formatHeader(format_, shape_.withCounts, shape_.withVariants, shape_.label);
    }
    std::string row(const Row& row) const override {
        return formatRow(format_, row, shape_.withCounts, shape_.withVariants);
    }
    // The first member of Output is stdout and the second stderr, so the words land under the
    // rows. The facts and the result go unused, since the words already tell a person what they
    // hold.
    Output summary(const std::string& words, const SummaryFacts&, const SeriesResult&) const override {
        return {afterRows(words), {}};
    }
    // Both leads are two characters wide, so summary lines keep the same width in either format.
    std::string summaryIndent() const override { return format_ == Format::Markdown ? "- " : "  "; }

private:
    Format format_;
};

// csv: stdout stays one table; the summary goes beside it.
class CsvReporter : public Reporter {
public:
    using Reporter::Reporter;
    std::string header(const RunRecord&) const override {
        return formatHeader(Format::Csv, shape_.withCounts, shape_.withVariants, shape_.label);
    }
    std::string row(const Row& row) const override {
        return formatRow(Format::Csv, row, shape_.withCounts, shape_.withVariants);
    }
    // The words take the stderr place and stdout gets an empty string, so a program that reads
    // stdout never meets a line that is not a csv row.
    Output summary(const std::string& words, const SummaryFacts&, const SeriesResult&) const override {
        return {{}, afterRows(words)};
    }
};

// json: one object a line on stdout, the record of the run first and last.
class JsonReporter : public Reporter {
public:
    using Reporter::Reporter;
    // The meta line stands where the other formats print column titles. A saved run is read back
    // by this line, so it has to be part of the same stdout text as the rows.
    std::string header(const RunRecord& run) const override { return metaLine(run); }
    std::string row(const Row& row) const override {
        return formatRow(Format::Json, row, shape_.withCounts, shape_.withVariants);
    }
    // Both streams are used: the facts become further json lines on stdout, and the same summary
    // in words goes to stderr.
    Output summary(const std::string& words, const SummaryFacts& facts, const SeriesResult& result) const override {
        return {summaryLines(facts, result), afterRows(words)};
    }
    std::string end(const RunEnd& end, const std::optional<std::array<double, 3>>& loadAverages,
                    double elapsedSeconds) const override {
        return endLine(end, loadAverages, elapsedSeconds);
    }
};

}  // namespace

// Table, markdown and csv inherit this empty text, so a caller can ask any reporter for its end
// line without looking at the format first.
std::string Reporter::end(const RunEnd&, const std::optional<std::array<double, 3>>&, double) const { return {}; }

// The shape is taken by value and moved on into the one reporter that is made, which the caller
// then owns.
std::unique_ptr<Reporter> reporterFor(Format format, ReportShape shape) {
    switch (format) {
    case Format::Csv:
        return std::make_unique<CsvReporter>(std::move(shape));
    case Format::Json:
        return std::make_unique<JsonReporter>(std::move(shape));
    // These two leave the switch for the return below it. With no default label, a compiler that
    // warns about unhandled enumerators can point here when a format is added.
    case Format::Table:
    case Format::Markdown:
        break;
    }
    return std::make_unique<PersonReporter>(format, std::move(shape));
}

}  // namespace pellmore::series
