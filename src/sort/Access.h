// Element access and int32 arithmetic for the sort routines.
//
// Each routine is written once, as a template over an access type A that
// provides:
//   A::get(i), A::set(i, v)    element read and write of SortValues
//   A::less(x, y)              the value comparison x < y
//   A::add(x, y), A::sub(x, y) int32 arithmetic
//   A::half(x)                 the integer half of x, through double
// The program runs a routine with CheckedAccess, or with InBoundsAccess once
// the routine's whole index range has been proved in bounds (the per-access
// subscript test cannot fail then). Benchmarks use PlainAccess as the
// unchecked reference; tests record every call with their own access type.
#pragma once

#include <cstdint>

#include "platform/CheckedArray.h"
#include "platform/CheckedInt.h"
#include "platform/FloatCheck.h"

namespace pellmore::sort {

// Checked arithmetic shared by the checked access types.
struct CheckedArithmetic {
    static bool less(int32_t x, int32_t y) { return x < y; }
    static int32_t add(int32_t x, int32_t y) { return platform::checkedAdd(x, y); }
    static int32_t sub(int32_t x, int32_t y) { return platform::checkedSub(x, y); }
    static int32_t half(int32_t x) { return platform::checkedHalf(x); }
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
    int32_t get(int32_t i) const { return values[i]; }
    void set(int32_t i, int32_t v) const { values[i] = v; }
};

// No checks at all: the reference that benchmarks measure the checks against.
struct PlainAccess {
    int32_t* values;
    int32_t get(int32_t i) const { return values[i]; }
    void set(int32_t i, int32_t v) const { values[i] = v; }
    static bool less(int32_t x, int32_t y) { return x < y; }
    static int32_t add(int32_t x, int32_t y) { return x + y; }
    static int32_t sub(int32_t x, int32_t y) { return x - y; }
    static int32_t half(int32_t x) { return static_cast<int32_t>(static_cast<double>(x) / 2.0); }
};

// Runs steps(access, N) with InBoundsAccess when the array covers lo..hi,
// the only positions the routine can touch, and with CheckedAccess otherwise.
template <class Steps>
inline void runChecked(platform::CheckedArray& SortValues, const int32_t& N, int32_t lo, int32_t hi,
                       Steps steps) {
    if (SortValues.covers(lo, hi)) {
        InBoundsAccess a{{}, SortValues.data()};
        steps(a, N);
    } else {
        CheckedAccess a{{}, SortValues};
        steps(a, N);
    }
}

}  // namespace pellmore::sort
