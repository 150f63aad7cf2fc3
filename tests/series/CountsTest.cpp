// SPDX-License-Identifier: MIT
// The counting access counts what the recording access records, routine by
// routine, on the inputs a run builds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sort/Catalogue.h"
#include "sort/CountingAccess.h"
#include "sort/RecordingAccess.h"
#include "sort/Steps.h"

namespace pellmore::sort::test {
namespace {

// Runs each sorting routine twice on equal input, once through the recording access and once
// through the counting access, and expects the same compares, writes and sorted result. The
// generator here has a fixed seed, so both the values and the counts repeat from run to run.
std::vector<int32_t> spread(int32_t n) {
    std::mt19937 random(7);
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t& x : v)
        x = static_cast<int32_t>(random());
    return v;
}

TEST(SeriesCounts, CountingAccessAgreesWithTheRecording) {
    for (int16_t code = 0; code < kSortCount; ++code) {
        const std::string_view name = catalogueRow(code).name;
        for (const auto& values : {spread(1), spread(257), ascending(300), descending(301), allEqual(64)}) {
            const RecordedRun recorded = recordRun(stepsOf<RecordingAccess>(code), values);
            // The routines index from 1, so the values are copied in behind a spare slot 0.
            // Counting sorts this copy in place, leaving the input as the recording saw it.
            std::vector<int32_t> array(values.size() + 1, 0);
            std::copy(values.begin(), values.end(), array.begin() + 1);
            CountingAccess counting{{array.data()}};
            stepsOf<CountingAccess>(code)(counting, static_cast<int32_t>(values.size()));
            EXPECT_EQ(counting.compares, static_cast<uint64_t>(compares(recorded.events))) << name << values.size();
            EXPECT_EQ(counting.writes, static_cast<uint64_t>(writes(recorded.events))) << name << values.size();
            EXPECT_EQ(std::vector<int32_t>(array.begin() + 1, array.end()), recorded.result) << name;
        }
    }
}

}  // namespace
}  // namespace pellmore::sort::test
