// SPDX-License-Identifier: MIT
#include "series/report/Formats.h"

#include <cstdio>
#include <vector>

#include "series/Names.h"
#include "series/NumberText.h"

namespace pellmore::series {

namespace {

struct Field {
    std::string name;
    std::string value;
    bool number;  // unquoted in json, right-aligned in table and markdown
};

// The fields of a row in machine form (csv, json).
std::vector<Field> machineFields(const Row& row, bool withCounts) {
    const RowKey& k = row.key;
    const Samples& s = row.stats;
    std::vector<Field> fields{
        {"build", std::string(kBuilds.at(k.build).option), false},
        {"program", std::string(kBuilds.at(k.build).program), false},
        {"sort", std::string(kSorts.at(k.sort)), false},
        {"order", std::string(kOrders.at(k.order)), false},
        {"n", std::to_string(k.n), true},
        {"runs", std::to_string(s.runs), true},
        {"median_s", shortestNumber(s.median), true},
        {"mean_s", shortestNumber(s.mean), true},
        {"stddev_s", shortestNumber(s.stddev), true},
        {"min_s", shortestNumber(s.min), true},
        {"max_s", shortestNumber(s.max), true},
    };
    if (withCounts) {
        fields.push_back({"compares", row.counts ? std::to_string(row.counts->compares) : "", true});
        fields.push_back({"writes", row.counts ? std::to_string(row.counts->writes) : "", true});
    }
    return fields;
}

struct Column {
    const char* title;
    int width;
    bool right;
};

std::vector<Column> humanColumns(bool withCounts) {
    std::vector<Column> columns{{"build", 5, false},    {"sort", 9, false},     {"order", 10, false},
                                {"N", 13, true},        {"runs", 4, true},      {"median", 10, true},
                                {"mean ± σ", 23, true}, {"min … max", 23, true}};
    if (withCounts) {
        columns.push_back({"compares", 17, true});
        columns.push_back({"writes", 17, true});
    }
    return columns;
}

std::vector<std::string> humanValues(const Row& row, bool withCounts) {
    const Samples& s = row.stats;
    std::vector<std::string> values{std::string(kBuilds.at(row.key.build).option),
                                    std::string(sortTitle(row.key.sort)),
                                    std::string(kOrders.at(row.key.order)),
                                    groupedDigits(static_cast<uint64_t>(row.key.n)),
                                    std::to_string(s.runs),
                                    humanSeconds(s.median),
                                    humanSeconds(s.mean) + " ± " + humanSeconds(s.stddev, s.mean),
                                    humanSeconds(s.min) + " … " + humanSeconds(s.max)};
    if (withCounts) {
        values.push_back(row.counts ? groupedDigits(row.counts->compares) : "-");
        values.push_back(row.counts ? groupedDigits(row.counts->writes) : "-");
    }
    return values;
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no room.
size_t shownWidth(const std::string& text) {
    size_t width = 0;
    for (unsigned char c : text)
        width += (c & 0xC0u) != 0x80u;
    return width;
}

std::string padded(const std::string& text, const Column& c) {
    const size_t w = shownWidth(text);
    const std::string pad(w < static_cast<size_t>(c.width) ? static_cast<size_t>(c.width) - w : 0, ' ');
    return c.right ? pad + text : text + pad;
}

std::string tableLine(const std::vector<Column>& columns, const std::vector<std::string>& values) {
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i)
        line += (i ? "  " : "") + padded(values[i], columns[i]);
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
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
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

std::string formatHeader(Format format, bool withCounts) {
    switch (format) {
    case Format::Csv: {
        std::string line;
        for (const Field& f : machineFields(Row{}, withCounts))
            line += (line.empty() ? "" : ",") + csvField(f.name);
        return line + "\r\n";
    }
    case Format::Json:
        return {};
    case Format::Table: {
        const auto columns = humanColumns(withCounts);
        std::vector<std::string> titles;
        for (const Column& c : columns)
            titles.push_back(c.title);
        return tableLine(columns, titles);
    }
    case Format::Markdown: {
        std::vector<std::string> titles, rule;
        for (const Column& c : humanColumns(withCounts)) {
            titles.push_back(c.title);
            rule.push_back(c.right ? "--:" : "---");
        }
        return markdownLine(titles) + markdownLine(rule);
    }
    }
    return {};
}

std::string formatRow(Format format, const Row& row, bool withCounts) {
    switch (format) {
    case Format::Csv: {
        std::string line;
        for (const Field& f : machineFields(row, withCounts))
            line += (line.empty() ? "" : ",") + csvField(f.value);
        return line + "\r\n";
    }
    case Format::Json: {
        std::string line = "{";
        for (const Field& f : machineFields(row, withCounts)) {
            line += (line.size() > 1 ? ", " : "") + jsonString(f.name) + ": ";
            line += f.number ? (f.value.empty() ? "null" : f.value) : jsonString(f.value);
        }
        return line + "}\n";
    }
    case Format::Table:
        return tableLine(humanColumns(withCounts), humanValues(row, withCounts));
    case Format::Markdown:
        return markdownLine(humanValues(row, withCounts));
    }
    return {};
}

}  // namespace pellmore::series
