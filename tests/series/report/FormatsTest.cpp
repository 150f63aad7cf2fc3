// SPDX-License-Identifier: MIT
// The four output formats: one header, one line per row, each complete by
// itself.
#include <gtest/gtest.h>

#include <string>

#include "series/report/Formats.h"

namespace pellmore::series {
namespace {

Row sampleRow(bool withCounts) {
    Row row;
    row.key = {0, 4, 2, 100000};
    row.seconds = {0.25, 0.5, 0.125};
    row.stats = summarize(row.seconds);
    if (withCounts)
        row.counts = WorkCounts{224834201, 10000000};
    return row;
}

TEST(SeriesFormats, CsvHasAHeaderAndOneRecordPerRow) {
    EXPECT_EQ(formatHeader(Format::Csv, true),
              "build,program,sort,order,n,runs,median_s,mean_s,stddev_s,min_s,max_s,compares,writes\r\n");
    EXPECT_EQ(formatHeader(Format::Csv, false),
              "build,program,sort,order,n,runs,median_s,mean_s,stddev_s,min_s,max_s\r\n");
    EXPECT_EQ(formatRow(Format::Csv, sampleRow(true), true),
              "none,Pellmore,quick,descending,100000,3,0.25,0.2916666666666667,0.19094065395649332,0.125,0.5,"
              "224834201,10000000\r\n");
    // std::sort has no counts: the fields stay empty.
    Row reference = sampleRow(false);
    reference.key.sort = 5;
    const std::string record = formatRow(Format::Csv, reference, true);
    EXPECT_NE(record.find(",std,descending,"), std::string::npos);
    EXPECT_EQ(record.substr(record.size() - 4), ",,\r\n");
}

TEST(SeriesFormats, CsvQuotesOnlyWhatMustBeQuoted) {
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
}

TEST(SeriesFormats, JsonIsOneObjectPerLine) {
    EXPECT_EQ(formatHeader(Format::Json, true), "");
    EXPECT_EQ(formatRow(Format::Json, sampleRow(true), true),
              "{\"build\": \"none\", \"program\": \"Pellmore\", \"sort\": \"quick\", \"order\": \"descending\", "
              "\"n\": 100000, \"runs\": 3, \"median_s\": 0.25, \"mean_s\": 0.2916666666666667, "
              "\"stddev_s\": 0.19094065395649332, \"min_s\": 0.125, \"max_s\": 0.5, \"compares\": 224834201, "
              "\"writes\": 10000000}\n");
    Row reference = sampleRow(false);
    reference.key.sort = 5;
    const std::string line = formatRow(Format::Json, reference, true);
    EXPECT_NE(line.find("\"compares\": null, \"writes\": null}"), std::string::npos) << line;
    EXPECT_EQ(jsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
}

// The characters of text as a terminal shows them (UTF-8 decoded).
std::u32string shown(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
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
    for (const char* title : {"N", "median", "writes"}) {
        const std::u32string t = shown(title);
        const size_t end = header.find(t) + t.size();
        EXPECT_NE(row[end - 1], U' ') << title << "\n" << rowText;
        EXPECT_TRUE(row[end] == U' ' || row[end] == U'\n') << title << "\n" << rowText;
    }
    EXPECT_EQ(header.size(), row.size());
    EXPECT_NE(rowText.find("100,000"), std::string::npos);
    EXPECT_NE(rowText.find("250 ms"), std::string::npos);
    EXPECT_NE(rowText.find("224,834,201"), std::string::npos);
    const std::string withoutCounts = formatRow(Format::Table, sampleRow(false), false);
    EXPECT_NE(withoutCounts.find("291.7 ± 190.9 ms"), std::string::npos) << withoutCounts;
    EXPECT_NE(withoutCounts.find("125 … 500 ms"), std::string::npos) << withoutCounts;
}

// The table fits 100 columns with the widest values a row can have, folding
// the least needed columns when there are too many; Markdown keeps them all.
TEST(SeriesFormats, TableFitsOneHundredColumns) {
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
        EXPECT_EQ(row.size(), header.size());
        EXPECT_NE(header.find(U"median"), std::u32string::npos);
    }
    EXPECT_NE(formatHeader(Format::Table, false).find("min … max"), std::string::npos) << "all fit without counts";
    EXPECT_NE(formatHeader(Format::Markdown, true).find("| mean ± σ | min … max | compares | writes |"),
              std::string::npos);
}

TEST(SeriesFormats, MarkdownIsATable) {
    const std::string header = formatHeader(Format::Markdown, false);
    EXPECT_EQ(header.substr(0, header.find('\n')),
              "| build | sort | order | N | runs | median | mean ± σ | min … max |");
    EXPECT_NE(header.find("| --- | --- | --- | --: |"), std::string::npos);
    EXPECT_EQ(formatRow(Format::Markdown, sampleRow(false), false),
              "| none | quick | descending | 100,000 | 3 | 250 ms | 291.7 ms ± 190.9 ms | 125 ms … 500 ms |\n");
}

}  // namespace
}  // namespace pellmore::series
