// SPDX-License-Identifier: MIT
// The counting access counts what the recording access records, routine by
// routine, on the inputs a run builds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sort/BubbleSort.h"
#include "sort/CountingAccess.h"
#include "sort/InsertionSort.h"
#include "sort/QuickSort.h"
#include "sort/RecordingAccess.h"
#include "sort/SelectionSort.h"
#include "sort/ShellSort.h"

namespace pellmore::sort::test {
namespace {

struct Routine {
    const char* name;
    void (*recorded)(RecordingAccess&, const int32_t&);
    void (*counted)(CountingAccess&, const int32_t&);
};

const Routine kRoutines[] = {
    {"selection", &selectionSortSteps<RecordingAccess>, &selectionSortSteps<CountingAccess>},
    {"bubble", &bubbleSortSteps<RecordingAccess>, &bubbleSortSteps<CountingAccess>},
    {"insertion", &insertionSortSteps<RecordingAccess>, &insertionSortSteps<CountingAccess>},
    {"shell", &shellSortSteps<RecordingAccess>, &shellSortSteps<CountingAccess>},
    {"quick", &quickSortSteps<RecordingAccess>, &quickSortSteps<CountingAccess>},
};

std::vector<int32_t> spread(int32_t n) {
    std::mt19937 random(7);
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t& x : v)
        x = static_cast<int32_t>(random());
    return v;
}

TEST(SeriesCounts, CountingAccessAgreesWithTheRecording) {
    for (const Routine& r : kRoutines) {
        for (const auto& values : {spread(1), spread(257), ascending(300), descending(301), allEqual(64)}) {
            const RecordedRun recorded = recordRun(r.recorded, values);
            std::vector<int32_t> array(values.size() + 1, 0);
            std::copy(values.begin(), values.end(), array.begin() + 1);
            CountingAccess counting{{array.data()}};
            r.counted(counting, static_cast<int32_t>(values.size()));
            EXPECT_EQ(counting.compares, static_cast<uint64_t>(compares(recorded.events))) << r.name << values.size();
            EXPECT_EQ(counting.writes, static_cast<uint64_t>(writes(recorded.events))) << r.name << values.size();
            EXPECT_EQ(std::vector<int32_t>(array.begin() + 1, array.end()), recorded.result) << r.name;
        }
    }
}

}  // namespace
}  // namespace pellmore::sort::test
