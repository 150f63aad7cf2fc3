// SPDX-License-Identifier: MIT
// One build's five sort routines, as its program ships them, timed by
// Google Benchmark on the rows pellmore-series times: a benchmark for each
// sort, order and N, each iteration on a fresh input built outside the timed
// interval, the routine call alone on the clock (manual time). Linked like
// the build's series worker, the routines' objects first, so the code and
// its placement are the program's. scripts/bench-precision runs it beside
// pellmore-series for the time each takes to reach a precision.
//
//   bench_sorts_<program> [--data=FILE] [--sort=LIST] [--order=LIST]
//                         [--count=LIST] [benchmark flags]
//
// The lists take pellmore-series's names, comma-separated (defaults:
// insertion,shell,quick; random; 1000,100000). FILE defaults to
// Pellmore.dat beside the program. Random order is the file's own, as in the
// window, but every iteration takes the next N values of the file (from the
// start again where fewer than N are left), so that no two iterations in a
// row sort the same input and the CPU cannot learn it. Each result is checked
// to be in order, outside the timed interval.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "RunBenchmarks.h"
#include "data/Loader.h"
#include "platform/WindowlessServices.h"
#include "run/Arrangement.h"
#include "run/GoCommand.h"
#include "series/Names.h"
#include "sort/Catalogue.h"

namespace pellmore::bench {
namespace {

struct Rows {
    std::vector<int> sorts{series::kInsertionSort, series::kShellSort, series::kQuickSort};
    std::vector<int> orders{series::kRandomOrder};
    std::vector<int32_t> counts{1000, 100000};
    std::string dataPath;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "bench_sorts: %s\n", why.c_str());
    std::exit(2);
}

std::vector<std::string> split(std::string_view list) {
    std::vector<std::string> items;
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        items.emplace_back(list.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return items;
        start = comma + 1;
    }
}

template <size_t n, class T>
std::vector<int> codesOf(const std::array<T, n>& names, std::string_view list, size_t limit) {
    std::vector<int> codes;
    for (const std::string& name : split(list)) {
        const auto code = series::codeOf(names, name);
        if (!code || static_cast<size_t>(*code) >= limit)
            usage("unknown name \"" + name + "\"");
        codes.push_back(*code);
    }
    return codes;
}

// Takes this program's own flags out of argv; the rest go to the library.
Rows parseRows(int argc, char** argv, std::vector<char*>& rest) {
    Rows rows;
    rows.dataPath = (std::filesystem::path(argv[0]).parent_path() / data::kDataFileName).string();
    rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view flag) { return arg.substr(flag.size()); };
        if (arg.starts_with("--data="))
            rows.dataPath = value("--data=");
        else if (arg.starts_with("--sort="))
            rows.sorts = codesOf(series::kSorts, value("--sort="), series::kCatalogueSorts);
        else if (arg.starts_with("--order="))
            rows.orders = codesOf(series::kOrders, value("--order="), series::kOrders.size());
        else if (arg.starts_with("--count=")) {
            rows.counts.clear();
            for (const std::string& text : split(value("--count="))) {
                try {
                    rows.counts.push_back(std::stoi(text));
                } catch (const std::exception&) {
                    usage("not a count: \"" + text + "\"");
                }
                if (rows.counts.back() < 1)
                    usage("not a count: \"" + text + "\"");
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    return rows;
}

// The input of iteration t: Go's new array, then the arrangement, in random
// order from the t-th slice of N values of the file.
platform::CheckedArray freshInput(const data::DataSet& data, int order, int32_t N, int64_t t) {
    platform::CheckedArray SortValues = run::newSortValues(N);
    if (order != series::kRandomOrder) {
        run::fillArrangement(SortValues, N, static_cast<int16_t>(order), data);
        return SortValues;
    }
    const int64_t slices = data.DataCount / N;
    const int64_t from = (t % slices) * N;
    const int32_t* values = data.DataValues.data() + 1 + from;
    std::copy(values, values + N, SortValues.data() + 1);
    return SortValues;
}

void timeRoutine(benchmark::State& state, const data::DataSet& data, int sort, int order, int32_t N) {
    const sort::Routine routine = sort::catalogueRow(static_cast<int16_t>(sort)).routine;
    int64_t t = 0;
    for (auto _ : state) {
        platform::CheckedArray SortValues = freshInput(data, order, N, t++);
        const auto start = std::chrono::steady_clock::now();
        routine(SortValues, N);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        const int32_t* v = SortValues.data();
        if (!std::is_sorted(v + 1, v + N + 1)) {
            state.SkipWithError("the result is not in order");
            break;
        }
    }
}

}  // namespace
}  // namespace pellmore::bench

int main(int argc, char** argv) {
    using namespace pellmore;
    std::vector<char*> rest;
    const bench::Rows rows = bench::parseRows(argc, argv, rest);

    static data::DataSet data;
    try {
        platform::WindowlessServices services;
        data::loadDataFileAt(services, data, [&] { return rows.dataPath; });
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "bench_sorts: %s: %s\n", rows.dataPath.c_str(), error.description().c_str());
        return 1;
    }

    for (const int order : rows.orders) {
        for (const int32_t N : rows.counts) {
            if (N > data.DataCount)
                bench::usage("count " + std::to_string(N) + " is above the " + std::to_string(data.DataCount) +
                             " values loaded");
            for (const int sort : rows.sorts) {
                const std::string name = std::string(series::kSorts.at(static_cast<size_t>(sort))) + "/" +
                                         std::string(series::kOrders.at(static_cast<size_t>(order))) + "/" +
                                         std::to_string(N);
                benchmark::RegisterBenchmark(
                    name.c_str(), [=](benchmark::State& state) { bench::timeRoutine(state, data, sort, order, N); })
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return bench::runBenchmarks(rest);
}
