// SPDX-License-Identifier: MIT
// The machine a series ran on, recorded beside its samples.
#include "series/Environment.h"

#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pellmore::series {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Expects trimmed text, as from_chars skips no leading blanks. It stops at the first character
// that is not a digit, so "6x" gives 6; an empty, non-numeric or overflowing text gives -1, the
// same "not known" value CpuModel starts with.
int wholeNumber(std::string_view s) {
    int value = -1;
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc())
        return -1;
    return value;
}

}  // namespace

CpuModel cpuModelFrom(std::string_view cpuinfo) {
    CpuModel cpu;
    bool inFirst = false;
    while (!cpuinfo.empty()) {
        const size_t end = cpuinfo.find('\n');
        const std::string_view line = cpuinfo.substr(0, end);
        // A last line without a line feed uses up the rest of the text, so the loop ends there
        // too.
        cpuinfo.remove_prefix(end == std::string_view::npos ? cpuinfo.size() : end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
        // Each processor's entry opens with this key, so meeting it a second time means the first
        // entry is complete. Keys are compared whole, which keeps "model" and "model name" apart.
        if (key == "processor") {
            if (inFirst)
                break;
            inFirst = true;
        } else if (key == "vendor_id") {
            cpu.vendor = value;
        } else if (key == "model name") {
            cpu.name = value;
        } else if (key == "cpu family") {
            cpu.family = wholeNumber(value);
        } else if (key == "model") {
            cpu.model = wholeNumber(value);
        } else if (key == "stepping") {
            cpu.stepping = wholeNumber(value);
        }
    }
    return cpu;
}

Environment readEnvironment() {
    Environment e;
    // If the file cannot be opened the text stays empty, and the CPU keeps its empty names and -1
    // numbers.
    std::ifstream file("/proc/cpuinfo");
    std::stringstream text;
    text << file.rdbuf();
    e.cpu = cpuModelFrom(text.str());
    // sysconf returns -1 when it cannot tell; busyMachineWarning gives no warning for such a
    // count.
    e.cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    utsname u{};
    if (uname(&u) == 0)
        e.kernel = std::string(u.sysname) + " " + u.release + " " + u.version;
#if defined(__clang__)
    // Clang defines __GNUC__ as well, so it has to be tested first or it would be recorded as GCC.
    e.compiler = "clang " __clang_version__;
#elif defined(__GNUC__)
    e.compiler = "GCC " __VERSION__;
#endif
    return e;
}

std::optional<std::array<double, 3>> loadAverages() {
    std::array<double, 3> load{};
    // getloadavg may deliver fewer samples than asked for; a partial set counts as none.
    if (getloadavg(load.data(), 3) != 3)
        return std::nullopt;
    return load;
}

std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    // An empty list therefore means the query failed, not that no CPU is allowed.
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cpus.push_back(cpu);
    return cpus;
}

std::string cpuListText(const std::vector<int>& cpus) {
    std::string text;
    for (size_t i = 0; i < cpus.size();) {
        size_t j = i;
        // Extends j to the end of a run of consecutive numbers, which relies on ascending order:
        // 0, 1, 2, 5 gives "0-2", then "5", joined as "0-2,5".
        while (j + 1 < cpus.size() && cpus[j + 1] == cpus[j] + 1)
            ++j;
        text += (text.empty() ? "" : ",") + std::to_string(cpus[i]);
        if (j > i)
            text += "-" + std::to_string(cpus[j]);
        i = j + 1;
    }
    return text;
}

int pinToCpu(int pid, int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    // errno is read only after a failure, since a successful call need not reset it.
    return sched_setaffinity(pid, sizeof set, &set) == 0 ? 0 : errno;
}

std::optional<std::string> busyMachineWarning(double load, int cores) {
    // Dividing by 2.0 keeps the half of an odd core count: on 3 cores the limit is 1.5, and a load
    // of exactly 1.5 gives no warning.
    if (cores <= 0 || load <= cores / 2.0)
        return std::nullopt;
    char text[200];
    std::snprintf(text, sizeof text,
                  "warning: the load average is %.1f on %d cores, so other programs share the CPUs and the times "
                  "will scatter; pin the workers to a quiet CPU with --cpu N",
                  load, cores);
    return std::string(text);
}

}  // namespace pellmore::series
