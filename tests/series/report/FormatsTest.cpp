// SPDX-License-Identifier: MIT
// The four output formats: one header, one line per row, each complete by
// itself.
#include <gtest/gtest.h>

#include <string>

#include "series/report/Formats.h"

namespace pellmore::series {
namespace {

// Renders fixed rows through formatHeader and formatRow in each of the four formats and compares
// the text, whole or by fragments. Two builders supply the rows, apart from one of a single round:
// three runs, too few for an interval, with counts on request, and six runs with an interval and a
// batch size. Their keys are indices, so {0, 4, 2, 100000} comes out as none, quick, descending.
// Statistics come from summarize; tests that need other figures overwrite them afterwards, and the
// samples then no longer match.
Row sampleRow(bool withCounts) {
    Row row;
    row.key = {0, 4, 2, 100000};
    row.seconds = {0.25, 0.5, 0.125};
    row.first = {0.75};
    row.reference = {5e-4, 5.5e-4, 5e-4};
    row.stats = summarize(row.seconds);
    if (withCounts)
        row.counts = WorkCounts{224834201, 10000000};
    return row;
}

// Six runs, enough for an interval: 1.5 to 5.5 around the median 3.5.
Row steadierRow() {
    Row row;
    row.key = {1, 0, 0, 7};
    row.seconds = {1, 2, 3, 4, 5, 6};
    row.stats = summarize(row.seconds);
    row.batch = 12000;
    return row;
}

TEST(SeriesFormats, CsvHasAHeaderAndOneRecordPerRow) {
    EXPECT_EQ(formatHeader(Format::Csv, true),
              "build,program,sort,order,n,runs,k,median_s,median_ci95_low_s,median_ci95_high_s,mean_s,stddev_s,min_s,"
              "max_s,outliers,compares,writes\r\n");
    EXPECT_EQ(formatHeader(Format::Csv, false),
              "build,program,sort,order,n,runs,k,median_s,median_ci95_low_s,median_ci95_high_s,mean_s,stddev_s,min_s,"
              "max_s,outliers\r\n");
    // Three runs have no interval: its two fields stay empty.
    EXPECT_EQ(formatRow(Format::Csv, sampleRow(true), true),
              "none,Pellmore,quick,descending,100000,3,1,0.25,,,0.2916666666666667,0.19094065395649332,0.125,0.5,0,"
              "224834201,10000000\r\n");
    // The deviation divides by one less than the runs: the squared distances from 3.5 add up to
    // 17.5, and √(17.5 / 5) = 1.8708. The batch of 12000 lands in column k.
    EXPECT_EQ(formatRow(Format::Csv, steadierRow(), false),
              "fast,PellmoreFAST,selection,random,7,6,12000,3.5,1.5,5.5,3.5,1.8708286933869707,1,6,0\r\n");
    // std::sort has no counts: the fields stay empty.
    Row reference = sampleRow(false);
    reference.key.sort = 5;
    const std::string record = formatRow(Format::Csv, reference, true);
    EXPECT_NE(record.find(",std,descending,"), std::string::npos);
    // Two commas before the line end mean that both count fields exist but are empty, so the
    // record keeps as many fields as the header.
    EXPECT_EQ(record.substr(record.size() - 4), ",,\r\n");
}

TEST(SeriesFormats, CsvQuotesOnlyWhatMustBeQuoted) {
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    // A quote inside a quoted field is doubled, so that a reader can tell it from the closing one.
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
}

TEST(SeriesFormats, JsonIsOneObjectPerLine) {
    EXPECT_EQ(formatHeader(Format::Json, true), "");
    // Samples keep the order of the runs, while the median is the middle by size. Numbers take the
    // shorter spelling, and plain decimals on a tie: 5e-04 beats 0.0005, but 0.00055 is as long as
    // 5.5e-04. A missing interval is null, not a left-out key.
    EXPECT_EQ(formatRow(Format::Json, sampleRow(true), true),
              "{\"type\": \"row\", \"build\": \"none\", \"program\": \"Pellmore\", \"sort\": \"quick\", "
              "\"variant\": \"checked\", \"order\": \"descending\", \"n\": 100000, \"runs\": 3, \"k\": 1, "
              "\"median_s\": 0.25, "
              "\"median_ci95\": null, \"mean_s\": 0.2916666666666667, \"stddev_s\": 0.19094065395649332, "
              "\"min_s\": 0.125, \"max_s\": 0.5, \"outliers\": 0, \"samples\": [0.25, 0.5, 0.125], "
              "\"first\": [0.75], \"reference_s\": [5e-04, 0.00055, 5e-04], "
              "\"compares\": 224834201, \"writes\": 10000000}\n");
    const std::string steadier = formatRow(Format::Json, steadierRow(), false);
    EXPECT_NE(steadier.find("\"k\": 12000, \"median_s\": 3.5, \"median_ci95\": [1.5, 5.5], "), std::string::npos)
        << steadier;
    // Empty lists are written as []. Without counts asked for, the object ends at reference_s and
    // has no compares or writes keys.
    EXPECT_NE(steadier.find("\"samples\": [1, 2, 3, 4, 5, 6], \"first\": [], \"reference_s\": []}"), std::string::npos)
        << steadier;
    Row reference = sampleRow(false);
    reference.key.sort = 5;
    const std::string line = formatRow(Format::Json, reference, true);
    // Counts are asked for but the row has none: the keys stay and hold null.
    EXPECT_NE(line.find("\"compares\": null, \"writes\": null}"), std::string::npos) << line;
    EXPECT_EQ(jsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
}

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// formatHeader's third argument and formatRow's fourth ask for the column; both must get the same
// value, or the fields shift against their titles. JSON is called without it and still names the
// variant.
TEST(SeriesFormats, VariantsHaveAColumnWhenARunTimesThem) {
    Row perAccess = steadierRow();
    perAccess.key.variant = kPerAccessVariant;
    EXPECT_TRUE(startsWith(formatHeader(Format::Csv, false, true), "build,program,sort,variant,order,n,"));
    EXPECT_TRUE(
        startsWith(formatRow(Format::Csv, perAccess, false, true), "fast,PellmoreFAST,selection,per-access,random,"));
    EXPECT_NE(formatRow(Format::Json, perAccess, false).find("\"variant\": \"per-access\""), std::string::npos);
    EXPECT_TRUE(startsWith(formatHeader(Format::Table, false, true), "build  sort       variant     order"));
    EXPECT_TRUE(startsWith(formatRow(Format::Table, perAccess, false, true), "fast   selection  per-access  random"));
    EXPECT_TRUE(
        startsWith(formatRow(Format::Markdown, perAccess, false, true), "| fast | selection | per-access | random |"));
    EXPECT_EQ(formatHeader(Format::Table, false).find("variant"), std::string::npos);
    EXPECT_EQ(formatHeader(Format::Csv, false).find("variant"), std::string::npos);
}

// The characters of text as a terminal shows them (UTF-8 decoded).
std::u32string shown(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Continuation bytes, 10xxxxxx, are skipped, so a character counts once and is stored as
        // its first byte. That is enough for widths and positions, but a title outside ASCII must
        // go through shown too before it is searched for.
        if ((b & 0xC0u) != 0x80u)
            out += static_cast<char32_t>(b);
    }
    return out;
}

TEST(SeriesFormats, TableColumnsLineUpWithTheHeader) {
    const std::u32string header = shown(formatHeader(Format::Table, true));
    const std::string rowText = formatRow(Format::Table, sampleRow(true), true);
    const std::u32string row = shown(rowText);
    // Right-aligned columns end where their titles end.
    for (const char* title : {"N", "median", "± 95 %", "writes"}) {
        const std::u32string t = shown(title);
        // One past the title's last character, so end - 1 is where a right-aligned value has its
        // last character.
        const size_t end = header.find(t) + t.size();
        EXPECT_NE(row[end - 1], U' ') << title << "\n" << rowText;
        EXPECT_TRUE(row[end] == U' ' || row[end] == U'\n') << title << "\n" << rowText;
    }
    EXPECT_EQ(header.size(), row.size());
    EXPECT_NE(rowText.find("100,000"), std::string::npos);
    EXPECT_NE(rowText.find("250 ms"), std::string::npos);
    EXPECT_NE(rowText.find("224,834,201"), std::string::npos);
    const std::string withoutCounts = formatRow(Format::Table, sampleRow(false), false);
    // The table writes the unit once for mean and σ, where Markdown repeats it after each number.
    EXPECT_NE(withoutCounts.find("291.7 ± 190.9 ms"), std::string::npos) << withoutCounts;
    const std::u32string plainHeader = shown(formatHeader(Format::Table, false));
    const std::u32string plainRow = shown(withoutCounts);
    const size_t kEnd = plainHeader.find(U"  K") + 3;
    EXPECT_EQ(plainRow[kEnd - 1], U'1') << withoutCounts;  // K, right-aligned under its title
}

// A run of one round has no spread, which the table and markdown show as a
// dash; a run's label leads the table and heads the markdown.
TEST(SeriesFormats, OneRoundHasNoSpreadAndALabelLeadsTheTable) {
    Row row;
    row.key = {kFastBuild, kInsertionSort, kRandomOrder, 1000000};
    row.seconds = {59.69};
    row.stats = summarize(row.seconds);
    for (const Format format : {Format::Table, Format::Markdown}) {
        const std::string text = formatRow(format, row, false);
        // The dash says that the spread is unknown; ± 0 would claim that several runs agreed
        // exactly.
        EXPECT_NE(text.find("59.69 s ± –"), std::string::npos) << text;
        EXPECT_EQ(text.find("± 0"), std::string::npos) << text;
    }
    EXPECT_EQ(formatHeader(Format::Table, false, false, "Lab 3").rfind("Lab 3\n\nbuild", 0), 0u);
    EXPECT_EQ(formatHeader(Format::Markdown, false, false, "Lab 3").rfind("### Lab 3\n\n| build", 0), 0u);
    EXPECT_EQ(formatHeader(Format::Csv, false, false, "Lab 3").rfind("build,", 0), 0u) << "CSV stays one format";
}

// The table fits 100 columns with the widest values a row can have, folding
// the least needed columns when there are too many; Markdown keeps them all.
TEST(SeriesFormats, TableFitsOneHundredColumns) {
    // Only widths matter here: 99,999,999 takes ten characters and each count of 499,999,500,000
    // fifteen. That count is N(N − 1)/2 for N = 1,000,000, not for the n set below.
    Row wide = sampleRow(true);
    wide.key.n = 99999999;
    wide.stats.mean = 0.0012345;
    wide.stats.stddev = 0.000012345;
    wide.stats.min = 0.00099876;
    wide.stats.max = 0.0012345;
    wide.counts = WorkCounts{499999500000, 499999500000};  // Bubble at a million
    for (const bool withCounts : {false, true}) {
        SCOPED_TRACE(withCounts ? "with counts" : "without counts");
        const std::u32string header = shown(formatHeader(Format::Table, withCounts));
        const std::u32string row = shown(formatRow(Format::Table, wide, withCounts));
        EXPECT_LE(header.size(), 101u);  // the line feed
        // A value wider than its column would make the row longer than the header, even where both
        // stay within the limit.
        EXPECT_EQ(row.size(), header.size());
        EXPECT_NE(header.find(U"median"), std::u32string::npos);
    }
    // Without counts only min … max folds; the batch and the interval stay.
    const std::string plain = formatHeader(Format::Table, false);
    EXPECT_EQ(plain.find("min … max"), std::string::npos) << plain;
    EXPECT_NE(plain.find("mean ± σ"), std::string::npos) << plain;
    EXPECT_NE(plain.find("  K  "), std::string::npos) << plain;
    EXPECT_NE(plain.find("± 95 %"), std::string::npos) << plain;
    EXPECT_NE(formatHeader(Format::Markdown, true).find("| mean ± σ | min … max | compares | writes |"),
              std::string::npos);
}

TEST(SeriesFormats, AnIntervalThatIsNotSymmetricIsShownAsItIs) {
    Row row = steadierRow();  // median 3.5
    const struct {
        double low, high;
        const char *table, *markdown;
    } cases[] = {
        {3.5 * (1 - 0.168), 3.5 * 1.045, "−16.8/+4.5 %", "| −16.8 % / +4.5 % |"},
        {3.5 * 0.98, 3.5 * 1.02, "±2.0 %", "| ±2.0 % |"},
    };
    for (const auto& c : cases) {
        // Only the interval is replaced; the percentages are still taken from the median of 3.5.
        row.stats.medianCi95 = Interval{c.low, c.high};
        const std::string table = formatRow(Format::Table, row, false);
        EXPECT_NE(table.find(c.table), std::string::npos) << table;
        const std::string markdown = formatRow(Format::Markdown, row, false);
        EXPECT_NE(markdown.find(c.markdown), std::string::npos) << markdown;
    }
}

TEST(SeriesFormats, MarkdownIsATable) {
    const std::string header = formatHeader(Format::Markdown, false);
    EXPECT_EQ(header.substr(0, header.find('\n')),
              "| build | sort | order | N | runs | K | median | ± 95 % | mean ± σ | min … max |");
    EXPECT_NE(header.find("| --- | --- | --- | --: |"), std::string::npos);
    // Three runs have no interval, which a dash marks here, where CSV leaves the field empty.
    EXPECT_EQ(formatRow(Format::Markdown, sampleRow(false), false),
              "| none | quick | descending | 100,000 | 3 | 1 | 250 ms | - | 291.7 ms ± 190.9 ms | 125 ms … 500 ms |\n");
    // The interval from 1.5 to 5.5 lies 2 to either side of the median, and 2 / 3.5 = 57.1 %.
    EXPECT_EQ(formatRow(Format::Markdown, steadierRow(), false),
              "| fast | selection | random | 7 | 6 | 12,000 | 3.5 s | ±57.1 % | 3.5 s ± 1.871 s | 1 s … 6 s |\n");
}

}  // namespace
}  // namespace pellmore::series
