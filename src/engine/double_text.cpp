#include "engine/double_text.h"

// The one place that asks which standard library this is.
#if defined(__cpp_lib_to_chars)

namespace ruko {

std::to_chars_result WriteFixed(char* first, char* last, double x, int decimals) {
    return std::to_chars(first, last, x, std::chars_format::fixed, decimals);
}

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

}  // namespace ruko

#else

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace ruko {

std::to_chars_result WriteFixed(char* first, char* last, double x, int decimals) {
    // snprintf ends with a NUL that to_chars does not write: the text is made
    // beside the target first. 309 digits, a sign, a point and the decimals.
    std::string text(320 + static_cast<std::size_t>(std::max(decimals, 0)), '\0');
    const int n = std::snprintf(text.data(), text.size(), "%.*f", decimals, x);
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    return {std::copy_n(text.data(), n, first), std::errc()};
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    // The sign is read here, so that strtod never sees one ("+1", "--1" are
    // no numbers to from_chars) and a NaN keeps it as from_chars keeps it.
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const char* const start = p;
    // The longest decimal text from_chars would read: strtod alone would go
    // on into hexadecimal ("0x10") and other forms from_chars leaves.
    std::size_t digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits > 0 && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    if (digits == 0) {
        // "inf", "infinity", "nan", "nan(…)": strtod reads these as from_chars does.
        p = start;
        while (p != last && (IsLetter(*p) || IsDigit(*p) || *p == '(' || *p == ')' || *p == '_')) ++p;
    }
    const std::string text(start, p);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* const used = start + (end - text.c_str());
    // strtod says ERANGE for a subnormal result too, which from_chars reads;
    // only infinity and a zero from digits that were not all zero are out of range.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {used, std::errc::result_out_of_range};
    value = negative ? -v : v;
    return {used, std::errc()};
}

}  // namespace ruko

#endif
