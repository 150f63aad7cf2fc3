// SPDX-License-Identifier: MIT
// The five sort routines on any int32 sequence. The first input byte picks
// how the rest becomes values, so the fuzzer reaches duplicates, runs and the
// int32 extremes as easily as arbitrary values:
//   0  four bytes (little-endian) per value
//   1  one signed byte per value: few distinct values, many equal ones
//   2  one signed byte per step from the value before: ascending and
//      descending runs
//   3  two bits per value: INT32_MIN, -1, 0 or INT32_MAX
//
// Each routine runs twice: as the program calls it, through the catalogue on
// a checked SortValues, and as its steps template with the unchecked access
// on storage that holds exactly positions 1..N, so AddressSanitizer reports
// any read or write of position 0 or N + 1. Both must leave what std::sort
// leaves (so a permutation of the input), N unchanged and SortValues(0) as
// it was.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/CheckedArray.h"
#include "platform/Error.h"
#include "sort/Access.h"
#include "sort/BubbleSort.h"
#include "sort/Catalogue.h"
#include "sort/InsertionSort.h"
#include "sort/QuickSort.h"
#include "sort/SelectionSort.h"
#include "sort/ShellSort.h"

using namespace pellmore;

namespace {

constexpr size_t kMaxValues = 512;  // the quadratic sorts stay quick
constexpr int32_t kIndexZeroMark = 0x5eed5eed;

[[noreturn]] void fail(const char* routine, const char* what) {
    std::fprintf(stderr, "sort: %s %s\n", routine, what);
    std::abort();
}

std::vector<int32_t> decode(const uint8_t* data, size_t size) {
    std::vector<int32_t> values;
    if (size == 0)
        return values;
    const uint8_t mode = data[0] % 4;
    ++data;
    --size;
    if (mode == 0) {
        for (size_t i = 0; i + 4 <= size && values.size() < kMaxValues; i += 4) {
            uint32_t u = uint32_t{data[i]} | uint32_t{data[i + 1]} << 8 | uint32_t{data[i + 2]} << 16 |
                         uint32_t{data[i + 3]} << 24;
            values.push_back(static_cast<int32_t>(u));
        }
    } else if (mode == 3) {
        static constexpr int32_t kExtremes[] = {std::numeric_limits<int32_t>::min(), -1, 0,
                                                std::numeric_limits<int32_t>::max()};
        for (size_t i = 0; i < size && values.size() < kMaxValues; ++i)
            for (int shift = 0; shift < 8 && values.size() < kMaxValues; shift += 2)
                values.push_back(kExtremes[(data[i] >> shift) & 3]);
    } else {
        int32_t value = 0;
        for (size_t i = 0; i < size && values.size() < kMaxValues; ++i) {
            const auto step = static_cast<int8_t>(data[i]);
            value = mode == 1 ? step : value + step;  // |value| stays below 2^19
            values.push_back(value);
        }
    }
    return values;
}

template <class Steps>
void runUnchecked(const char* name, const std::vector<int32_t>& input, const std::vector<int32_t>& sorted,
                  Steps steps) {
    const auto n = static_cast<int32_t>(input.size());
    // Exactly N elements, addressed from 1: position 0 and N + 1 lie in the
    // allocation's redzones.
    auto storage = std::make_unique<int32_t[]>(input.size());
    std::copy(input.begin(), input.end(), storage.get());
    sort::PlainAccess access{storage.get() - 1};
    const int32_t N = n;
    steps(access, N);
    if (N != n)
        fail(name, "(unchecked) changed N");
    if (!std::equal(sorted.begin(), sorted.end(), storage.get()))
        fail(name, "(unchecked) left a different array from std::sort");
}

void runCatalogued(int code, const std::vector<int32_t>& input, const std::vector<int32_t>& sorted) {
    const sort::CatalogueRow& row = sort::kCatalogue[static_cast<size_t>(code)];
    const char* name = row.statusText.data();
    const auto n = static_cast<int32_t>(input.size());
    platform::CheckedArray SortValues(n);
    SortValues(0) = kIndexZeroMark;
    for (int32_t i = 1; i <= n; ++i)
        SortValues(i) = input[static_cast<size_t>(i - 1)];
    const int32_t N = n;
    try {
        row.routine(SortValues, N);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "sort: %s raised \"%s\"\n", name, error.what());
        std::abort();
    }
    if (N != n)
        fail(name, "changed N");
    if (SortValues(0) != kIndexZeroMark)
        fail(name, "wrote SortValues(0)");
    if (!std::equal(sorted.begin(), sorted.end(), SortValues.data() + 1))
        fail(name, "left a different array from std::sort");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<int32_t> input = decode(data, size);
    if (input.empty())
        return 0;  // N >= 1 is every routine's precondition
    std::vector<int32_t> sorted = input;
    std::sort(sorted.begin(), sorted.end());

    for (int code = 0; code < sort::kSortCount; ++code)
        runCatalogued(code, input, sorted);

    runUnchecked("SelectionSort", input, sorted, [](auto& a, const int32_t& N) { sort::selectionSortSteps(a, N); });
    runUnchecked("BubbleSort", input, sorted, [](auto& a, const int32_t& N) { sort::bubbleSortSteps(a, N); });
    runUnchecked("InsertionSort", input, sorted, [](auto& a, const int32_t& N) { sort::insertionSortSteps(a, N); });
    runUnchecked("ShellSort", input, sorted, [](auto& a, const int32_t& N) { sort::shellSortSteps(a, N); });
    runUnchecked("QuickSort", input, sorted, [](auto& a, const int32_t& N) { sort::quickSortSteps(a, N); });
    return 0;
}
