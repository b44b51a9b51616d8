// The match's own sin, cos, atan2, exp and hypot: within one float step of the true
// value over the ranges a match meets, and the special values where libm puts them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Math.h"

namespace reef {
namespace {

// Float steps between a float and the correctly rounded double reference.
int64_t StepsFrom(float got, double want) {
    // The reference is rounded to float first, so 0 steps means the correctly rounded result.
    const float w = static_cast<float>(want);
    // Bit patterns of positive floats rise with their value, but those of negative floats rise
    // with their magnitude, so the sign bit is dropped and the rest negated. Both zeros map to 0,
    // and the smallest negative and positive floats to -1 and 1, two steps apart. The 64-bit type
    // keeps the difference of two far-apart keys from overflowing.
    auto key = [](float f) {
        const auto i = static_cast<int64_t>(std::bit_cast<int32_t>(f));
        return i < 0 ? -(i & 0x7fffffff) : i;  // monotonic across zero
    };
    return std::llabs(key(got) - key(w));
}

// Both functions take one argument, so the two-argument ones are tested with the other argument
// held fixed.
struct Case {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> reference;  // in double: far sharper than a float
    float from, to;
};

TEST(MathFunctions, EachIsWithinOneStepOfTheTrueValue) {
    const Case cases[] = {
        {"sin", [](float x) { return math::Sin(x); }, [](double x) { return std::sin(x); }, -800.0f, 800.0f},
        {"cos", [](float x) { return math::Cos(x); }, [](double x) { return std::cos(x); }, -800.0f, 800.0f},
        {"sin small", [](float x) { return math::Sin(x); }, [](double x) { return std::sin(x); }, -1e-3f, 1e-3f},
        {"atan2 (y, 1)", [](float y) { return math::Atan2(y, 1.0f); }, [](double y) { return std::atan2(y, 1.0); },
         -50.0f, 50.0f},
        {"atan2 (y, -3)", [](float y) { return math::Atan2(y, -3.0f); }, [](double y) { return std::atan2(y, -3.0); },
         -50.0f, 50.0f},
        {"atan2 (1, x)", [](float x) { return math::Atan2(1.0f, x); }, [](double x) { return std::atan2(1.0, x); },
         -50.0f, 50.0f},
        {"exp", [](float x) { return math::Exp(x); }, [](double x) { return std::exp(x); }, -80.0f, 80.0f},
        {"exp2", [](float x) { return math::Exp2(x); }, [](double x) { return std::exp2(x); }, -120.0f, 120.0f},
        {"hypot (x, 0.75)", [](float x) { return math::Hypot(x, 0.75f); },
         [](double x) { return std::sqrt(x * x + 0.5625); }, -1e4f, 1e4f},
    };
    constexpr int kSteps = 200000;
    for (const Case& c : cases) {
        int64_t worst = 0;
        float worstAt = 0;
        // Both ends are included, making 200001 samples; for sin they lie 0.008 apart.
        for (int i = 0; i <= kSteps; ++i) {
            const float x = c.from + (c.to - c.from) * static_cast<float>(i) / kSteps;
            // Widening x to double is exact, so both sides get the same input and only the
            // result's error is measured.
            const int64_t steps = StepsFrom(c.ours(x), c.reference(x));
            // Keeping just the worst sample gives one failure message per function instead of one
            // per sample.
            if (steps > worst) worst = steps, worstAt = x;
        }
        EXPECT_LE(worst, 1) << c.name << " is " << worst << " steps off at " << worstAt;
    }
}

TEST(MathFunctions, SinAndCosAgreeWithSinCosAndTheCircle) {
    for (float x : {-1000.5f, -kPi, -1.0f, -0.0f, 0.0f, 1e-20f, 0.5f, kPi / 2, 3.0f, 1234.5f}) {
        float s = 0, c = 0;
        math::SinCos(x, s, c);
        // Bits are compared because == would accept 0.0 for -0.0, and both zeros are among the
        // inputs.
        EXPECT_EQ(std::bit_cast<uint32_t>(s), std::bit_cast<uint32_t>(math::Sin(x))) << x;
        EXPECT_EQ(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(math::Cos(x))) << x;
        // Here s and c are already rounded, so the sum can miss 1 slightly; the tolerance is about
        // eight float steps at 1.
        EXPECT_NEAR(s * s + c * c, 1.0f, 1e-6f) << x;
    }
}

TEST(MathFunctions, SpecialValuesLandWhereLibmPutsThem) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float y, x;
    } atan2Cases[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {0.0f, -1.0f}, {-0.0f, -1.0f}, {0.0f, 0.0f}, {-0.0f, -0.0f},
                      {1.0f, 0.0f}, {-1.0f, 0.0f}, {inf, 1.0f}, {1.0f, inf}, {1.0f, -inf}, {-inf, -inf},
                      {inf, inf}, {-2.0f, -2.0f}, {3.0f, -4.0f}};
    for (const auto& c : atan2Cases) {
        const float want = std::atan2(c.y, c.x);
        const float got = math::Atan2(c.y, c.x);
        EXPECT_LE(StepsFrom(got, want), 1) << "atan2(" << c.y << ", " << c.x << ") = " << got << ", libm " << want;
        // StepsFrom treats both zeros as equal, so the sign needs its own check: atan2(-0, 1) must
        // be -0.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << c.y << ", " << c.x << ")";
    }
    // NaN is unequal even to itself, so these results need isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(math::Atan2(std::nanf(""), 1.0f)));
    EXPECT_TRUE(std::isnan(math::Sin(inf)));
    EXPECT_TRUE(std::isnan(math::Cos(std::nanf(""))));
    EXPECT_EQ(math::Exp(0.0f), 1.0f);
    EXPECT_EQ(math::Exp2(10.0f), 1024.0f);
    // This is the smallest positive float, a subnormal, so flushing tiny results to zero would
    // fail here.
    EXPECT_EQ(math::Exp2(-149.0f), std::ldexp(1.0f, -149));
    // e to the 200 is about 7e86, beyond the largest float of about 3.4e38; its inverse on the
    // next line is too small even for a subnormal.
    EXPECT_EQ(math::Exp(200.0f), inf);
    EXPECT_EQ(math::Exp(-200.0f), 0.0f);
    EXPECT_EQ(math::Hypot(3.0f, -4.0f), 5.0f);
}

}  // namespace
}  // namespace reef
