#pragma once
// Texts of the program are Windows-1252 byte strings of at most 255 bytes.
// Str keeps that limit on every assignment; conversion to and from UTF-8
// happens only at the edges (windows, terminal output).
#include <cstddef>
#include <string>
#include <string_view>

namespace ruko {

class Str {
public:
    static constexpr std::size_t kMax = 255;

    Str() = default;
    Str(const char* bytes) : s_(cut(bytes)) {}              // NOLINT: implicit on purpose
    Str(std::string bytes) : s_(cut(std::move(bytes))) {}   // NOLINT
    Str(std::string_view bytes) : s_(cut(std::string(bytes))) {}  // NOLINT

    const std::string& bytes() const { return s_; }
    std::size_t size() const { return s_.size(); }
    bool empty() const { return s_.empty(); }
    char operator[](std::size_t i) const { return s_[i]; }

    Str& operator+=(const Str& o) { s_ = cut(s_ + o.s_); return *this; }
    friend Str operator+(const Str& a, const Str& b) { return Str(a.s_ + b.s_); }
    friend bool operator==(const Str& a, const Str& b) = default;
    friend bool operator==(const Str& a, const char* b) { return a.s_ == b; }

    // 1-based substring, tolerant of out-of-range positions like the classic Copy.
    Str copy(int pos, int count) const;

private:
    static std::string cut(std::string s) {
        if (s.size() > kMax) s.resize(kMax);
        return s;
    }
    std::string s_;
};

// A text is blank when it does not sort after a single space in byte order.
bool isBlank(const Str& s);

// Windows-1252 <-> UTF-8. Undefined code points (0x81, 0x8D, ...) map to U+FFFD
// on the way out and unknown characters to '?' on the way in.
std::string toUtf8(std::string_view cp1252);
std::string fromUtf8(std::string_view utf8);

// A program literal written in UTF-8 in the source, as a Windows-1252 text.
inline Str W(std::string_view utf8) { return Str(fromUtf8(utf8)); }

}  // namespace ruko
