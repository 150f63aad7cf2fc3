// SPDX-License-Identifier: MIT
// The tools' front door: the data file found and loaded, and the counts checked.
#include "windowless/ToolData.h"

#include <algorithm>
#include <limits>

#include "data/Loader.h"
#include "platform/CheckedInt.h"
#include "platform/FieldRecord.h"
#include "platform/ShownText.h"
#include "platform/WindowlessServices.h"

namespace pellmore::windowless {

std::filesystem::path resolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    return error ? std::filesystem::absolute(path).lexically_normal() : whole;
}

DataLocation locateData(const std::optional<std::string>& dataFile, platform::Services& services) {
    if (!dataFile)
        return {data::dataFilePath(services), data::kDataFileName, services.programFolder()};
    const std::filesystem::path path = resolvedPath(*dataFile);
    return {path.string(), path.filename().string(), path.parent_path().string()};
}

namespace {

// The first `most` fields in one pass, through the same reads as the
// loader's counting pass, so a fault among them is told the same way.
void loadFirst(platform::Services& services, const std::string& path, int32_t most, data::DataSet& data) {
    services.openInput(data::kDataFileNumber, path);
    platform::FieldRecord fields;
    while (fields.size() < most && !services.atEndOfFile(data::kDataFileNumber))
        if (!fields.append(services.readInt32(data::kDataFileNumber)))
            throw std::bad_alloc();
    services.closeFile(data::kDataFileNumber);
    data.DataCount = static_cast<int32_t>(fields.size());  // at most `most`
    data.DataValues = platform::CheckedArray();            // the old contents go first
    data.DataValues = platform::CheckedArray(data.DataCount);
    fields.moveTo(data.DataValues.data() + 1);
}

// Whether the file may hold more than most fields: a field and its
// separator take two bytes at least, so a file of up to 2 * most - 1 bytes
// cannot, and is read whole by the loader's faster sweep. A size that
// cannot be told leaves the answer yes.
bool mayHoldMore(const std::string& path, int32_t most) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error || size >= 2 * static_cast<uintmax_t>(most);
}

}  // namespace

void loadValues(platform::Services& services, const DataLocation& where, std::optional<int32_t> most,
                data::DataSet& data) {
    try {
        if (most && mayHoldMore(where.path, *most))
            loadFirst(services, where.path, *most, data);
        else
            data::loadDataFileAt(services, data, [&where] { return where.path; });
    } catch (...) {
        services.closeFile(data::kDataFileNumber);
        throw;
    }
}

std::string loadFailureText(const std::string& description, const DataLocation& where) {
    return platform::withLineFeeds(
        data::loadFailureMessage(description, where.name, platform::readableText(where.folder)));
}

std::optional<int32_t> valuesNeeded(const std::vector<run::GivenCount>& counts) {
    if (counts.empty())
        return std::nullopt;
    int32_t most = 0;
    for (const run::GivenCount& count : counts) {
        const run::RunRequest request = run::validateCount(count.N, std::numeric_limits<int32_t>::max());
        if (request.refusal != run::Refusal::None)
            return std::nullopt;
        most = std::max(most, request.N);
    }
    return most;
}

CountCheck checkCount(const run::GivenCount& count, const std::vector<int16_t>& sorts, int32_t dataCount,
                      const std::string& dataPath) {
    CountCheck check;
    const run::RunRequest request = run::validateCount(count.N, dataCount);
    if (request.refusal != run::Refusal::None) {
        check.refusals.push_back("count " + count.text + " refused: " +
                                 (dataCount == 0
                                      ? dataPath + " holds no values"
                                      : std::string(run::kRangeMessage) + " (1 to " + std::to_string(dataCount) +
                                            ", the values in " + dataPath + ")"));
        return check;
    }
    // A count within the data can still lie above a routine's limit.
    for (const int16_t sort : sorts)
        if (!run::routineCanSort(sort, request.N))
            check.refusals.push_back("count " + count.text + " refused: " + run::tooManyMessage(sort));
    check.N = request.N;
    return check;
}

}  // namespace pellmore::windowless
