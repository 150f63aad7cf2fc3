// SPDX-License-Identifier: MIT
// One reporter per output format: what a run prints before its rows, for
// each row, after them and at its very end, and which stream each piece
// goes to. Rows and the machine's records go to stdout; the summary's words
// go to stdout beside rows for a person (table, markdown) and to stderr
// beside rows for a machine (csv, json), where json adds the summary as
// objects on stdout. The --save file is the json reporter's stdout.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "series/Format.h"
#include "series/Row.h"
#include "series/report/JsonLines.h"
#include "series/report/Summary.h"

namespace pellmore::series {

// A piece of output: the text for stdout and the text for stderr.
struct Output {
    std::string out, err;
};

// What every reporter is told about the rows: whether they carry counts, a
// variant column, and the run's label.
struct ReportShape {
    bool withCounts = false;
    bool withVariants = false;
    std::string label;
};

class Reporter {
public:
    explicit Reporter(ReportShape shape) : shape_(std::move(shape)) {}
    virtual ~Reporter() = default;

    // Before the first row.
    virtual std::string header(const RunRecord& run) const = 0;
    // One row, with its line end.
    virtual std::string row(const Row& row) const = 0;
    // After the rows: the summary's words, led by a blank line, and its facts.
    virtual Output summary(const std::string& words, const SummaryFacts& facts, const SeriesResult& result) const = 0;
    // The run's last line, which says how it ended, if the format has one.
    virtual std::string end(const RunEnd& end, const std::optional<std::array<double, 3>>& loadAverages,
                            double elapsedSeconds) const;
    // How the summary's lines are led: a bullet in markdown.
    virtual std::string summaryIndent() const { return "  "; }

protected:
    ReportShape shape_;
};

std::unique_ptr<Reporter> reporterFor(Format format, ReportShape shape);

}  // namespace pellmore::series
