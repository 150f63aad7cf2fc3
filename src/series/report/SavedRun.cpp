// SPDX-License-Identifier: MIT
#include "series/report/SavedRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "series/Error.h"
#include "series/Statistics.h"

namespace pellmore::series {
namespace {

void flatten(const QJsonObject& object, const std::string& prefix, std::map<std::string, std::string>& into) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string name = prefix + it.key().toStdString();
        if (it.value().isObject()) {
            flatten(it.value().toObject(), name + ".", into);
        } else {
            // A value alone is no document; wrap it in an array and strip the brackets.
            const QByteArray json = QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact);
            into[name] = json.mid(1, json.size() - 2).toStdString();
        }
    }
}

std::string text(const QJsonObject& object, const char* field) { return object.value(field).toString().toStdString(); }

SavedRow rowFrom(const QJsonObject& object, const std::string& where) {
    SavedRow row;
    row.key = {text(object, "build"), text(object, "sort"), text(object, "order"), text(object, "variant"),
               object.value("n").toInteger(-1)};
    if (row.key.variant.empty())
        row.key.variant = "checked";
    if (row.key.build.empty() || row.key.sort.empty() || row.key.order.empty() || row.key.n < 0)
        throw SeriesError(where + "a row lacks its build, sort, order or n");
    const QJsonArray samples = object.value("samples").toArray();
    for (const QJsonValue& value : samples) {
        if (!value.isDouble() || !(value.toDouble() > 0))
            throw SeriesError(where + "a row's samples are not all positive times in seconds");
        row.samples.push_back(value.toDouble());
    }
    if (row.samples.empty())
        throw SeriesError(where + "a row has no samples");
    row.median = median(row.samples);
    for (const QJsonValue& value : object.value("reference_s").toArray()) {
        if (!value.isDouble() || !(value.toDouble() > 0))
            throw SeriesError(where + "a row's reference timings are not all positive times in seconds");
        row.reference.push_back(value.toDouble());
    }
    return row;
}

}  // namespace

SavedRun parseSavedRun(const std::string& text, const std::string& name) {
    SavedRun run;
    bool metaSeen = false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const std::string where = name + ": line " + std::to_string(number) + ": ";
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw SeriesError(where + "not a JSON object");
        const QJsonObject object = document.object();
        const QString type = object.value("type").toString();
        if (type == "meta") {
            flatten(object, "", run.meta);
            metaSeen = true;
        } else if (type == "row") {
            run.rows.push_back(rowFrom(object, where));
        }
    }
    if (!metaSeen)
        throw SeriesError(name + ": no meta line; is it a run saved by --save?");
    return run;
}

SavedRun readSavedRun(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SeriesError("cannot read '" + path + "': " + std::strerror(errno));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseSavedRun(text, path);
}

}  // namespace pellmore::series
