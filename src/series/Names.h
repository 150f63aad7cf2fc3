// SPDX-License-Identifier: MIT
// The names the series tool gives the builds, sorts and arrangements on its
// command line and in its output, and the codes behind them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "run/Orders.h"
#include "sort/Catalogue.h"

namespace pellmore::series {

// A build is one of the three programs; its worker carries that program's
// compiled routines.
struct BuildName {
    std::string_view option;   // on the command line and in rows
    std::string_view program;  // the windowed program it stands for
};
inline constexpr std::array<BuildName, 3> kBuilds{{
    {"none", "Pellmore"},
    {"fast", "PellmoreFAST"},
    {"small", "PellmoreSMALL"},
}};
inline constexpr int kNoneBuild = 0;
inline constexpr int kFastBuild = 1;
inline constexpr int kSmallBuild = 2;

// A build beside the three: a worker of these sources built with other
// flags, named on the command line (--worker LABEL=PATH) and timed in the
// same rounds as one more build. The run's extra workers take the codes
// from kBuilds.size() up, in the order given.
struct ExtraWorker {
    std::string label, path;
};
std::vector<ExtraWorker>& extraWorkers();
// A build's name on the command line and in rows, and the program it
// stands for (an extra worker's path).
std::string buildOption(int build);
std::string buildProgram(int build);

// The first codes are the catalogue's rows, named as there; std::sort on
// the same input follows, a reference that is not one of the five and not
// in "all".
using sort::kBubbleSort, sort::kInsertionSort, sort::kQuickSort, sort::kSelectionSort, sort::kShellSort;
inline constexpr int kCatalogueSorts = sort::kSortCount;
inline constexpr int kStdSort = kCatalogueSorts;
inline constexpr std::array<std::string_view, kCatalogueSorts + 1> kSorts = [] {
    std::array<std::string_view, kCatalogueSorts + 1> names{};
    for (int i = 0; i < kCatalogueSorts; ++i)
        names[i] = sort::kCatalogue[i].commandName;
    names[kStdSort] = "std";
    return names;
}();

// The arrangements by run/Orders.h's codes and names; "all" stands for the
// window's three.
inline constexpr std::array<std::string_view, run::kArrangementCount> kOrders = [] {
    std::array<std::string_view, run::kArrangementCount> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = run::kArrangements[i].name;
    return names;
}();
inline constexpr size_t kWindowOrders = run::kWindowOrderCount;
using run::kAscendingOrder, run::kDescendingOrder, run::kRandomOrder;

// What a row of the five routines times: the routine as the program runs
// it, with its checks (checked); the same steps and flags with no checks
// (unchecked); or the same with a subscript test at every element access
// (per-access), the design the program avoids. std::sort has the first
// alone.
inline constexpr std::array<std::string_view, 3> kVariants{"checked", "unchecked", "per-access"};
inline constexpr int kCheckedVariant = 0;
inline constexpr int kUncheckedVariant = 1;
inline constexpr int kPerAccessVariant = 2;

// The name a person reads in the summary, the table and the plot.
inline std::string_view sortTitle(int sort) { return sort == kStdSort ? "std::sort" : kSorts.at(sort); }

// The code of a name in one of the tables above.
template <size_t n, class T>
std::optional<int> codeOf(const std::array<T, n>& names, std::string_view name) {
    for (size_t i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<T, BuildName>) {
            if (names[i].option == name)
                return static_cast<int>(i);
        } else if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace pellmore::series
