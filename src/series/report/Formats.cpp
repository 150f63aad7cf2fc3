// SPDX-License-Identifier: MIT
// Table, CSV, JSON and Markdown rows.
#include "series/report/Formats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "series/Names.h"
#include "series/NumberText.h"
#include "series/ShownWidth.h"
#include "series/report/Comparisons.h"

namespace pellmore::series {

namespace {

// Turns a row into one line of csv, json, table or markdown, and makes the header that goes before
// it. Csv and json share one list of named fields, from which the csv header takes the names and
// the rows the values. Table and markdown instead pair a list of columns with a list of values
// purely by position, so the two must change together. The header and the rows of one output need
// the same withCounts and withVariants, or their columns do not line up.
struct Field {
    std::string name;
    std::string value;
    bool number;  // unquoted in json, right-aligned in table and markdown
};

// The fields of a row in machine form: csv gives the median's interval as
// two columns, json as one array, with every run's time after it. json
// always names the variant, csv only when the run has more than one.
std::vector<Field> machineFields(const Row& row, bool withCounts, bool withVariants, Format format) {
    const RowKey& k = row.key;
    const Samples& s = row.stats;
    const bool json = format == Format::Json;
    std::vector<Field> fields;
    if (json)
        fields.push_back({"type", "row", false});
    fields.insert(fields.end(), {
                                    {"build", buildOption(k.build), false},
                                    {"program", buildProgram(k.build), false},
                                    {"sort", std::string(kSorts.at(k.sort)), false},
                                    {"order", std::string(kOrders.at(k.order)), false},
                                    {"n", std::to_string(k.n), true},
                                    {"runs", std::to_string(s.runs), true},
                                    {"k", std::to_string(row.batch), true},
                                    {"median_s", shortestNumber(s.median), true},
                                });
    if (json || withVariants) {
        const auto sortField =
            std::find_if(fields.begin(), fields.end(), [](const Field& f) { return f.name == "sort"; });
        fields.insert(sortField + 1, {"variant", std::string(kVariants.at(k.variant)), false});  // after the sort
    }
    const auto& ci = s.medianCi95;
    if (json) {
        fields.push_back({"median_ci95", ci ? jsonNumbers({ci->low, ci->high}) : "null", true});
    } else {
        fields.push_back({"median_ci95_low_s", ci ? shortestNumber(ci->low) : "", true});
        fields.push_back({"median_ci95_high_s", ci ? shortestNumber(ci->high) : "", true});
    }
    fields.insert(fields.end(), {
                                    {"mean_s", shortestNumber(s.mean), true},
                                    {"stddev_s", shortestNumber(s.stddev), true},
                                    {"min_s", shortestNumber(s.min), true},
                                    {"max_s", shortestNumber(s.max), true},
                                    {"outliers", std::to_string(s.outliers), true},
                                });
    if (json) {
        fields.push_back({"samples", jsonNumbers(row.seconds), true});
        // Each process's cold first call, and the machine's speed at each round.
        fields.push_back({"first", jsonNumbers(row.first), true});
        fields.push_back({"reference_s", jsonNumbers(row.reference), true});
        // What the figures above are scaled to, when they are: each
        // sample over its reference timing, times this.
        // The interval holds that timing's own error beside the bootstrap's.
        if (row.usualReference > 0) {
            fields.push_back({"usual_reference_s", shortestNumber(row.usualReference), true});
            fields.push_back({"usual_reference_error", shortestNumber(row.usualError), true});
        }
    }
    if (withCounts) {
        fields.push_back({"compares", row.counts ? std::to_string(row.counts->compares) : "", true});
        fields.push_back({"writes", row.counts ? std::to_string(row.counts->writes) : "", true});
    }
    return fields;
}

// A column of the table and of Markdown. need ranks the columns the table
// leaves out first when they do not fit its width: the lowest goes first.
struct Column {
    const char* title;
    int width;
    bool right;
    int need;
};

// The widest a table line may be; the table folds columns to stay within it.
constexpr int kTableWidth = 100;

std::vector<Column> humanColumns(bool withCounts, bool withVariants) {
    std::vector<Column> columns{{"build", 5, false, 9},    {"sort", 9, false, 9},   {"order", 10, false, 9},
                                {"N", 11, true, 9},        {"runs", 4, true, 3},    {"K", 6, true, 5},
                                {"median", 8, true, 9},    {"± 95 %", 12, true, 6}, {"mean ± σ", 18, true, 2},
                                {"min … max", 17, true, 1}};
    if (withVariants)
        columns.insert(columns.begin() + 2, {"variant", 10, false, 9});
    if (withCounts) {
        columns.push_back({"compares", 15, true, 8});
        columns.push_back({"writes", 15, true, 8});
    }
    return columns;
}

// The median's 95 % interval in per cent of it: "±1.3 %" when it reaches
// as far each way (to the tenth shown), else each side as it is,
// "−16.8 % / +4.5 %" (compact: "−16.8/+4.5 %", for the table's width);
// "-" with too few runs for one.
std::string intervalPercent(const Samples& s, bool compact) {
    if (!s.medianCi95 || !(s.median > 0))
        return "-";
    const std::string below = fixedDecimals((1 - s.medianCi95->low / s.median) * 100, 1);
    const std::string above = fixedDecimals((s.medianCi95->high / s.median - 1) * 100, 1);
    if (below == above)
        return "±" + below + " %";
    return "−" + below + (compact ? "/+" : " % / +") + above + " %";
}

// Which columns the table shows: all that fit kTableWidth, two blanks
// apart, leaving out the least needed first.
std::vector<bool> tableShows(const std::vector<Column>& columns) {
    // Looks at the columns' fixed widths and not at any values, so the header and each row drop
    // the same ones. The ten basic columns take 113, so "min … max" goes and 94 remain. With
    // counts they take 147, and "min … max", "mean ± σ", "runs" and "K" go in turn, leaving 94.
    std::vector<bool> shown(columns.size(), true);
    const auto width = [&] {
        // Each shown column adds two blanks, one pair more than there are gaps; starting at -2
        // takes that pair off again.
        int total = -2;
        for (size_t i = 0; i < columns.size(); ++i)
            total += shown[i] ? columns[i].width + 2 : 0;
        return total;
    };
    while (width() > kTableWidth) {
        // columns.size() stands for "none found yet". A column is always found, since a width
        // above the limit means some are still shown. Among equal needs the leftmost goes first.
        size_t least = columns.size();
        for (size_t i = 0; i < columns.size(); ++i)
            if (shown[i] && (least == columns.size() || columns[i].need < columns[least].need))
                least = i;
        shown[least] = false;
    }
    return shown;
}

// A row's values for a person. compact: for the table, each pair with its
// unit once ("291.7 ± 190.9 ms").
std::vector<std::string> humanValues(const Row& row, bool withCounts, bool withVariants, bool compact) {
    const Samples& s = row.stats;
    // One run has no spread to show: "59.69 s ± –", not "± 0".
    const std::string spread = s.runs < 2 ? humanSeconds(s.mean) + " ± –"
                               : compact  ? humanSecondsNumber(s.mean, s.mean) + " ± " + humanSeconds(s.stddev, s.mean)
                                          : humanSeconds(s.mean) + " ± " + humanSeconds(s.stddev, s.mean);
    const std::string range = compact ? humanSecondsNumber(s.min, s.max) + " … " + humanSeconds(s.max)
                                      : humanSeconds(s.min) + " … " + humanSeconds(s.max);
    std::vector<std::string> values{buildOption(row.key.build),
                                    std::string(sortTitle(row.key.sort)),
                                    std::string(kOrders.at(row.key.order)),
                                    groupedDigits(static_cast<uint64_t>(row.key.n)),
                                    std::to_string(s.runs),
                                    groupedDigits(static_cast<uint64_t>(row.batch)),
                                    humanSeconds(s.median),
                                    intervalPercent(s, compact),
                                    spread,
                                    range};
    if (withVariants)
        values.insert(values.begin() + 2, std::string(kVariants.at(row.key.variant)));
    if (withCounts) {
        values.push_back(row.counts ? groupedDigits(row.counts->compares) : "-");
        values.push_back(row.counts ? groupedDigits(row.counts->writes) : "-");
    }
    return values;
}

std::string padded(const std::string& text, const Column& c) {
    // Measured in characters, because "±", "…" and "σ" take more than one byte and would otherwise
    // get too little padding. Text wider than its column is kept whole and pushes the rest of the
    // line to the right.
    const size_t w = shownWidth(text);
    const std::string pad(w < static_cast<size_t>(c.width) ? static_cast<size_t>(c.width) - w : 0, ' ');
    return c.right ? pad + text : text + pad;
}

std::string tableLine(const std::vector<Column>& columns, const std::vector<std::string>& values) {
    const std::vector<bool> shown = tableShows(columns);
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i)
        if (shown[i])
            line += (line.empty() ? "" : "  ") + padded(values[i], columns[i]);
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line + "\n";
}

std::string markdownLine(const std::vector<std::string>& values) {
    std::string line = "|";
    for (const std::string& v : values)
        line += " " + v + " |";
    return line + "\n";
}

}  // namespace

