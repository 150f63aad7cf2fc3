// SPDX-License-Identifier: MIT
// The common end of a benchmark program's main: hands the arguments the
// program did not take to Google Benchmark and runs what is registered.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace pellmore::bench {

inline int runBenchmarks(std::vector<char*>& rest) {
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pellmore::bench
