#include "model/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ruko {

Str Str::copy(int pos, int count) const {
    if (pos < 1) pos = 1;
    if (count <= 0 || pos > static_cast<int>(s_.size())) return Str();
    return Str(s_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count)));
}

bool isBlank(const Str& s) {
    // Unsigned byte order, so that letters above 0x7F sort after the blank.
    const std::string& b = s.bytes();
    if (b.empty()) return true;
    auto c0 = static_cast<unsigned char>(b[0]);
    if (c0 < 0x20) return true;
    if (c0 > 0x20) return false;
    return b.size() == 1;  // " " equals, " x" sorts after
}

namespace {
// Code points of 0x80..0x9F in Windows-1252; 0 marks an undefined byte.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The UTF-8 form of every Windows-1252 byte, an undefined one as U+FFFD:
// converting a byte is one look-up.
struct Utf8Form {
    std::array<char, 4> bytes;  // the form, padded
    std::uint8_t size;          // 1..3
};

constexpr Utf8Form FormOf(char32_t cp) {
    if (cp < 0x80) return {{static_cast<char>(cp), 0, 0, 0}, 1};
    if (cp < 0x800)
        return {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0, 0}, 2};
    return {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
             static_cast<char>(0x80 | (cp & 0x3F)), 0},
            3};
}

constexpr std::array<Utf8Form, 256> kUtf8 = [] {
    std::array<Utf8Form, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        char32_t cp = static_cast<char32_t>(b);
        if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : 0xFFFD;
        t[b] = FormOf(cp);
    }
    return t;
}();

// The first byte above ASCII from p on, or end. Sixteen bytes are tested at
// once where there is SSE2 (every x86-64): a byte at a time, the terminal's
// text of a sheet cost 9 000 instructions more.
const char* NextAboveAscii(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
        if (high != 0) return p + std::countr_zero(high);
    }
#endif
    return std::find_if(p, end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
}  // namespace

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    auto* p = cp1252.data();
    auto* const end = p + cp1252.size();
    // Most of a text is ASCII, which stays as it is: each run of it goes over
    // whole, and only the bytes above it are looked up.
    while (p != end) {
        auto* const high = NextAboveAscii(p, end);
        out.append(p, high);
        if (high == end) break;
        const Utf8Form& f = kUtf8[static_cast<unsigned char>(*high)];
        out.append(f.bytes.data(), f.size);
        p = high + 1;
    }
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < utf8.size()) {
            cp = 0x10FFFF + 1;  // outside the code page in any case
            len = 4;
        } else {
            cp = 0x10FFFF + 1;
        }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kHigh.size(); ++k) {
            if (kHigh[k] != 0 && kHigh[k] == cp) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

}  // namespace ruko
