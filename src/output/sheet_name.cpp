/*
 * Decodes the typed name one UTF-8 sequence at a time, checking its form (continuation bytes,
 * overlong forms, surrogates, range) before the character itself, then maps each character to
 * Windows-1252 with fromUtf8 and checks the total length. Every rejection throws
 * std::invalid_argument with a message built by the helpers, naming the offending bytes or code
 * point.
 */
#include "output/sheet_name.h"

#include <charconv>
#include <stdexcept>

#include "model/text.h"

namespace ruko {

namespace {
// 255 bytes less the six of "Navn: ", so 249 bytes of name at most.
constexpr std::size_t kLongestName = 255 - 6;  // after "Navn: "

// Uppercase hex, zero-padded on the left to `digits`: Hex(0xab, 4) gives "ab", then "AB", then
// "00AB".
std::string Hex(unsigned value, int digits) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::string s(buf, end);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    return s;
}

std::string CodePoint(char32_t cp) { return "U+" + Hex(static_cast<unsigned>(cp), 4); }

// The message lists the `count` bytes from `from`, for example "bytes 0xE2 0x82 are not UTF-8 (the
// sequence is cut short)".
[[noreturn]] void NotUtf8(const std::string& s, std::size_t from, std::size_t count, const char* why) {
    std::string msg = count == 1 ? "byte" : "bytes";
    for (std::size_t k = 0; k < count; ++k)
        msg += " 0x" + Hex(static_cast<unsigned char>(s[from + k]), 2);
    msg += count == 1 ? " is not UTF-8" : " are not UTF-8";
    if (why != nullptr) msg += std::string(" (") + why + ")";
    throw std::invalid_argument(msg);
}

const char* ControlName(char32_t cp) {
    switch (cp) {
        case 0x07: return "bell";
        case 0x08: return "backspace";
        case 0x09: return "tab";
        case 0x0A: return "line feed";
        case 0x0B: return "vertical tab";
        case 0x0C: return "form feed";
        case 0x0D: return "carriage return";
        case 0x1B: return "escape";
        case 0x7F: return "delete";
        case 0x85: return "next line";
        default: return nullptr;
    }
}
}  // namespace

std::string SheetNameFromUtf8(const std::string& utf8) {
    // The smallest code point each sequence length may carry, indexed by length; length 1 has no
    // lower bound.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        char32_t cp = lead;
        if (lead >= 0xC0 && lead <= 0xDF) {
            len = 2;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            len = 4;
            cp = lead & 0x07u;
        } else if (lead >= 0x80) {
            // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
            NotUtf8(utf8, i, 1, nullptr);
        }
        for (std::size_t k = 1; k < len; ++k) {
            // The message names the k bytes read so far, the lead included.
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0u) != 0x80u)
                NotUtf8(utf8, i, k, "the sequence is cut short");
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        // 0xC1 0x81 decodes to (0x01 << 6) | 0x01 = 0x41, below 0x80, so it is rejected here.
        if (cp < kShortest[len]) NotUtf8(utf8, i, len, "overlong form");
        if (cp >= 0xD800 && cp <= 0xDFFF) NotUtf8(utf8, i, len, "surrogate");
        if (cp > 0x10FFFF) NotUtf8(utf8, i, len, "beyond U+10FFFF");

        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) {
            // A line feed would start a false line in a CR LF file; the rest
            // move the cursor or vanish on paper.
            const char* name = ControlName(cp);
            throw std::invalid_argument("control character " + CodePoint(cp) +
                                        (name ? std::string(" (") + name + ")" : std::string()) +
                                        " is not allowed");
        }
        // The character is well formed here, which is all fromUtf8 needs to map it;
        // '?' back means the code page has no place for it.
        std::string one = fromUtf8(std::string_view(utf8).substr(i, len));
        // A typed '?' maps to "?" as well, so only another character coming back as "?" counts as
        // unmapped.
        if (cp != '?' && one == "?") {
            std::string msg = "the character " + CodePoint(cp);
            // The line and paragraph separators are named by code point only, not quoted.
            if (cp != 0x2028 && cp != 0x2029) msg += " '" + utf8.substr(i, len) + "'";
            throw std::invalid_argument(msg + " has no place in Windows-1252");
        }
        out += one;
        i += len;
    }
    // The sheet's line "Navn: <name>" is a text line of at most 255 bytes; a
    // longer name would be cut without a word.
    if (out.size() > kLongestName)
        throw std::invalid_argument(std::to_string(out.size()) + " characters, at most " +
                                    std::to_string(kLongestName) + " fit on the sheet");
    return out;
}


}  // namespace ruko
