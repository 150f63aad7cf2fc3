// SPDX-License-Identifier: MIT
// What a run records of its machine, and the CPU lists of --cpu.
#include <gtest/gtest.h>

#include "series/Environment.h"

namespace pellmore::series {
namespace {

// Checks three helpers on plain arguments, so the results do not depend on the machine running the
// test: reading a processor's model from cpuinfo text, writing a CPU list as ranges, and warning
// about a high load average. In the model text the second processor has other values, which must
// not replace the first one's.
TEST(SeriesEnvironment, TheFirstProcessorsModelIsRead) {
    const CpuModel cpu = cpuModelFrom(
        "processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 26\nmodel\t\t: 2\n"
        "model name\t: AMD EPYC\nstepping\t: 1\n\nprocessor\t: 1\nvendor_id\t: Other\nmodel\t\t: 9\n");
    EXPECT_EQ(cpu.vendor, "AuthenticAMD");
    EXPECT_EQ(cpu.name, "AMD EPYC");
    EXPECT_EQ(cpu.family, 26);
    EXPECT_EQ(cpu.model, 2);
    EXPECT_EQ(cpu.stepping, 1);

    // Absent numbers are read as -1, which keeps them apart from a real 0.
    const CpuModel bare = cpuModelFrom("processor : 0\nmodel name : Some Arm\n");  // no family, model or stepping
    EXPECT_EQ(bare.name, "Some Arm");
    EXPECT_EQ(bare.family, -1);
    EXPECT_EQ(bare.stepping, -1);
    EXPECT_EQ(cpuModelFrom("").name, "");
}

TEST(SeriesEnvironment, CpuListsAreWrittenAsRanges) {
    EXPECT_EQ(cpuListText({0, 1, 2, 3, 5, 7, 8}), "0-3,5,7-8");
    EXPECT_EQ(cpuListText({12}), "12");
    EXPECT_EQ(cpuListText({}), "");
}

TEST(SeriesEnvironment, ABusyMachineWarnsAboveHalfItsCores) {
    // Exactly half of 15 cores is 7.5 and gives no warning; 7.6 does.
    EXPECT_FALSE(busyMachineWarning(7.5, 15));
    const auto warning = busyMachineWarning(7.6, 15);
    ASSERT_TRUE(warning);
    EXPECT_NE(warning->find("load average is 7.6 on 15 cores"), std::string::npos);
    EXPECT_NE(warning->find("--cpu N"), std::string::npos);
}

}  // namespace
}  // namespace pellmore::series
