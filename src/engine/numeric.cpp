#include "engine/numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/double_text.h"

namespace ruko {

namespace {
// 255 blanks at the most, 60 decimals at the most.
std::size_t WidthOf(int w) { return w < 0 ? 0 : w > 255 ? 255 : static_cast<std::size_t>(w); }
int DecimalsOf(int d) { return d < 0 ? 0 : d > 60 ? 60 : d; }

// |x| * 10^d rounded to a whole number as to_chars rounds: the exact binary
// value, a tie to the even digit. A double is m * 2^e with a 53-bit m, so
// x * 10^d is m * 5^d * 2^(e + d), and for at most three decimals m * 5^d
// fits in 64 bits: the rounding is one shift. False when x is out of its
// reach. The double conversion of to_chars made a sheet a tenth dearer.
bool ScaledFewDecimals(double x, int d, std::uint64_t& q) {
    static constexpr std::uint64_t kPow5[] = {1, 5, 25, 125};
    if (d > 3 || !(std::fabs(x) < 1e15)) return false;
    // |x| = m / 2^53 * 2^exp2 with m of 53 bits; a subnormal x is left to WriteFixed.
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0) return false;
    const int exp2 = biased - 1022;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const std::uint64_t p = m * kPow5[d];
    const int shift = 53 - exp2 - d;  // x * 10^d = p / 2^shift
    if (shift <= 0) {
        q = p << -shift;
    } else if (shift >= 64) {
        q = 0;  // p < 2^63, so below one half
    } else {
        q = p >> shift;
        const std::uint64_t rest = p & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    return true;
}

// A number's text is written at kDigitsAt, so that its blanks go in front.
constexpr std::size_t kDigitsAt = Str::kMax;
// Room for the blanks, then the 309 digits of the largest double, a sign, a
// point and 60 decimals.
using NumberBuffer = std::array<char, kDigitsAt + 400>;

// The text at buf[kDigitsAt, end) right-aligned to `width`; a text wider
// than that is left whole.
std::string_view Padded(NumberBuffer& buf, const char* end, std::size_t width) {
    std::string_view text(buf.data() + kDigitsAt, static_cast<std::size_t>(end - buf.data()) - kDigitsAt);
    // -0.00 reads as a wrong sign to a pupil; a zero has none.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    if (text.size() >= width) return text;
    char* const start = buf.data() + (text.data() - buf.data()) - (width - text.size());
    std::fill(start, buf.data() + (text.data() - buf.data()), ' ');
    return {start, width};
}

std::string_view FmtText(NumberBuffer& buf, double x, int w, int d) {
    // The locale plays no part: a Danish desktop must show "70.282" too,
    // never "70,282". Rounding is that of to_chars and printf, on the exact
    // binary value.
    d = DecimalsOf(d);
    char* p = buf.data() + kDigitsAt;
    char* const end = buf.data() + buf.size();
    std::uint64_t q = 0;
    if (std::fabs(x) < 1e15 && x == Int(x)) {
        // A whole number, as most are: its digits and d zeros. The double
        // conversion made a sheet a sixth dearer.
        p = std::to_chars(p, end, static_cast<std::int64_t>(x)).ptr;
        if (d > 0) {
            *p++ = '.';
            p = std::fill_n(p, d, '0');
        }
    } else if (ScaledFewDecimals(x, d, q)) {
        static constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000};
        if (x < 0) *p++ = '-';
        p = std::to_chars(p, end, q / kPow10[d]).ptr;
        if (d > 0) {
            *p++ = '.';
            p += d;
            std::uint64_t decimals = q % kPow10[d];
            for (int i = 1; i <= d; ++i, decimals /= 10) *(p - i) = static_cast<char>('0' + decimals % 10);
        }
    } else {
        p = WriteFixed(p, end, x, d).ptr;
    }
    return Padded(buf, p, WidthOf(w));
}
}  // namespace

Str Fmt(double x, int w, int d) {
    NumberBuffer buf;
    return Str(FmtText(buf, x, w, d));
}

void FmtInto(Str& out, double x, int w, int d) {
    NumberBuffer buf;
    out.assign(FmtText(buf, x, w, d));
}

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
    // Read with "." whatever the locale says; from_chars takes no "+".
    std::size_t from = start;
    if (s[from] == '+') ++from;
    double v = 0;
    const auto [end, ec] = ReadDouble(s.data() + from, s.data() + s.size(), v);
    // Beyond the range of a double (1e400, 1e-400) nothing sensible was meant.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

Str RightAligned(std::int64_t n, int width) {
    NumberBuffer buf;
    const char* end = std::to_chars(buf.data() + kDigitsAt, buf.data() + buf.size(), n).ptr;
    return Str(Padded(buf, end, WidthOf(width)));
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
