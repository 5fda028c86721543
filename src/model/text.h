#pragma once
#if !__has_include("model/text.h")
#error "model/text.h is ruko_model's: the target including it does not link ruko_model"
#endif
// Texts of the program are Windows-1252 byte strings of at most 255 bytes.
// Str keeps that limit on every assignment; conversion to and from UTF-8
// happens only at the edges (windows, terminal output).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace ruko {

class Str {
public:
    static constexpr std::size_t kMax = 255;

    Str() = default;
    Str(const char* bytes) : Str(std::string_view(bytes)) {}           // NOLINT: implicit on purpose
    Str(std::string bytes) : s_(std::move(bytes)) { cut(); }           // NOLINT
    Str(std::string_view bytes) : s_(bytes.substr(0, kMax)) {}         // NOLINT

    const std::string& bytes() const { return s_; }
    // Other bytes in place of these, in the room the text already has; cut
    // at the limit as a new text would be. `bytes` must not point into it.
    void assign(std::string_view bytes) { s_.assign(bytes.substr(0, kMax)); }
    // Empty, keeping the room it has.
    void clear() { s_.clear(); }
    std::size_t size() const { return s_.size(); }
    bool empty() const { return s_.empty(); }
    char operator[](std::size_t i) const { return s_[i]; }

    Str& operator+=(const Str& o) { append(o.s_); return *this; }
    Str& operator+=(const char* o) { append(o); return *this; }
    // A chain a + b + c grows the first part's bytes in place.
    friend Str operator+(Str&& a, const Str& b) { a.append(b.s_); return std::move(a); }
    friend Str operator+(Str&& a, const char* b) { a.append(b); return std::move(a); }
    friend Str operator+(const Str& a, const Str& b) { return Str(a) + b; }
    friend Str operator+(const Str& a, const char* b) { return Str(a) + b; }
    friend bool operator==(const Str& a, const Str& b) = default;
    friend bool operator==(const Str& a, const char* b) { return a.s_ == b; }

    // 1-based substring, tolerant of out-of-range positions like the classic Copy.
    Str copy(int pos, int count) const;

private:
    void append(std::string_view o) { s_.append(o.substr(0, kMax - s_.size())); }
    void cut() {
        if (s_.size() > kMax) s_.resize(kMax);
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

// A UTF-8 literal as a template argument, for WL.
template <std::size_t N>
struct Utf8Literal {
    char text[N];
    constexpr Utf8Literal(const char (&a)[N]) {  // NOLINT: implicit on purpose
        for (std::size_t i = 0; i < N; ++i) text[i] = a[i];
    }
};

// W of a literal, converted on first use only: screens ask for the same
// fixed texts on every sheet.
template <Utf8Literal L>
const Str& WL() {
    static const Str converted = W(std::string_view(L.text, sizeof(L.text) - 1));
    return converted;
}

}  // namespace ruko
