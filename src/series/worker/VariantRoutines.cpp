// SPDX-License-Identifier: MIT
// The routine a row times by its variant: the catalogue's (checked), the
// same steps unchecked, or with a subscript test at every access, the last
// two compiled here with the build's flags.
#include "series/worker/VariantRoutines.h"

#include <algorithm>
#include <array>
#include <utility>

#include "series/Names.h"
#include "sort/Access.h"
#include "sort/Catalogue.h"
#include "sort/Steps.h"

namespace pellmore::series {
namespace {

// Access types of the worker's own, so that their steps are instantiations
// of their own as well. Had the worker the core's CheckedAccess steps, the
// linker would keep its copy of them and the core's routine code after it
// would move from where it lies in the program.
struct NoChecks : sort::PlainAccess {};
struct CheckEveryAccess : sort::CheckedAccess {};

// The unchecked steps in the shape of the program's proved ones
// (sort::stepsProved): a function of their own on a page of their own,
// over a plain pointer, the steps called by name. The optimised builds
// compile the two to the same instructions.
template <size_t code>
[[PELLMORE_AS_WRITTEN, gnu::flatten, gnu::aligned(sort::kStepsAlignment)]] void uncheckedSteps(int32_t* values,
                                                                                               const int32_t& N) {
    NoChecks a{{values}};
    sort::callSteps<code>(a, N);
}

// Each starts on a boundary of its own, as the program's routines do, so
// that no variant is timed at a placement of its own.
template <class Access, size_t code>
[[gnu::aligned(sort::kRoutineAlignment)]] void stepsWith(platform::CheckedArray& SortValues, const int32_t& N) {
    if constexpr (std::is_same_v<Access, NoChecks>) {
        uncheckedSteps<code>(SortValues.data(), N);
    } else {
        CheckEveryAccess a{{{}, SortValues}};
        sort::kSteps<Access>[code](a, N);
    }
}

template <class Access, size_t... codes>
constexpr std::array<sort::Routine, sizeof...(codes)> routinesWith(std::index_sequence<codes...>) {
    return {&stepsWith<Access, codes>...};
}

constexpr auto kUnchecked = routinesWith<NoChecks>(std::make_index_sequence<kCatalogueSorts>());
constexpr auto kPerAccess = routinesWith<CheckEveryAccess>(std::make_index_sequence<kCatalogueSorts>());

// std::sort on the same values, as a reference row.
[[gnu::aligned(sort::kRoutineAlignment)]] void standardSort(platform::CheckedArray& SortValues, const int32_t& N) {
    int32_t* v = SortValues.data();
    std::sort(v + 1, v + N + 1);
}

}  // namespace

const char* timedRoutineFlags() { return PELLMORE_SERIES_OBJECT_FLAGS; }

sort::Routine timedRoutine(int sort, int variant) {
    if (sort == kStdSort)
        return &standardSort;
    const auto row = static_cast<size_t>(sort);
    switch (variant) {
    case kUncheckedVariant:
        return kUnchecked.at(row);
    case kPerAccessVariant:
        return kPerAccess.at(row);
    default:
        return sort::catalogueRow(static_cast<int16_t>(sort)).routine;
    }
}

}  // namespace pellmore::series
