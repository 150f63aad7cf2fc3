// SPDX-License-Identifier: MIT
// Hooks by which a routine tells a watching access what it is working on:
// the pass, the smallest value so far, the value being inserted, the gap and
// the chain, the range and its pivot; and what its comparisons compare. So
// pellmore-watch draws and names them as the routine has them.
//
// Only an access that defines mark() sees a hook. For every other access
// (the program's checked and in-bounds ones, the benchmarks' plain one, the
// counting one, the tests' recorders) the hook is a discarded statement, so
// their routines compile to the code they had without it, at every
// optimisation level; even at -O0 nothing of the hook's arguments is
// evaluated. Compiled with PELLMORE_WITHOUT_MARKS the hooks are gone from
// the source altogether, and the build test compares the routines so built
// with the shipped ones, byte for byte.
#pragma once

#include <cstdint>
#include <type_traits>

namespace pellmore::sort {

enum class Mark : uint8_t {
    pass,     // a = the position being filled (Selection) or the pass's last left position (Bubble), b = the pass
    minimum,  // a = the position of the smallest value so far, b = that value
    insert,   // a = the position of the value being inserted, b = the value
    gap,      // Shell: a = the gap of the chains that follow
    chain,    // Shell: a = the chain's first position
    range,    // Quicksort: a = lo, b = hi, c = the ranges waiting on the stack
    pivot,    // Quicksort: a = the middle position, b = the pivot value
};

// Where an operand of a comparison comes from: the value read last, the one
// read before it, or a value the routine holds (the smallest so far, the
// value being inserted, the pivot), which was read earlier.
enum class Operand : uint8_t { lastRead, readBefore, held };

template <class A>
concept Watching = requires(A& a) {
    a.mark(Mark::pass, 0, 0, 0);
    a.operands(Operand::lastRead, Operand::held);
};

}  // namespace pellmore::sort

// PELLMORE_MARK(access, mark, a[, b[, c]]): the hook, one statement.
// PELLMORE_OPERANDS(access, x, y): the comparisons x < y that follow, up
// to the next such hook, take x and y from where the Operands say.
#ifdef PELLMORE_WITHOUT_MARKS
#define PELLMORE_MARK(access, ...) static_cast<void>(0)
#define PELLMORE_OPERANDS(access, x, y) static_cast<void>(0)
#else
#define PELLMORE_MARK(access, ...)                                                       \
    do {                                                                                 \
        if constexpr (::pellmore::sort::Watching<std::remove_cvref_t<decltype(access)>>) \
            (access).mark(__VA_ARGS__);                                                  \
    } while (false)
#define PELLMORE_OPERANDS(access, x, y)                                                    \
    do {                                                                                   \
        if constexpr (::pellmore::sort::Watching<std::remove_cvref_t<decltype(access)>>)   \
            (access).operands(::pellmore::sort::Operand::x, ::pellmore::sort::Operand::y); \
    } while (false)
#endif
