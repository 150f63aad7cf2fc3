// SPDX-License-Identifier: MIT
// Each build's sort routines lie at the same offset within a 64-byte cache
// line in the windowed program and in the series tool's worker of that
// build. The same machine code runs at different speeds at different
// offsets, so this is what lets the worker's times stand for the program's.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "ElfSections.h"

namespace pellmore::build {
namespace {

struct BuildPair {
    const char* name;
    const char* program;
    const char* worker;
};

void PrintTo(const BuildPair& pair, std::ostream* out) { *out << pair.name; }

const BuildPair kBuilds[] = {
    {"Pellmore", PELLMORE_PATH_Pellmore, PELLMORE_WORKER_PATH_Pellmore},
    {"PellmoreFAST", PELLMORE_PATH_PellmoreFAST, PELLMORE_WORKER_PATH_PellmoreFAST},
    {"PellmoreSMALL", PELLMORE_PATH_PellmoreSMALL, PELLMORE_WORKER_PATH_PellmoreSMALL},
};

// The routines and the steps they run (their instantiations, lambdas and
// clones) carry "Sort" in the sort namespace; the cold failure helpers
// beside them do not, and neither do the cold parts the compiler splits off
// a routine (".cold"), which hold only the calls that raise a failed check
// and never run in a sort.
bool isRoutineCode(const std::string& mangled) {
    return mangled.find("8pellmore4sort") != std::string::npos && mangled.find("Sort") != std::string::npos &&
           mangled.find(".cold") == std::string::npos;
}

std::string readable(const std::string& mangled) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : mangled;
}

class RoutinePlacement : public testing::TestWithParam<BuildPair> {};

TEST_P(RoutinePlacement, IsTheSameInTheProgramAndItsWorker) {
    const auto program = functionAddresses(readElfSections(GetParam().program));
    const auto worker = functionAddresses(readElfSections(GetParam().worker));
    int compared = 0;
    for (const auto& [name, address] : program) {
        const auto other = worker.find(name);
        if (!isRoutineCode(name) || other == worker.end())
            continue;
        ++compared;
        EXPECT_EQ(address % 64, other->second % 64) << readable(name);
    }
    // The five routines at least, or the symbols went missing.
    EXPECT_GE(compared, 5);
}

INSTANTIATE_TEST_SUITE_P(Builds, RoutinePlacement, testing::ValuesIn(kBuilds),
                         [](const testing::TestParamInfo<BuildPair>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pellmore::build
