#pragma once
// Number helpers shared by all task types.
#include <cstdint>
#include <string>

#include "model/text.h"

namespace ruko {

// x with its fraction removed toward zero.
double Int(double x);
std::int64_t Trunc(double x);
// Nearest integer, an exact half to the even neighbour.
std::int64_t Round(double x);
// Fixed-point text with d decimals and ".", right-aligned to at least w characters.
Str Fmt(double x, int w, int d);
// Whether the text is a number in full (leading blanks, sign, digits, ".",
// exponent), read with "." whatever the locale.
bool IsNumeric(const Str& text, double* value = nullptr);
// A whole number as plain decimal text.
Str IntStr(std::int64_t n);
// Greatest common divisor (never negative; Gcd(0, 0) = 0) and least common multiple.
std::int64_t Gcd(std::int64_t a, std::int64_t b);
std::int64_t Lcm(std::int64_t a, std::int64_t b);
// 10 to the power of a small non-negative exponent.
double Pow10(int n);

}  // namespace ruko
