// SPDX-License-Identifier: MIT
// Where each output format puts the pieces of a run: rows and records on
// stdout, the summary's words beside rows for a person on stdout and beside
// rows for a machine on stderr, json's objects and last line on stdout.
#include <gtest/gtest.h>

#include "series/report/Reporters.h"

namespace pellmore::series {
namespace {

TEST(SeriesReporters, EachFormatSendsEachPieceWhereItBelongs) {
    struct Case {
        Format format;
        bool wordsOnStdout, jsonLines;
        const char* headerStart;
        const char* indent;
    };
    const Case cases[] = {
        {Format::Table, true, false, "build", "  "},
        {Format::Markdown, true, false, "| build", "- "},
        {Format::Csv, false, false, "build,program", "  "},
        {Format::Json, false, true, "{\"type\": \"meta\"", "  "},
    };
    SeriesPlan plan;
    RunRecord run;
    run.plan = &plan;
    Row row;
    row.key = {kFastBuild, kQuickSort, kRandomOrder, 10};
    row.seconds = {1e-6};
    row.stats = summarize(row.seconds);
    SeriesResult result;
    result.rows = {row};
    result.groups = {GroupRounds{kRandomOrder, 10, 1}};
    const SummaryFacts facts = summaryFacts(result.rows, 0);
    for (const Case& c : cases) {
        const auto reporter = reporterFor(c.format, {});
        SCOPED_TRACE(reporter->header(run));
        EXPECT_EQ(reporter->header(run).rfind(c.headerStart, 0), 0u);
        EXPECT_EQ(reporter->row(row).find("quick") != std::string::npos, true);
        EXPECT_EQ(reporter->summaryIndent(), c.indent);

        const Output summary = reporter->summary("words\n", facts, result);
        EXPECT_EQ(c.wordsOnStdout ? summary.out : summary.err, "\nwords\n");
        const std::string& otherStream = c.wordsOnStdout ? summary.err : summary.out;
        EXPECT_EQ(otherStream.rfind("{\"type\": \"group\"", 0) == 0, c.jsonLines) << otherStream;
        EXPECT_EQ(otherStream.empty(), !c.jsonLines);
        EXPECT_EQ(reporter->summary("", facts, result).err, "") << "no words, no blank line";
        EXPECT_EQ(reporter->end({}, std::nullopt, 1).rfind("{\"type\": \"end\"", 0) == 0, c.jsonLines);
    }
}

}  // namespace
}  // namespace pellmore::series
