// SPDX-License-Identifier: MIT
// pellmore-series-worker-<program>: one build's routines for the series
// tool. Built with that program's flags against that program's core, so
// what it times is the code that program ships. It takes the values the
// tool shares (or loads the data file it is given with the program's
// loader), then answers the requests of
// series/worker/Protocol.h on stdin and stdout until "quit" or the end of input.
// It dies with the tool that started it.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/WindowlessServices.h"
#include "run/Arrangement.h"
#include "run/GoCommand.h"
#include "run/Validation.h"
#include "series/Names.h"
#include "series/worker/Protocol.h"
#include "series/worker/SharedValues.h"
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

// The series' order codes are the arrangement's own.
static_assert(kRandomOrder == run::kRandomOrder && kAscendingOrder == run::kAscendingOrder &&
              kDescendingOrder == run::kDescendingOrder);

class Worker {
public:
    explicit Worker(data::DataSet data) : data_(std::move(data)) {}

    // One request line to its answer line.
    std::string answer(const std::string& line) {
        const std::optional<Job> job = parseJob(line);
        if (!job)
            return formatLine(Failed{"malformed request"});
        const int sort = job->sort;
        const int32_t N = job->n;
        // The tool has checked the count against the data and the routine's
        // limit; this guard keeps a stray request from sorting out of bounds.
        const std::string count = std::to_string(N);
        if (N < 1 || N > data_.DataCount)
            return formatLine(Failed{"count " + count + " refused: " + run::kRangeMessage});
        if (sort != kStdSort && !run::routineCanSort(static_cast<int16_t>(sort), N))
            return formatLine(
                Failed{"count " + count + " refused: " + run::tooManyMessage(static_cast<int16_t>(sort))});
        if (job->kind == JobKind::Count && sort == kStdSort)
            return formatLine(Failed{"std::sort is not counted"});

        // As Go does: the old array goes, the new one comes zeroed, then the
        // starting arrangement is written into it.
        SortValues_ = platform::CheckedArray();
        SortValues_ = run::newSortValues(N);
        run::fillArrangement(SortValues_, N, static_cast<int16_t>(job->order), data_);

        const std::string result = job->kind == JobKind::Time ? formatLine(Timed{timeRoutine(sort, N)})
                                                              : formatLine(Counted{countRoutine(sort, N)});
        if (!ascends(SortValues_, N))
            return formatLine(Failed{"the values were not in ascending order after " + std::string(sortTitle(sort))});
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
    WorkCounts countRoutine(int sort, const int32_t& N) {
        sort::CountingAccess a{{SortValues_.data()}};
        sort::kCountingSteps.at(static_cast<size_t>(sort))(a, N);
        return {a.compares, a.writes};
    }

    data::DataSet data_;
    platform::CheckedArray SortValues_;
};

// The values the tool shares, or else the data file at dataPath read with
// the program's loader.
data::DataSet loadData(const std::string& dataPath) {
    if (dataPath == kSharedValuesArgument)
        return mapSharedValues(kSharedValuesDescriptor);
    platform::WindowlessServices services;
    data::DataSet data;
    data::loadDataFileAt(services, data, [&dataPath] { return dataPath; });
    return data;
}

int serve(const std::string& dataPath) {
    data::DataSet data;
    try {
        data = loadData(dataPath);
    } catch (const platform::Error& error) {
        reply(formatLine(LoadError{error.description()}));
        return 1;
    } catch (const std::bad_alloc&) {
        reply(formatLine(LoadError{platform::outOfMemoryError().description()}));
        return 1;
    }
    reply(formatLine(Ready{data.DataCount}));

    Worker worker(std::move(data));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (parseQuit(line))
            return 0;
        try {
            reply(worker.answer(line));
        } catch (const platform::Error& error) {
            reply(formatLine(Failed{error.description()}));
        } catch (const std::bad_alloc&) {
            reply(formatLine(Failed{platform::outOfMemoryError().description()}));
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
        std::fprintf(stderr, "usage: %s DATAFILE|%s (started by pellmore-series)\n", argv[0],
                     pellmore::series::kSharedValuesArgument);
        return 2;
    }
    return pellmore::series::serve(argv[1]);
}
