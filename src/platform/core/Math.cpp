/*
 * Parses hex colours, evaluates sine, cosine, arctangent, exponentials and hypotenuse, and steps a
 * damped spring. The trigonometric and exponential functions share one path: handle special
 * inputs, shrink the argument to a small range, sum a fixed-length series in double, undo the
 * shrinking, and round to float last. The series lengths fit those small ranges, so a kernel must
 * not be called with an unreduced argument.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace reef {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// The leading # is optional. Null, a wrong length or a single bad digit yields white, not a partly
// parsed colour: "#FF8000" gives bytes 255, 128, 0 with alpha 255, while "#FF80" gives white.
Color Color::FromHex(const char* hex) {
    if (!hex) return White();
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return White();
    // Alpha starts at 255 because six digits fill only the first three bytes.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return White();
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

namespace math {

namespace {
constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 in three parts, each short enough that k * part is exact for the k a game meets.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050650619224932e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// sin and cos of |r| <= pi/4 by their series (error far below a float's last bit).
double SinKernel(double r) {
    const double r2 = r * r;
    return r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
           r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0 + r2 * (-1.0 / 1307674368000.0))))))));
}
double CosKernel(double r) {
    const double r2 = r * r;
    return 1.0 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 +
           r2 * (1.0 / 479001600.0 + r2 * (-1.0 / 87178291200.0 + r2 * (1.0 / 20922789888000.0))))))));
}

// x = k * pi/2 + r with |r| <= pi/4 (about); returns k mod 4.
int Reduce(double x, double& r) {
    // For x = 3, x / (pi/2) is about 1.91, so k = 2 and r is about -0.1416; SinCos then takes case
    // 2 and returns -sin(r), about 0.1411.
    const double k = std::nearbyint(x / kHalfPi);
    // The largest part goes first, so the cancellation happens there and the smaller parts restore
    // the low bits.
    r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    // The remainder is taken before the cast because k for a huge float does not fit in 64 bits.
    // It keeps the sign of k, so k = -1 gives -1, which becomes 3.
    const auto q = static_cast<int64_t>(std::fmod(k, 4.0));
    return static_cast<int>(q < 0 ? q + 4 : q);
}
}  // namespace

void SinCos(float x, float& s, float& c) {
    if (!std::isfinite(x)) {
        s = c = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    double r = 0;
    const int q = Reduce(x, r);
    const double sr = SinKernel(r), cr = CosKernel(r);
    // Each quarter turn swaps sine and cosine and flips one sign.
    switch (q) {
        case 0: s = static_cast<float>(sr); c = static_cast<float>(cr); break;
        case 1: s = static_cast<float>(cr); c = static_cast<float>(-sr); break;
        case 2: s = static_cast<float>(-sr); c = static_cast<float>(-cr); break;
        default: s = static_cast<float>(-cr); c = static_cast<float>(sr); break;
    }
}

float Sin(float x) {
    float s, c;
    SinCos(x, s, c);
    return s;
}

float Cos(float x) {
    float s, c;
    SinCos(x, s, c);
    return c;
}

namespace {
// atan of |t| <= tan(pi/16) by its series.
double AtanKernel(double t) {
    const double t2 = t * t;
    double sum = 0;
    // Sums from the smallest term outwards, giving t2/3 - t2^2/5 + ..., which the return line
    // subtracts from 1.
    for (int n = 23; n >= 3; n -= 2) sum = t2 * (1.0 / n - sum);
    return t * (1.0 - sum);
}
double AtanD(double x) {
    const bool negative = x < 0;
    double t = negative ? -x : x;
    double base = 0;
    // Above 1, atan(t) = pi/2 - atan(1/t) keeps the argument within 0..1; a nonzero base later
    // marks that this was done.
    if (t > 1) {
        t = 1 / t;
        base = kHalfPi;
    }
    // atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), twice: |t| <= tan(pi/16).
    for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
    // The factor 4 undoes the two halvings of the angle.
    double a = 4 * AtanKernel(t);
    a = base != 0 ? base - a : a;
    return negative ? -a : a;
}
}  // namespace

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    constexpr double kPiD = 3.14159265358979323846;
    if (x == 0) {
        // With both arguments zero, their signs alone choose among 0, -0, pi and -pi.
        if (y == 0) return std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : (std::signbit(y) ? -0.0f : 0.0f);
        return y > 0 ? static_cast<float>(kHalfPi) : static_cast<float>(-kHalfPi);
    }
    // Infinities are settled before the division, since infinity over infinity would be NaN.
    if (std::isinf(x) || std::isinf(y)) {
        const double a = std::isinf(y) ? (std::isinf(x) ? (x > 0 ? kPiD / 4 : 3 * kPiD / 4) : kHalfPi)
                                       : (x > 0 ? 0.0 : kPiD);
        return static_cast<float>(std::signbit(y) ? -a : a);
    }
    const double yd = y, xd = x;
    double a = AtanD(yd / xd);
    // The quotient only gives angles of the right half-plane. For y = 1, x = -1 it gives -pi/4,
    // and adding pi makes 3pi/4. The sign bit is tested so that y = -0 leads to -pi.
    if (x < 0) a += std::signbit(y) ? -kPiD : kPiD;
    return static_cast<float>(a);
}

namespace {
// 2^f for |f| <= 1/2 through e^(f ln 2) by its series.
double Exp2Kernel(double f) {
    const double z = f * 0.693147180559945309417;
    double sum = 1;
    // Nested form of 1 + z + z^2/2! + ..., built from the innermost term, so no factorials are
    // needed.
    for (int n = 16; n >= 1; --n) sum = 1 + z * sum / n;
    return sum;
}
}  // namespace

float Exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 128) return std::numeric_limits<float>::infinity();
    // The smallest positive float is 2^-149, so anything under half of it rounds to zero.
    if (x < -150) return 0.0f;
    const double k = std::nearbyint(static_cast<double>(x));
    // For x = 2.7, k = 3 and the kernel gets -0.3, giving about 0.812; scaling by 2^3 makes about
    // 6.498.
    return static_cast<float>(std::ldexp(Exp2Kernel(static_cast<double>(x) - k), static_cast<int>(k)));
}

float Hypot(float a, float b) {
    // Squares of floats cannot overflow a double, so large inputs need no scaling.
    const double x = a, y = b;
    return static_cast<float>(std::sqrt(x * x + y * y));
}

float Exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 89) return std::numeric_limits<float>::infinity();
    if (x < -104) return 0.0f;
    // e^x = 2^(x log2 e); the product is split so its fraction loses nothing.
    const double t = static_cast<double>(x) * 1.44269504088896340736;
    const double k = std::nearbyint(t);
    return static_cast<float>(std::ldexp(Exp2Kernel(t - k), static_cast<int>(k)));
}

}  // namespace math

namespace Mathf {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // The cubic approximates e^x, so e decays towards 0 as the step grows. With current 0, target
    // 10, no velocity, smoothTime 1 and dt 0.5, x = 1 and e is about 0.368, so out is about 2.63.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {  // never past the target
        out = target;
        // Since out was just set to target, this leaves the velocity at zero.
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace Mathf

}  // namespace reef
