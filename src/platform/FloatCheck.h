// SPDX-License-Identifier: MIT
// Floating-point result checks and range-checked conversions to int32.
//
// checkedFloat() clears the status flags, evaluates the expression and raises
// the floating-point error when it set invalid, division-by-zero or overflow.
// Underflow, denormal and inexact are ignored. Where float and double
// arithmetic is done in SSE registers (x86-64) the SSE status register is read
// directly (a couple of instructions); elsewhere <cfenv>.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Error.h"

#if defined(__SSE2_MATH__)
#define PELLMORE_SSE_STATUS 1
#else
#include <cfenv>
#endif

namespace pellmore::platform {

namespace detail {

#ifdef PELLMORE_SSE_STATUS
constexpr unsigned kTrappedFlags = 0x01u | 0x04u | 0x08u;  // IE, ZE, OE

inline unsigned readStatus() {
    unsigned csr;
    asm volatile("stmxcsr %0" : "=m"(csr));
    return csr;
}
inline void clearStatus() {
    unsigned csr = readStatus() & ~0x3fu;
    asm volatile("ldmxcsr %0" : : "m"(csr));
}
#else
constexpr int kTrappedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
inline int readStatus() { return std::fetestexcept(FE_ALL_EXCEPT); }
inline void clearStatus() { std::feclearexcept(FE_ALL_EXCEPT); }
#endif

// Pins a value in a register at this point, so the compiler can neither
// compute it before the status is cleared nor after it is read.
template <class T>
inline void pin(T& v) {
#ifdef PELLMORE_SSE_STATUS
    asm volatile("" : "+x"(v));
#else
    asm volatile("" : "+m"(v));
#endif
}

}  // namespace detail

// Evaluates op(a, b) with the status check around it. Operands are pinned
// after the clear and the result before the read.
template <class T, class Op>
inline T checkedFloat(T a, T b, Op op) {
    detail::clearStatus();
    detail::pin(a);
    detail::pin(b);
    T r = op(a, b);
    detail::pin(r);
    if (detail::readStatus() & detail::kTrappedFlags) [[unlikely]]
        raiseFloatingPoint();
    return r;
}

inline float checkedSub(float a, float b) {
    return checkedFloat(a, b, [](float x, float y) { return x - y; });
}
inline float checkedAdd(float a, float b) {
    return checkedFloat(a, b, [](float x, float y) { return x + y; });
}
inline float checkedMul(float a, float b) {
    return checkedFloat(a, b, [](float x, float y) { return x * y; });
}
inline float checkedDiv(float a, float b) {
    return checkedFloat(a, b, [](float x, float y) { return x / y; });
}
inline double checkedDiv(double a, double b) {
    return checkedFloat(a, b, [](double x, double y) { return x / y; });
}

// d rounded to the nearest int32, halves to even, or nothing when the
// rounded value lies outside the int32 range.
std::optional<int32_t> roundToInt32(double d);

}  // namespace pellmore::platform
