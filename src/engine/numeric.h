#pragma once
#if !__has_include("engine/numeric.h")
#error "engine/numeric.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// Number helpers shared by all task types.
#include <cmath>
#include <cstdint>
#include <string>

#include "model/text.h"

namespace ruko {

// x with its fraction removed toward zero, as std::trunc gives it, but
// without a call into the maths library, which plain x86-64 makes for every
// number drawn: below 2^52 a double goes to a whole number and back exactly
// (the sign kept, so -0.5 gives -0 as trunc does); from there on every double
// is whole, and NaN and infinity go to the library.
inline double Int(double x) {
    if (!(std::fabs(x) < 0x1p52)) return std::trunc(x);
    const auto whole = static_cast<std::int64_t>(x);
    // x * 0 is a zero with the sign of x, as trunc gives for -1 < x < 0.
    return whole != 0 ? static_cast<double>(whole) : x * 0.0;
}
// The conversion itself cuts toward zero; there is no need to go back to a
// double first, on the road every drawn number takes.
inline std::int64_t Trunc(double x) {
    if (std::fabs(x) < 0x1p52) return static_cast<std::int64_t>(x);
    return static_cast<std::int64_t>(std::trunc(x));
}
// Nearest integer, an exact half to the even neighbour.
inline std::int64_t Round(double x) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; be explicit instead of relying on that.
    double f = Int(x);
    if (f > x) f -= 1;  // the floor
    const double diff = x - f;
    double r;
    if (diff > 0.5) r = f + 1;
    else if (diff < 0.5) r = f;
    else r = (std::fmod(f, 2.0) == 0.0) ? f : f + 1;
    return static_cast<std::int64_t>(r);
}
// Fixed-point text with d decimals and ".", right-aligned to at least w characters.
Str Fmt(double x, int w, int d);
// The same written over `out`, in the room it has: most numbers of a screen
// are written over the texts of the screen before.
void FmtInto(Str& out, double x, int w, int d);
// Whether the text is a number in full (leading blanks, sign, digits, ".",
// exponent), read with "." whatever the locale.
bool IsNumeric(const Str& text, double* value = nullptr);
// A whole number as plain decimal text.
Str IntStr(std::int64_t n);
// The same right-aligned to at least `width` characters: Fmt(n, width, 0)
// without the road through a double.
Str RightAligned(std::int64_t n, int width);
// Greatest common divisor (never negative; Gcd(0, 0) = 0) and least common multiple.
std::int64_t Gcd(std::int64_t a, std::int64_t b);
std::int64_t Lcm(std::int64_t a, std::int64_t b);
// 10 to the power of a small non-negative exponent.
double Pow10(int n);

}  // namespace ruko
