// The peak memory of one whole run on a large data file: the loader's two
// passes, the "random order" arrangement into SortValues and a Quicksort,
// against the 8 bytes per value that DataValues and SortValues need.
//
//   bench_memory DIR        (DIR holds a Pellmore.dat)
//
// Prints: values, baseline KiB (the resident peak before the load), peak
// KiB, and the peak over baseline + 8 bytes per value.

#include <cstdio>
#include <exception>

#include <sys/resource.h>

#include "FileServices.h"
#include "data/Loader.h"
#include "platform/CheckedInt.h"
#include "sort/Catalogue.h"

namespace {

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pellmore;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    try {
        bench::FileServices services(argv[1]);
        const long baseline = peakKiB();

        data::DataSet data;
        data::loadDataFile(services, data);
        const int32_t N = data.DataCount;
        platform::CheckedArray SortValues(N);
        for (int32_t i = 1; i <= N; i = platform::checkedAdd(i, 1))
            SortValues(i) = data.DataValues(i);
        sort::catalogueRow(4).routine(SortValues, N);

        for (int32_t i = 2; i <= N; ++i) {
            if (SortValues(i - 1) > SortValues(i)) {
                std::fprintf(stderr, "not sorted at %d\n", i);
                return 1;
            }
        }
        const long peak = peakKiB();
        const double expected = static_cast<double>(baseline) + 8.0 * N / 1024.0;
        std::printf("values\t%d\nbaseline_kib\t%ld\npeak_kib\t%ld\nratio\t%.4f\n", N, baseline, peak, static_cast<double>(peak) / expected);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
