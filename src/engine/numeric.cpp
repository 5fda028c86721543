#include "engine/numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace ruko {

namespace {
// 255 blanks at the most, 60 decimals at the most.
std::size_t WidthOf(int w) { return w < 0 ? 0 : w > 255 ? 255 : static_cast<std::size_t>(w); }
int DecimalsOf(int d) { return d < 0 ? 0 : d > 60 ? 60 : d; }

// Right-aligned to `width`; a text wider than that is left whole.
Str Padded(std::string_view digits, std::size_t width) {
    // -0.00 reads as a wrong sign to a pupil; a zero has none.
    if (digits.size() > 1 && digits[0] == '-' && digits.find_first_not_of("0.", 1) == std::string_view::npos)
        digits.remove_prefix(1);
    if (digits.size() >= width) return Str(digits);
    std::array<char, Str::kMax> padded;
    const std::size_t pad = width - digits.size();
    std::fill_n(padded.data(), pad, ' ');
    std::copy(digits.begin(), digits.end(), padded.data() + pad);
    return Str(std::string_view(padded.data(), width));
}
}  // namespace

Str Fmt(double x, int w, int d) {
    // The locale plays no part: a Danish desktop must show "70.282" too,
    // never "70,282". Rounding is that of to_chars and printf, on the exact
    // binary value. Room for the 309 digits of the largest double, a sign,
    // a point and 60 decimals.
    std::array<char, 400> buf;
    char* end = nullptr;
    if (std::fabs(x) < 1e15 && x == Int(x)) {
        // A whole number, as most are: its digits and d zeros, without the
        // double conversion, which costs a sheet a third more.
        end = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<std::int64_t>(x)).ptr;
        if (d > 0) {
            *end++ = '.';
            end = std::fill_n(end, DecimalsOf(d), '0');
        }
    } else {
        end = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, DecimalsOf(d)).ptr;
    }
    return Padded(std::string_view(buf.data(), static_cast<std::size_t>(end - buf.data())), WidthOf(w));
}

void FmtInto(Str& out, double x, int w, int d) { out = Fmt(x, w, d); }

bool IsNumeric(const Str& text, double* value) {
    const std::string& s = text.bytes();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // from_chars reads "." whatever the locale says; it takes no "+".
    std::size_t from = start;
    if (s[from] == '+') ++from;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data() + from, s.data() + s.size(), v);
    // Beyond the range of a double (1e400, 1e-400) nothing sensible was meant.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

Str RightAligned(std::int64_t n, int width) {
    std::array<char, 24> buf;
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), n).ptr;
    return Padded(std::string_view(buf.data(), static_cast<std::size_t>(end - buf.data())), WidthOf(width));
}

Str IntStr(std::int64_t n) { return RightAligned(n, 0); }

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::int64_t Lcm(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    const std::int64_t l = a / Gcd(a, b) * b;
    return l < 0 ? -l : l;
}

double Pow10(int n) {
    double p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace ruko
