// SPDX-License-Identifier: MIT
#include "series/Names.h"

namespace pellmore::series {

// Turns a build code into its name or program: codes below kBuilds.size() index that table, and
// those from there up index the extra workers, a list shared by the whole process.
std::vector<ExtraWorker>& extraWorkers() {
    static std::vector<ExtraWorker> workers;
    return workers;
}

std::string buildOption(int build) {
    // A negative code wraps to a huge index, so at() throws.
    const auto code = static_cast<size_t>(build);
    return code < kBuilds.size() ? std::string(kBuilds.at(code).option)
                                 : extraWorkers().at(code - kBuilds.size()).label;
}

std::string buildProgram(int build) {
    const auto code = static_cast<size_t>(build);
    return code < kBuilds.size() ? std::string(kBuilds.at(code).program)
                                 : extraWorkers().at(code - kBuilds.size()).path;
}

}  // namespace pellmore::series
