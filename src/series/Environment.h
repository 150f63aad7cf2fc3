// SPDX-License-Identifier: MIT
// The machine a series ran on, as a run records it beside its samples:
// figures are per CPU, and a hidden or shared name ("AMD EPYC") says too
// little, so family, model and stepping go with it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellmore::series {

struct CpuModel {
    std::string vendor, name;
    int family = -1, model = -1, stepping = -1;  // -1 where the system does not say
};

// The first processor's entry of a /proc/cpuinfo text.
CpuModel cpuModelFrom(std::string_view cpuinfo);

struct Environment {
    CpuModel cpu;
    int cores = 0;         // online
    std::string kernel;    // "Linux 6.1.0-18-amd64 #1 SMP ..."
    std::string compiler;  // the one that built the tool, "GCC 12.2.0"
};
Environment readEnvironment();

// The 1, 5 and 15 minute load averages, when the system has them.
std::optional<std::array<double, 3>> loadAverages();

// The CPUs this process may run on, in ascending order.
std::vector<int> allowedCpus();
// "0-11,13": a list of CPUs as ranges.
std::string cpuListText(const std::vector<int>& cpus);
// Binds process pid (0: this one) to cpu alone; 0, or the errno of the failure.
int pinToCpu(int pid, int cpu);

// The warning for a run left unpinned on a busy machine (load above half
// its cores), or nothing.
std::optional<std::string> busyMachineWarning(double load, int cores);

}  // namespace pellmore::series
