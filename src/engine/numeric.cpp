#include "engine/numeric.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace ruko {

namespace {
// |x| * 10^d rounded to a whole number as to_chars rounds: the exact binary
// value, a tie to the even digit. A double is m * 2^e with a 53-bit m, so
// x * 10^d is m * 5^d * 2^(e + d), and for at most three decimals m * 5^d
// fits in 64 bits: the rounding is one shift, with no double conversion.
// False when x is out of its reach.
bool ScaledFewDecimals(double x, int d, std::uint64_t& q) {
    static constexpr std::uint64_t kPow5[] = {1, 5, 25, 125};
    if (d > 3 || !(std::fabs(x) < 1e15)) return false;
    // |x| = m / 2^53 * 2^exp2 with m of 53 bits, read from the bits as frexp
    // would give it; a subnormal x is left to to_chars.
    const auto bits = std::bit_cast<std::uint64_t>(x);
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

// The decimal digits of v, written backwards so that they end at `end`,
// two at a time.
[[gnu::always_inline]] inline char* PutDigitsBefore(char* end, std::uint64_t v) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (v >= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * v, 2);
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

// A whole number, its sign and digits, written backwards to end at `end`.
[[gnu::always_inline]] inline char* PutWholeBefore(char* end, std::int64_t n) {
    char* p = PutDigitsBefore(end, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
    if (n < 0) *--p = '-';
    return p;
}

// Blanks in front of the text at p..end up to `width`, in room the buffer
// has before it; most pads are a few blanks, and sixteen are stored at once.
[[gnu::always_inline]] inline char* PadBefore(char* p, const char* end, std::size_t width) {
    const auto size = static_cast<std::size_t>(end - p);
    if (size >= width) return p;
    const std::size_t pad = width - size;
    if (pad <= 16) std::memcpy(p - 16, "                ", 16);
    else std::fill_n(p - pad, pad, ' ');
    return p - pad;
}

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

// What the short roads cannot write: many decimals, huge and tiny numbers.
// Apart, so that its large buffer does not weigh on every call.
[[gnu::noinline]] Str FmtGeneral(double x, std::size_t width, int d) {
    std::array<char, 512> buf;
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, d);
    return Padded(ec == std::errc() ? std::string_view(buf.data(), static_cast<std::size_t>(end - buf.data()))
                                    : std::string_view("0"),
                  width);
}

// Fmt's text written at the end of `buf`; an empty view when only the
// general road can write it.
std::string_view FmtShort(std::array<char, Str::kMax>& buf, double x, std::size_t width, int d) {
    // The locale plays no part: a Danish desktop must show "70.282" too,
    // never "70,282". Rounding is that of to_chars and printf, on the exact
    // binary value. The text is written from the end of the buffer
    // backwards, so that its padding is only blanks put in front.
    char* const end = buf.data() + buf.size();
    char* p = end;
    std::uint64_t q = 0;
    if (std::fabs(x) < 1e15 && x == Int(x)) {
        // A whole number, as most are: its digits and d zeros.
        if (d > 0) {
            p = std::fill_n(p - d, d, '0') - d;
            *--p = '.';
        }
        p = PutWholeBefore(p, static_cast<std::int64_t>(x));
    } else if (ScaledFewDecimals(x, d, q)) {
        const bool negative = std::signbit(x) && q != 0;  // -0.00 reads as a wrong sign
        for (int i = 0; i < d; ++i) {
            *--p = static_cast<char>('0' + q % 10);
            q /= 10;
        }
        if (d > 0) *--p = '.';
        p = PutDigitsBefore(p, q);
        if (negative) *--p = '-';
    } else {
        return {};
    }
    p = PadBefore(p, end, width);  // the text is never above 77 characters
    return {p, static_cast<std::size_t>(end - p)};
}
}  // namespace

Str Fmt(double x, int w, int d) {
    std::array<char, Str::kMax> buf;  // 255 blanks, or at most 77 characters
    const std::string_view text = FmtShort(buf, x, WidthOf(w), DecimalsOf(d));
    return text.empty() ? FmtGeneral(x, WidthOf(w), DecimalsOf(d)) : Str(text);
}

void FmtInto(Str& out, double x, int w, int d) {
    std::array<char, Str::kMax> buf;
    const std::string_view text = FmtShort(buf, x, WidthOf(w), DecimalsOf(d));
    if (text.empty()) out = FmtGeneral(x, WidthOf(w), DecimalsOf(d));
    else out.assign(text);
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
    std::array<char, Str::kMax> buf;
    char* const end = buf.data() + buf.size();
    const char* p = PadBefore(PutWholeBefore(end, n), end, WidthOf(width));
    return Str(std::string_view(p, static_cast<std::size_t>(end - p)));
}

Str IntStr(std::int64_t n) {
    std::array<char, 24> buf;
    char* const end = buf.data() + buf.size();
    const char* p = PutWholeBefore(end, n);
    return Str(std::string_view(p, static_cast<std::size_t>(end - p)));
}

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
