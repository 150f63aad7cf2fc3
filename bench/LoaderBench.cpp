// SPDX-License-Identifier: MIT
// The loader's two passes over a data file beside the I/O floor of the same
// bytes: a plain read() sweep, and read() plus a std::from_chars parse of
// every field. All from the page cache (each case runs warm).
//
//   bench_loader --folder=DIR [--folder=DIR ...] [benchmark flags]
//
// Each DIR holds a Pellmore.dat. Reported bytes per second are the file's
// size per iteration, so the ratios between the cases are ratios of time.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RunBenchmarks.h"
#include "data/Loader.h"
#include "platform/WindowlessServices.h"

namespace pellmore::bench {
namespace {

constexpr size_t kChunk = 64 * 1024;  // the reader's own buffer size

struct DataFile {
    std::string folder;
    std::string path;
    size_t bytes = 0;
    int64_t fields = 0;
};

int openOrDie(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(2);
    }
    return fd;
}

// Reads the whole file into buffer with read().
size_t readAll(const std::string& path, std::vector<char>& buffer) {
    int fd = openOrDie(path);
    size_t total = 0;
    for (;;) {
        if (total == buffer.size())
            buffer.resize(buffer.size() * 2 + kChunk);
        ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (n <= 0)
            break;
        total += static_cast<size_t>(n);
    }
    ::close(fd);
    return total;
}

// Parses every newline- or blank-separated field; returns the count and
// folds the values into sum so nothing is thrown away.
int64_t parseSweep(const char* p, const char* end, int64_t& sum) {
    int64_t fields = 0;
    while (p < end) {
        while (p < end && (*p == '\n' || *p == '\r' || *p == ' ' || *p == '\t' || *p == ','))
            ++p;
        if (p == end)
            break;
        if (*p == '+')
            ++p;
        int32_t v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc())
            return -1;
        sum += v;
        ++fields;
        p = next;
    }
    return fields;
}

// Bytes per second of the file, and its size for the report.
void report(benchmark::State& state, const DataFile& f) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.bytes));
    state.counters["file_bytes"] = static_cast<double>(f.bytes);
}

DataFile describe(const std::string& folder) {
    DataFile f{folder, folder + "/" + data::kDataFileName};
    std::vector<char> buffer;
    f.bytes = readAll(f.path, buffer);
    int64_t sum = 0;
    f.fields = parseSweep(buffer.data(), buffer.data() + f.bytes, sum);
    return f;
}

void loadPasses(benchmark::State& state, const DataFile& f) {
    for (auto _ : state) {
        platform::WindowlessServices services(f.folder);
        data::DataSet data;
        const auto start = std::chrono::steady_clock::now();
        data::loadDataFile(services, data);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (data.DataCount != f.fields)
            state.SkipWithError("the loader counted a different number of fields");
    }
    report(state, f);
}

void plainRead(benchmark::State& state, const DataFile& f) {
    std::vector<char> chunk(kChunk);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int fd = openOrDie(f.path);
        while (::read(fd, chunk.data(), chunk.size()) > 0)
            benchmark::DoNotOptimize(chunk.data());
        ::close(fd);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    report(state, f);
}

void readAndParse(benchmark::State& state, const DataFile& f) {
    std::vector<char> buffer(f.bytes + kChunk);  // allocated and touched once, outside the timing
    std::memset(buffer.data(), 0, buffer.size());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const size_t got = readAll(f.path, buffer);
        int64_t sum = 0;
        const int64_t fields = parseSweep(buffer.data(), buffer.data() + got, sum);
        benchmark::DoNotOptimize(sum);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (fields != f.fields)
            state.SkipWithError("the parse sweep found a different number of fields");
    }
    report(state, f);
}

template <class Fn>
void add(const std::string& name, const DataFile& f, Fn fn) {
    benchmark::RegisterBenchmark(name.c_str(), [f, fn](benchmark::State& s) { fn(s, f); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace pellmore::bench

int main(int argc, char** argv) {
    using namespace pellmore::bench;
    std::vector<char*> rest{argv[0]};
    std::vector<DataFile> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--folder=", 9) == 0)
            files.push_back(describe(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s --folder=DIR [--folder=DIR ...] [benchmark flags]\n", argv[0]);
        return 2;
    }
    for (const DataFile& f : files) {
        const std::string prefix = "load/" + std::to_string(f.fields) + "/";
        add(prefix + "passes", f, loadPasses);
        add(prefix + "read", f, plainRead);
        add(prefix + "readparse", f, readAndParse);
    }
    return pellmore::bench::runBenchmarks(rest);
}
