// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/FloatCheck.h"

namespace pellmore::platform {
namespace {

// Separates the floating-point outcomes that must raise an Error from those that must pass
// quietly, then checks rounding to int32_t. Operands pass through opaque on their way into the
// checked operations, and expectFloatingPoint catches and inspects what the failing ones throw.
// Floating-point status flags outlive the operation that set them, so one test mixes failing and
// passing operations to show that each check judges its own result alone.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Operands the compiler cannot see through, so every variant computes them at
// run time inside the check.
template <class T>
T opaque(T v) {
    // The write to a volatile object and the read back must both take place, so the compiler
    // cannot fold the operand into a constant.
    volatile T held = v;
    return held;
}

// Accepts only an Error of the FloatingPoint kind. The label in what tells the cases apart in a
// failure message, since they all report from these same lines.
template <class F>
void expectFloatingPoint(F f, const char* what) {
    try {
        f();
        ADD_FAILURE() << what << " raised nothing";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FloatingPoint) << what;
        EXPECT_EQ(e.description(), "Floating-point error") << what;
    }
}

TEST(FloatCheck, InvalidDivisionByZeroAndOverflowRaise) {
    expectFloatingPoint([] { (void)checkedDiv(opaque(0.0f), opaque(0.0f)); }, "0/0 float");
    expectFloatingPoint([] { (void)checkedDiv(opaque(0.0), opaque(0.0)); }, "0/0 double");
    expectFloatingPoint([] { (void)checkedSub(opaque(kInf), opaque(kInf)); }, "inf - inf");
    expectFloatingPoint([] { (void)checkedAdd(opaque(kInf), opaque(-kInf)); }, "inf + -inf");
    expectFloatingPoint([] { (void)checkedMul(opaque(kInf), opaque(0.0f)); }, "inf * 0");
    expectFloatingPoint([] { (void)checkedDiv(opaque(1.0f), opaque(0.0f)); }, "1/0 float");
    expectFloatingPoint([] { (void)checkedDiv(opaque(-1.0), opaque(0.0)); }, "-1/0 double");
    // From here on both operands are finite and only the result leaves the range of its type;
    // DBL_MAX / 0.5, for one, would be twice DBL_MAX.
    expectFloatingPoint([] { (void)checkedMul(opaque(FLT_MAX), opaque(2.0f)); }, "FLT_MAX * 2");
    expectFloatingPoint([] { (void)checkedAdd(opaque(FLT_MAX), opaque(FLT_MAX)); }, "FLT_MAX + FLT_MAX");
    expectFloatingPoint([] { (void)checkedSub(opaque(-FLT_MAX), opaque(FLT_MAX)); }, "-FLT_MAX - FLT_MAX");
    expectFloatingPoint([] { (void)checkedDiv(opaque(DBL_MAX), opaque(0.5)); }, "DBL_MAX / 0.5");
}

TEST(FloatCheck, UnderflowDenormalAndInexactDoNotRaise) {
    // FLT_MIN is about 1.2e-38, so its square is far below the smallest denormal float, about
    // 1.4e-45, and becomes 0.
    EXPECT_EQ(checkedMul(opaque(FLT_MIN), opaque(FLT_MIN)), 0.0f);    // underflow to 0
    EXPECT_GT(checkedDiv(opaque(FLT_MIN), opaque(3.0f)), 0.0f);       // a denormal result
    EXPECT_EQ(checkedAdd(opaque(FLT_TRUE_MIN), opaque(1.0f)), 1.0f);  // denormal operand
    EXPECT_GT(checkedDiv(opaque(DBL_MIN), opaque(1e10)), 0.0);
    EXPECT_FLOAT_EQ(checkedDiv(opaque(1.0f), opaque(3.0f)), 1.0f / 3.0f);  // inexact
    EXPECT_EQ(checkedSub(opaque(86399.99f), opaque(0.5f)), 86399.99f - 0.5f);
    EXPECT_EQ(checkedDiv(opaque(7.0), opaque(2.0)), 3.5);
    EXPECT_EQ(checkedAdd(opaque(kInf), opaque(1.0f)), kInf);  // infinity in is no overflow
}

TEST(FloatCheck, EarlierFlagsDoNotLeakIntoALaterCheck) {
    volatile float zero = 0.0f;
    // Status flags are sticky: the invalid flag raised here stays set until something clears it. A
    // check that only read the flags after its own addition would blame 1 + 2 for it.
    volatile float nan = zero / zero;  // sets the invalid flag outside any check
    (void)nan;
    EXPECT_EQ(checkedAdd(opaque(1.0f), opaque(2.0f)), 3.0f);
    expectFloatingPoint([] { (void)checkedDiv(opaque(0.0f), opaque(0.0f)); }, "0/0");
    EXPECT_EQ(checkedSub(opaque(5.0f), opaque(2.0f)), 3.0f);  // after a failed check too
}

struct RoundCase {
    double in;
    std::optional<int32_t> out;
};

TEST(FloatCheck, RoundToInt32HalvesToEvenAndStopsAtTheRange) {
    // A double holds these .5 values exactly, so they are true ties. 2147483647.5 lies between an
    // odd 2147483647 and an even 2147483648, so it goes up and out of range, while 2147483647.4
    // goes down to kMax.
    const RoundCase cases[] = {
        {0.0, 0},
        {0.5, 0},
        {0.6, 1},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {1e3, 1000},
        {2147483646.5, 2147483646},
        {2147483647.0, kMax},
        {2147483647.4, kMax},
        {2147483647.5, std::nullopt},  // rounds to 2^31
        {2147483648.0, std::nullopt},
        {-2147483648.0, kMin},
        {-2147483648.5, kMin},  // the even neighbour is -2^31
        {-2147483648.6, std::nullopt},
        {-2147483649.0, std::nullopt},
        {-2147483647.5, kMin},
        {1e20, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(roundToInt32(c.in), c.out) << std::to_string(c.in);
}

}  // namespace
}  // namespace pellmore::platform
