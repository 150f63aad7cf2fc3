// SPDX-License-Identifier: MIT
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
#include "run/Arrangement.h"
#include "sort/Catalogue.h"

namespace {

// The "before" box, kept in memory as the window's would be.
class TextHolder : public pellmore::platform::TextBox {
public:
    std::string name() const override { return "tbBefore"; }
    std::string tag() const override { return ""; }
    bool enabled() const override { return true; }
    void setEnabled(bool) override {}
    void setFocus() override {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    int selStart() const override { return 0; }
    int selLength() const override { return 0; }
    void setSelStart(int) override {}
    void setSelLength(int) override {}
    std::string selText() const override { return ""; }

private:
    std::string text_;
};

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
        TextHolder tbBefore;
        run::fillStartingArrangement(SortValues, N, run::kRandomOrder, data, tbBefore);
        sort::catalogueRow(4).routine(SortValues, N);

        for (int32_t i = 2; i <= N; ++i) {
            if (SortValues(i - 1) > SortValues(i)) {
                std::fprintf(stderr, "not sorted at %d\n", i);
                return 1;
            }
        }
        const long peak = peakKiB();
        const double expected = static_cast<double>(baseline) + 8.0 * N / 1024.0;
        std::printf("values\t%d\nbaseline_kib\t%ld\npeak_kib\t%ld\nratio\t%.4f\n", N, baseline, peak,
                    static_cast<double>(peak) / expected);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
