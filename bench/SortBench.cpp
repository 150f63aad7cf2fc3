// SPDX-License-Identifier: MIT
// The five routines as the program runs them (the catalogue's routine, with
// its checks), beside the same steps with a subscript test at every access
// (CheckedAccess throughout, the design the program avoids), the same steps
// with PlainAccess (no checks) and std::sort, on the three starting
// arrangements at sizes that show growth.
//
// Built once per variant with exactly that variant's flags against its
// core, so bench_sort_PellmoreFAST measures the code PellmoreFAST ships and
// its references share the fast flags. Each sort copies its input into
// SortValues outside the timed interval (manual timing), so only the sort is
// measured.
//
//   bench_sort_<variant> [--counts] [benchmark flags]
//
// --counts prints each routine's comparisons and
// element writes for every case, taken with a recording access in a run that
// is not timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Inputs.h"
#include "RunBenchmarks.h"
#include "series/TurnOrder.h"
#include "sort/Access.h"
#include "sort/Catalogue.h"
#include "sort/CountingAccess.h"
#include "sort/Steps.h"

namespace pellmore::bench {
namespace {

using platform::CheckedArray;
using sort::CheckedAccess;
using sort::CountingAccess;
using sort::PlainAccess;

using sort::Steps;
using sort::stepsOf;

struct RoutineCase {
    const char* name;
    int16_t code;  // catalogue row
    std::vector<int32_t> sizes;
    Steps<PlainAccess> plain;
    Steps<CheckedAccess> perAccess;
};

// Quadratic routines to 20,000; Shell and Quicksort to 10,000,000.
const std::vector<int32_t> kQuadraticSizes{1250, 2500, 5000, 10000, 20000};
const std::vector<int32_t> kFastSizes{10000, 100000, 1000000, 10000000};

RoutineCase routineCase(const char* name, int16_t code, const std::vector<int32_t>& sizes) {
    return {name, code, sizes, stepsOf<PlainAccess>(code), stepsOf<CheckedAccess>(code)};
}

const std::vector<RoutineCase>& routineCases() {
    static const std::vector<RoutineCase> cases{
        routineCase("SelectionSort", 0, kQuadraticSizes), routineCase("BubbleSort", 1, kQuadraticSizes),
        routineCase("InsertionSort", 2, kQuadraticSizes), routineCase("ShellSort", 3, kFastSizes),
        routineCase("QuickSort", 4, kFastSizes),
    };
    return cases;
}

constexpr Arrangement kArrangements[] = {Arrangement::Random, Arrangement::Ascending, Arrangement::Descending};

// Inputs are built once per process; the benchmark library calls a case
// several times while it settles the iteration count.
const std::vector<int32_t>& input(Arrangement a, int32_t n) {
    static std::map<std::pair<Arrangement, int32_t>, std::vector<int32_t>> cache;
    auto [it, added] = cache.try_emplace({a, n});
    if (added)
        it->second = arrangement(a, n);
    return it->second;
}

using SortCall = std::function<void(CheckedArray&, const int32_t&)>;

// Copies the input into SortValues (untimed), then times sort alone.
double timeOne(CheckedArray& work, const std::vector<int32_t>& values, const SortCall& sort) {
    std::memcpy(work.data(), values.data(), values.size() * sizeof(int32_t));
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
    const int32_t N = static_cast<int32_t>(values.size() - 1);
    const auto start = std::chrono::steady_clock::now();
    sort(work, N);
    benchmark::ClobberMemory();
    const auto stop = std::chrono::steady_clock::now();
    if (!std::is_sorted(work.data() + 1, work.data() + N + 1) || work.data()[0] != 0)
        throw std::logic_error("the result is not sorted");
    return std::chrono::duration<double>(stop - start).count();
}

// The round of turns: it moves on with every iteration of every benchmark, so no sort always meets a cold
// machine, also when a repetition is a single iteration.
size_t turnRound = 0;

// Times the sorts of one case by turns within each iteration, the first of
// them rotating, so each sees the same machine state as the others; the
// iteration time is their sum and each one's mean is a counter <label>_ms.
// With --benchmark_repetitions each repetition is one paired sample.
void timeByTurns(benchmark::State& state, Arrangement a, int32_t n, const std::vector<const char*>& labels,
                 const std::vector<SortCall>& sorts) {
    const std::vector<int32_t>& values = input(a, n);
    CheckedArray work(n);
    std::vector<double> totals(sorts.size(), 0.0);
    try {
        for (auto _ : state) {
            double sum = 0;
            const size_t round = turnRound++;
            for (size_t k = 0; k < sorts.size(); ++k) {
                const size_t s = series::contenderOfTurn(round, k, sorts.size());
                const double t = timeOne(work, values, sorts[s]);
                totals[s] += t;
                sum += t;
            }
            state.SetIterationTime(sum);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (size_t s = 0; s < sorts.size(); ++s)
        state.counters[std::string(labels[s]) + "_ms"] =
            benchmark::Counter(totals[s] * 1e3, benchmark::Counter::kAvgIterations);
}

void add(const std::string& name, std::function<void(benchmark::State&)> fn) {
    benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& s) { fn(s); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// Per case two benchmarks: <routine>/<arrangement>/checked/<N>, the routine
// as the program runs it, alone; and <routine>/<arrangement>/turns/<N>, the
// same beside the per-access checked steps, PlainAccess and std::sort by
// turns (counters checked_ms, peraccess_ms, plain_ms, std_ms), for ratios
// taken in one run.
void registerAll() {
    const SortCall stdSort = [](CheckedArray& v, const int32_t& N) { std::sort(v.data() + 1, v.data() + N + 1); };
    for (const RoutineCase& rc : routineCases()) {
        const sort::Routine routine = sort::catalogueRow(rc.code).routine;
        const Steps<PlainAccess> steps = rc.plain;
        const Steps<CheckedAccess> perAccessSteps = rc.perAccess;
        const SortCall checked = [routine](CheckedArray& v, const int32_t& N) { routine(v, N); };
        const SortCall perAccess = [perAccessSteps](CheckedArray& v, const int32_t& N) {
            CheckedAccess access{{}, v};
            perAccessSteps(access, N);
        };
        const SortCall plain = [steps](CheckedArray& v, const int32_t& N) {
            PlainAccess access{v.data()};
            steps(access, N);
        };
        for (Arrangement a : kArrangements) {
            const std::string prefix = std::string(rc.name) + "/" + std::string(arrangementName(a)) + "/";
            for (int32_t n : rc.sizes) {
                const std::string size = "/" + std::to_string(n);
                add(prefix + "checked" + size,
                    [=](benchmark::State& s) { timeByTurns(s, a, n, {"checked"}, {checked}); });
                add(prefix + "turns" + size, [=](benchmark::State& s) {
                    timeByTurns(s, a, n, {"checked", "peraccess", "plain", "std"},
                                {checked, perAccess, plain, stdSort});
                });
            }
        }
    }
}

// One line per case: routine, arrangement, N, comparisons, writes.
void printCounts() {
    std::printf("routine\tarrangement\tN\tcompares\twrites\n");
    for (const RoutineCase& rc : routineCases()) {
        for (Arrangement a : kArrangements) {
            for (int32_t n : rc.sizes) {
                std::vector<int32_t> values = input(a, n);
                CountingAccess access{{values.data()}};
                stepsOf<CountingAccess>(rc.code)(access, n);
                std::printf("%s\t%s\t%d\t%llu\t%llu\n", rc.name, std::string(arrangementName(a)).c_str(), n,
                            static_cast<unsigned long long>(access.compares),
                            static_cast<unsigned long long>(access.writes));
            }
        }
    }
}

}  // namespace
}  // namespace pellmore::bench

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--counts") == 0) {
            pellmore::bench::printCounts();
            return 0;
        }
        rest.push_back(argv[i]);
    }
    pellmore::bench::registerAll();
    return pellmore::bench::runBenchmarks(rest);
}
