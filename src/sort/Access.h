// SPDX-License-Identifier: MIT
// Element access and int32 arithmetic for the sort routines.
//
// Each routine is written once, as a template over an access type A whose
// object a provides:
//   a.get(i), a.set(i, v)      element read and write of SortValues
//   a.less(x, y)               the value comparison x < y
//   a.add(x, y), a.sub(x, y)   int32 arithmetic
//   a.halving()                the halving function (Halving.h)
//   a.rangeStack()             a fresh quicksort range stack (RangeStack.h)
// The routines call them through the object, so an access type may make
// them static (as these are) or keep state of its own (as a recorder does).
//
// The program runs a routine with CheckedAccess, or with InBoundsAccess once
// the routine's whole index range has been proved in bounds (the per-access
// subscript test cannot fail then), or with ProvedAccess once its count is
// also small enough for no int32 test to fail. Benchmarks use PlainAccess as
// the unchecked reference; tests record every call with their own access
// type.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/CheckedArray.h"
#include "platform/CheckedInt.h"
#include "sort/Halving.h"
#include "sort/RangeStack.h"

namespace pellmore::sort {

// Checked arithmetic shared by the checked access types. With a constant
// operand (an index plus or minus 1 or 2) the overflow test is written as a
// bound on the other operand and the result as plain signed arithmetic: the
// test is the same single compare, and the compiler, knowing the sum cannot
// wrap, may keep the index in a 64-bit register. Other sums use the
// builtin test of platform::checkedAdd. These and the in-bounds element
// access are always inlined: a call per access would cost more than the
// checks, and -Os would otherwise make that trade.
struct CheckedArithmetic {
    [[gnu::always_inline]] static bool less(int32_t x, int32_t y) { return x < y; }
    [[gnu::always_inline]] static int32_t add(int32_t x, int32_t y) {
        if (__builtin_constant_p(y)) {
            if (y >= 0 ? x > kMax - y : x < kMin - y) [[unlikely]]
                platform::raiseOverflow();
            return x + y;
        }
        return platform::checkedAdd(x, y);
    }
    [[gnu::always_inline]] static int32_t sub(int32_t x, int32_t y) {
        if (__builtin_constant_p(y)) {
            if (y >= 0 ? x < kMin + y : x > kMax + y) [[unlikely]]
                platform::raiseOverflow();
            return x - y;
        }
        return platform::checkedSub(x, y);
    }
    static Halving halving() { return {}; }
    static RangeStack rangeStack() { return {}; }

private:
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
};

// Every element access tested against the array's bounds.
struct CheckedAccess : CheckedArithmetic {
    platform::CheckedArray& values;
    int32_t get(int32_t i) const { return values(i); }
    void set(int32_t i, int32_t v) const { values(i) = v; }
};

// Element access without the subscript test, for a call whose index range
// the caller has proved in bounds; the arithmetic stays checked.
struct InBoundsAccess : CheckedArithmetic {
    int32_t* values;
    [[gnu::always_inline]] int32_t get(int32_t i) const { return values[i]; }
    [[gnu::always_inline]] void set(int32_t i, int32_t v) const { values[i] = v; }
};

// No checks at all: the reference that benchmarks measure the checks against.
struct PlainAccess {
    int32_t* values;
    int32_t get(int32_t i) const { return values[i]; }
    void set(int32_t i, int32_t v) const { values[i] = v; }
    static bool less(int32_t x, int32_t y) { return x < y; }
    static int32_t add(int32_t x, int32_t y) { return x + y; }
    static int32_t sub(int32_t x, int32_t y) { return x - y; }
    static Halving halving() { return {}; }
    static PlainRangeStack rangeStack() { return {}; }
};

// Tells the compiler that an index an access has just accepted is not
// negative: its subscript test passed, or the caller proved the range 1..N.
// A following index - 1 then cannot overflow, and the compiler drops that
// test instead of setting up a bound for it before every loop.
[[gnu::always_inline]] inline void assumeAccepted(int32_t i) {
    if (i < 0)
        __builtin_unreachable();
}

// Tells the compiler a bound on x that the routine's own steps prove (each
// caller says why it holds), so that the int32 tests it makes impossible
// leave the loops; the tests that can fail stay.
[[gnu::always_inline]] inline void assumeWithin(int32_t x, int32_t lo, int32_t hi) {
    if (x < lo || x > hi)
        __builtin_unreachable();
}

// A function kept as written: GCC's noipa makes no clone of it for its
// callers (one would take N by value, and the two copies of the same steps
// would then differ). Clang, which builds the fuzz targets, has no such
// attribute; noinline is what it needs of the function.
#if defined(__clang__)
#define PELLMORE_AS_WRITTEN gnu::noinline
#else
#define PELLMORE_AS_WRITTEN gnu::noipa
#endif

// Each routine's code starts on a 128-byte boundary (see Routines.cpp). On
// the AMD EPYC the figures are taken on, the same Bubble sort steps at the
// same offset within a 64-byte line ran three times as long on random input
// when they began 64 bytes past a 128-byte boundary.
inline constexpr int kRoutineAlignment = 128;
// The proved steps, where a call spends its time, start a 4096-byte page of
// their own, and so do the series worker's unchecked steps: the same
// Quicksort instructions took 66 to 69 ms on 1,000,000 random values at the
// start of a page and 72 ms at 3840 bytes into one. It costs up to a page
// of padding before each of the five.
inline constexpr int kStepsAlignment = 4096;

// No int32 sum or difference any routine forms for a count N leaves
// -N .. 2N - 1: indexes stay within 0 .. N + 1, Shell sort's chain steps
// below N + N / 2 and its steps down above -N / 2, Quicksort's lo + hi below
// 2N and its range stack's indexes below 2 log2 N + 3. For N up to 2^30
// that range lies inside int32, so none of the routines' overflow tests can
// fail there.
inline constexpr int32_t kMostWithoutOverflow = int32_t{1} << 30;

// The access of steps whose whole index range is proved in bounds and
// whose N is at most kMostWithoutOverflow: neither a subscript nor an
// overflow test can fail, so it makes none, and optimised steps are the
// unchecked ones. Always inlined, as the other checked accesses are.
struct ProvedAccess {
    int32_t* values;
    [[gnu::always_inline]] int32_t get(int32_t i) const { return values[i]; }
    [[gnu::always_inline]] void set(int32_t i, int32_t v) const { values[i] = v; }
    [[gnu::always_inline]] static bool less(int32_t x, int32_t y) { return x < y; }
    [[gnu::always_inline]] static int32_t add(int32_t x, int32_t y) { return x + y; }
    [[gnu::always_inline]] static int32_t sub(int32_t x, int32_t y) { return x - y; }
    static Halving halving() { return {}; }
    static PlainRangeStack rangeStack() { return {}; }
};

// Steps that runChecked has proved, in a function of their own on a page
// of their own, with the values as a plain pointer, everything the steps
// call inlined (but the cold failure paths), kept as written. The series
// worker's unchecked steps have the same shape, so the proved steps are the
// same machine code at the same offset within a page as the unchecked
// ones, and in-bounds steps differ from them only by the tests that are
// left.
template <class Steps>
[[PELLMORE_AS_WRITTEN, gnu::flatten, gnu::aligned(kStepsAlignment)]] void stepsProved(int32_t* values,
                                                                                      const int32_t& N) {
    ProvedAccess a{values};
    Steps{}(a, N);
}

template <class Steps>
[[PELLMORE_AS_WRITTEN, gnu::flatten, gnu::aligned(kRoutineAlignment)]] void stepsInBounds(int32_t* values,
                                                                                          const int32_t& N) {
    InBoundsAccess a{{}, values};
    Steps{}(a, N);
}

// Runs steps(access, N) on the positions lo..hi, the only ones the routine
// can touch: with no test at all when the array covers them and N is at
// most kMostWithoutOverflow, with the int32 tests alone when the array
// covers them for a larger N, and with CheckedAccess otherwise, so that a
// failing subscript fails at the access that fails. steps is a lambda
// without captures that takes any access.
template <class Steps>
inline void runChecked(platform::CheckedArray& SortValues, const int32_t& N, int32_t lo, int32_t hi, Steps steps) {
    if (SortValues.covers(lo, hi)) {
        if (N <= kMostWithoutOverflow)
            stepsProved<Steps>(SortValues.data(), N);
        else
            stepsInBounds<Steps>(SortValues.data(), N);
    } else {
        CheckedAccess a{{}, SortValues};
        steps(a, N);
    }
}

}  // namespace pellmore::sort
