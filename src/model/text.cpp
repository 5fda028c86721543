#include "model/text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
// converting a text is then one look-up and one four-byte store per byte.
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
}  // namespace

namespace {
char* WriteEachByte(char* out, const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Utf8Form& f = kUtf8[static_cast<unsigned char>(p[i])];
        std::memcpy(out, f.bytes.data(), f.bytes.size());
        out += f.size;
    }
    return out;
}
}  // namespace

char* writeUtf8(char* out, std::string_view cp1252) {
    const char* p = cp1252.data();
    const char* const end = p + cp1252.size();
    // Most of a text is ASCII: sixteen bytes at a time are tested and stored
    // together, in one register whose top bits one instruction gathers (every
    // x86-64 has it; elsewhere each byte is looked up). Where one above ASCII
    // is among them, the ones before it stay as stored, it is converted alone,
    // and the next sixteen start after it. The store fits: the room holds
    // three bytes for every byte still to come.
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sixteen);
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(sixteen));
        if (high == 0) {
            p += 16;
            out += 16;
            continue;
        }
        const int ascii = std::countr_zero(high);
        p += ascii;
        out = WriteEachByte(out + ascii, p, 1);
        ++p;
    }
#endif
    return WriteEachByte(out, p, static_cast<std::size_t>(end - p));
}

void appendUtf8(std::string& out, std::string_view cp1252) {
    const std::size_t old = out.size();
    out.resize(old + Utf8Room(cp1252.size()));
    out.resize(static_cast<std::size_t>(writeUtf8(out.data() + old, cp1252) - out.data()));
}

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + 8);
    appendUtf8(out, cp1252);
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
