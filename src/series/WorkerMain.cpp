// SPDX-License-Identifier: MIT
// pellmore-series-worker-<program>: one build's routines for the series
// tool. Built with that program's flags against that program's core, so
// what it times is the code that program ships. It loads the data file it
// is given with the program's loader, then answers the requests of
// series/Protocol.h on stdin and stdout until "quit" or the end of input.
// It dies with the tool that started it.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "run/Arrangement.h"
#include "run/GoCommand.h"
#include "run/Validation.h"
#include "series/CommandLineServices.h"
#include "series/Names.h"
#include "series/Protocol.h"
#include "sort/Catalogue.h"
#include "sort/CountingAccess.h"

namespace pellmore::series {
namespace {

void reply(const std::string& line) { std::cout << line << '\n' << std::flush; }

// True when SortValues(1..N) ascend and SortValues(0) is still 0.
bool ascends(const platform::CheckedArray& SortValues, int32_t N) {
    const int32_t* v = SortValues.data();
    return v[0] == 0 && std::is_sorted(v + 1, v + N + 1);
}

class Worker {
public:
    explicit Worker(data::DataSet data) : data_(std::move(data)) {}

    // One request line to its answer line.
    std::string answer(const std::vector<std::string>& w) {
        if (w.size() != 4 || (w[0] != "time" && w[0] != "count"))
            return "error malformed request";
        const int sort = w[1].size() == 1 ? w[1][0] - '0' : -1;
        const int order = w[2].size() == 1 ? w[2][0] - '0' : -1;
        if (sort < 0 || sort > kStdSort || order < 0 || order >= static_cast<int>(kOrders.size()))
            return "error malformed request";
        // The count box's rule, against the values this worker loaded, and
        // the routine's limit; std::sort has none of its own.
        const run::RunRequest request = run::validateCount(w[3], data_.DataCount);
        if (request.refusal != run::Refusal::None)
            return "error count " + w[3] + " refused: " + run::kRangeMessage;
        const int32_t N = request.N;
        if (sort != kStdSort && !run::routineCanSort(static_cast<int16_t>(sort), N))
            return "error count " + w[3] + " refused: " + run::tooManyMessage(static_cast<int16_t>(sort));

        // As Go does: the old array goes, the new one comes zeroed, then the
        // starting arrangement is written into it.
        SortValues_ = platform::CheckedArray();
        SortValues_ = run::newSortValues(N);
        run::fillArrangement(SortValues_, N, static_cast<int16_t>(order), data_);

        std::string result;
        if (w[0] == "time") {
            const double seconds = timeRoutine(sort, N);
            result = "ok " + shortestNumber(seconds);
        } else {
            if (sort == kStdSort)
                return "error std::sort is not counted";
            const sort::CountingAccess counts = countRoutine(sort, N);
            result = "ok " + std::to_string(counts.compares) + " " + std::to_string(counts.writes);
        }
        if (!ascends(SortValues_, N))
            return "error the values were not in ascending order after " + std::string(sortTitle(sort));
        return result;
    }

private:
    // The routine call alone between the two clock readings.
    double timeRoutine(int sort, const int32_t& N) {
        const auto timed = [](auto&& call) {
            const auto t1 = std::chrono::steady_clock::now();
            call();
            const auto t2 = std::chrono::steady_clock::now();
            return std::chrono::duration<double>(t2 - t1).count();
        };
        if (sort == kStdSort) {
            int32_t* v = SortValues_.data();
            return timed([&] { std::sort(v + 1, v + N + 1); });
        }
        const sort::Routine routine = sort::catalogueRow(static_cast<int16_t>(sort)).routine;
        return timed([&] { routine(SortValues_, N); });
    }

    // The same steps with the counting access, untimed.
    sort::CountingAccess countRoutine(int sort, const int32_t& N) {
        sort::CountingAccess a{{SortValues_.data()}};
        sort::kCountingSteps.at(static_cast<size_t>(sort))(a, N);
        return a;
    }

    data::DataSet data_;
    platform::CheckedArray SortValues_;
};

int serve(const std::string& dataPath) {
    CommandLineServices services;
    data::DataSet data;
    try {
        data::loadDataFileAt(services, data, [&dataPath] { return dataPath; });
    } catch (const platform::Error& error) {
        reply("load-error " + escapeText(error.description()));
        return 1;
    } catch (const std::bad_alloc&) {
        reply("load-error " + escapeText(platform::outOfMemoryError().description()));
        return 1;
    }
    reply("ready " + platform::decimalText(data.DataCount));

    Worker worker(std::move(data));
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 1 && w[0] == "quit")
            return 0;
        try {
            reply(worker.answer(w));
        } catch (const platform::Error& error) {
            reply("error " + escapeText(error.description()));
        } catch (const std::bad_alloc&) {
            reply("error " + escapeText(platform::outOfMemoryError().description()));
        }
    }
    return 0;
}

}  // namespace
}  // namespace pellmore::series

int main(int argc, char** argv) {
    // A worker has no use once its tool is gone, even in the middle of a
    // long sort.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATAFILE (started by pellmore-series)\n", argv[0]);
        return 2;
    }
    return pellmore::series::serve(argv[1]);
}