std::string csvField(const std::string& text) {
    // Text with none of these characters goes out as it is. Otherwise it is wrapped in quotes and
    // each quote inside is doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string jsonNumbers(const std::vector<double>& values) {
    std::string text = "[";
    // A size above 1 means that something follows the bracket, so a comma is due. An empty list
    // gives "[]".
    for (const double v : values)
        text += (text.size() > 1 ? ", " : "") + shortestNumber(v);
    return text + "]";
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // The bytes are read as unsigned: as negative chars, those of UTF-8 text would pass the test
    // for below 0x20 and be escaped one by one.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string formatHeader(Format format, bool withCounts, bool withVariants, const std::string& label) {
    switch (format) {
    case Format::Csv: {
        std::string line;
        for (const Field& f : machineFields(Row{}, withCounts, withVariants, format))
            line += (line.empty() ? "" : ",") + csvField(f.name);
        return line + "\r\n";
    }
    case Format::Json:
        return {};
    case Format::Table: {
        const auto columns = humanColumns(withCounts, withVariants);
        std::vector<std::string> titles;
        for (const Column& c : columns)
            titles.emplace_back(c.title);
        return (label.empty() ? "" : label + "\n\n") + tableLine(columns, titles);
    }
    case Format::Markdown: {
        std::vector<std::string> titles, rule;
        for (const Column& c : humanColumns(withCounts, withVariants)) {
            titles.emplace_back(c.title);
            rule.emplace_back(c.right ? "--:" : "---");
        }
        return (label.empty() ? "" : "### " + label + "\n\n") + markdownLine(titles) + markdownLine(rule);
    }
    }
    return {};
}

std::string formatRow(Format format, const Row& row, bool withCounts, bool withVariants) {
    switch (format) {
    case Format::Csv: {
        std::string line;
        for (const Field& f : machineFields(row, withCounts, withVariants, format))
            line += (line.empty() ? "" : ",") + csvField(f.value);
        return line + "\r\n";
    }
    case Format::Json: {
        std::string line = "{";
        for (const Field& f : machineFields(row, withCounts, withVariants, format)) {
            line += (line.size() > 1 ? ", " : "") + jsonString(f.name) + ": ";
            // An empty number would leave nothing after the colon and break the JSON, so it
            // becomes null. An empty text stays "".
            line += f.number ? (f.value.empty() ? "null" : f.value) : jsonString(f.value);
        }
        return line + "}\n";
    }
    case Format::Table:
        return tableLine(humanColumns(withCounts, withVariants), humanValues(row, withCounts, withVariants, true));
    case Format::Markdown:
        return markdownLine(humanValues(row, withCounts, withVariants, false));
    }
    return {};
}

}  // namespace pellmore::series
