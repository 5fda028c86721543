/*
 * Writes and reads back the result file a pupil hands in. Writing builds an LF-only body of "Key:
 * value" lines from a TestRecord, emits it with CR LF line ends and appends a CRC-32 line computed
 * over that LF body. Reading works in reverse: it strips a byte-order mark and CRs, rebuilds the
 * LF body, checks the checksum and parses the fields strictly. It then renders the parsed record
 * with the same Body function and demands an exact match, so any text the writer would not have
 * produced is refused. Every refusal carries a Danish reason instead of throwing.
 */
#include "results/result_file.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "flow/test_mode.h"
#include "output/printout.h"
#include "typetable/all_types.h"

namespace ruko {

namespace {

constexpr std::string_view kMagic = "Ruko testresultat";
constexpr std::string_view kChecksumKey = "Kontrolsum: ";

// CRC-32 (the polynomial of zip and PNG): catches any changed byte and any
// one burst of errors, which is all that is asked of it here.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // When the low bit is set, 0u - 1 gives all ones and the polynomial is XORed in; when it
        // is clear, the mask is zero. This shifts one bit per pass without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The register starts at all ones and the result is inverted, as the zip and PNG variant
    // requires.
    return ~crc;
}

std::string Hex8(std::uint32_t v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s(8, '0');
    // Fills from the right, four bits per digit, so leading zeros stay: 0x1A gives "0000001A". Hex
    // digits are always upper case, and the reader compares them case-sensitively.
    for (int i = 7; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = digits[v & 15u];
    return s;
}

std::string Pad2(int v) {
    std::string s = std::to_string(v);
    // Pad2(5) gives "05" and Pad2(12) gives "12", which keeps the date and time fields at the
    // fixed width ReadTime expects.
    return s.size() < 2 ? "0" + s : s;
}

// The lines before the checksum, each ended by "\n": what the checksum covers,
// so that a file whose line ends were changed to CR LF or back still reads.
std::string Body(const TestRecord& r) {
    // Both the writer and the reader use this: ResultFileText checksums it, and ReadResultFile
    // renders a parsed record through it and compares the result byte for byte with the file's own
    // body.
    std::string b;
    auto line = [&b](std::string_view key, const std::string& value) {
        b.append(key).append(value).append("\n");
    };
    b.append(kMagic).append("\n");
    line("Format: ", std::to_string(kResultFormat));
    line("Navn: ", toUtf8(r.name.bytes()));
    line("Afsluttet: ", TimeText(r.ended));
    line("Version: ", r.version);
    std::string types;
    // Type numbers are joined by single spaces in test order, e.g. types 3 and 7 give "Typer: 3
    // 7".
    for (const TypeMarks& t : r.types) types += (types.empty() ? "" : " ") + std::to_string(t.type);
    line("Typer: ", types);
    for (const TypeMarks& t : r.types) {
        std::string marks;
        // A space is placed before every mark but the first, so "10-" is written as "1 0 -"; the
        // reader takes back every second character.
        for (char m : t.marks) (marks += marks.empty() ? "" : " ") += m;
        line("Type " + std::to_string(t.type) + ": ", marks);
    }
    // The four count lines are derived from the marks and never stored, so a file whose counts
    // were edited fails the reader's final comparison.
    const MarkCounts c = r.totals();
    line("Opgaver i testen: ", std::to_string(c.total()));
    line("Besvaret korrekt: ", std::to_string(c.right));
    line("Sprunget over: ", std::to_string(c.skipped));
    line("Besvaret forkert: ", std::to_string(c.wrong));
    return b;
}

// Splits on LF and drops one trailing CR per line. "A\r\nB\n" gives ["A", "B"]: a final newline
// adds no empty line, but a blank line in the middle stays as an empty entry.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool ReadInt(std::string_view s, int& v) {
    // At most nine digits keeps the value below 1,000,000,000, so from_chars cannot overflow an
    // int. A sign or a blank is refused, but leading zeros are accepted here ("05" reads as 5).
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return true;
}

bool ValidTime(const LocalTime& t) {
    // February is listed with 29 days, and the leap test below takes the 29th away in common
    // years: 2024-02-29 passes, while 2023-02-29 and 2100-02-29 fail.
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1) return false;
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.day > days[t.month - 1] || (t.month == 2 && t.day == 29 && !leap)) return false;
    return t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

bool ReadTime(std::string_view s, LocalTime& t) {
    // "YYYY-MM-DD HH:MM:SS"
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    return ReadInt(s.substr(0, 4), t.year) && ReadInt(s.substr(5, 2), t.month) &&
           ReadInt(s.substr(8, 2), t.day) && ReadInt(s.substr(11, 2), t.hour) &&
           ReadInt(s.substr(14, 2), t.minute) && ReadInt(s.substr(17, 2), t.second) && ValidTime(t);
}

// A name or version must come back as it was written: printable, and the
// name all in Windows-1252.
bool Printable(std::string_view utf8) {
    // Refuses C0 control bytes and DEL. Bytes from 0x80 up pass, because UTF-8 encodes non-ASCII
    // letters with them; whether the name fits Windows-1252 is checked by the caller.
    for (unsigned char c : utf8)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Builds a refusal with no record and the Danish reason converted by W.
ReadResult Refused(const char* utf8) { return {std::nullopt, W(utf8)}; }

}  // namespace

LocalTime LocalTimeOf(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    // If the time cannot be converted, the default LocalTime is returned, which is 1970-01-01
    // 00:00:00.
    if (localtime_r(&t, &tm) == nullptr) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateText(const LocalTime& t) {
    return std::to_string(t.year) + "-" + Pad2(t.month) + "-" + Pad2(t.day);
}

std::string TimeText(const LocalTime& t) {
    return DateText(t) + " " + Pad2(t.hour) + ":" + Pad2(t.minute) + ":" + Pad2(t.second);
}

bool NamesAPupil(const Str& name) {
    const std::string& b = name.bytes();
    // Any byte above the space counts, including DEL and every byte from 0x80 up. "   " names no
    // pupil, while " A" does.
    return std::any_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20; });
}

MarkCounts CountMarks(std::string_view marks) {
    MarkCounts c;
    for (char m : marks) {
        // Only '1' and '0' are told apart; every other byte, '-' included, is counted as skipped.
        if (m == '1') ++c.right;
        else if (m == '0') ++c.wrong;
        else ++c.skipped;
    }
    return c;
}

MarkCounts TestRecord::totals() const {
    MarkCounts c;
    for (const TypeMarks& t : types) {
        const MarkCounts k = CountMarks(t.marks);
        c.right += k.right;
        c.wrong += k.wrong;
        c.skipped += k.skipped;
    }
    return c;
}

const TypeMarks* TestRecord::marksOf(int type) const {
    // Linear search that returns the first entry whose type matches.
    for (const TypeMarks& t : types)
        if (t.type == type) return &t;
    return nullptr;
}

TestRecord RecordOfTest(const Engine& e, const Str& name, const LocalTime& ended, std::string version) {
    // A tab pasted into the heading, or a byte Windows-1252 leaves undefined,
    // could not be read back: the file holds a '?' in its place, as a printout
    // shows one.
    std::string clean;
    for (char c : name.bytes()) {
        const auto b = static_cast<unsigned char>(c);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        clean += b < 0x20 || b == 0x7F || undefined ? '?' : c;
    }
    TestRecord r{Str(clean), ended, std::move(version), {}};
    // TypeSequence is 1-based and gives the types in the order the test ran them, so the record
    // keeps test order and not type-number order.
    for (int p = 1; p <= e.TypeCount; ++p) {
        const int y = e.TypeSequence[p];
        TypeMarks t{y, {}};
        // Tasks are numbered from 1, and there is one mark per task on the type's screen, in task
        // order.
        for (int k = 1; k <= e.TasksPerScreen(y); ++k) t.marks += ResultMark(e.TaskResults[y][k]);
        r.types.push_back(std::move(t));
    }
    return r;
}

std::string ResultFileText(const TestRecord& record) {
    // The checksum is taken over the LF body, while the file is written with CR LF. The reader
    // strips the CRs and rebuilds the LF body, so the sum matches with either line end.
    const std::string body = Body(record);
    std::string text;
    for (std::string_view line : SplitLines(body)) text.append(line).append("\r\n");
    return text.append(kChecksumKey).append(Hex8(Crc32(body))).append("\r\n");
}

ResultFileOut ResultFileOfTest(const Engine& e, std::int64_t endedAt, std::string version) {
    const LocalTime ended = LocalTimeOf(endedAt);
    // The same LocalTime feeds both the file name's date and the "Afsluttet" line, so the two
    // always agree.
    return {ResultFileName(e.HeadingText, ended),
            ResultFileText(RecordOfTest(e, e.HeadingText, ended, std::move(version)))};
}

std::string ResultFileName(const Str& name, const LocalTime& ended) {
    std::string part;
    const Str kept = FileNamePart(name);
    // Backslashes are dropped after FileNamePart. If nothing is left, the name part becomes
    // "elev".
    for (char c : kept.bytes())
        if (c != '\\') part += c;
    return "RES_" + (part.empty() ? std::string("elev") : toUtf8(part)) + "_" + DateText(ended) + ".txt";
}

ReadResult ReadResultFile(std::string_view bytes) {
    // The size limit is checked first, so an oversized file is never split into lines.
    if (bytes.size() > kMaxResultFileBytes) return Refused("Filen er for stor til at være en resultatfil fra Ruko.");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(bytes);
    // The first line must equal the magic text exactly, after the byte-order mark and CR have been
    // removed.
    if (lines.empty() || lines[0] != kMagic) return Refused("Filen er ikke en resultatfil fra Ruko.");
    int format = 0;
    // A format line with leading zeros, such as "Format: 01", passes here but fails the final Body
    // comparison, which writes "Format: 1".
    if (lines.size() < 2 || lines[1].substr(0, 8) != "Format: " || !ReadInt(lines[1].substr(8), format))
        return Refused("Filen er ikke hel: den slutter for tidligt eller er beskadiget.");
    // A newer format is refused before the checksum is checked, because its layout may differ and
    // a checksum mismatch would wrongly call the file damaged.
    if (format > kResultFormat) return Refused("Filen er fra en nyere version af Ruko. Hent den nyeste version.");
    // The checksum is the last line; a file cut anywhere has none, or one
    // too short.
    std::size_t last = lines.size();
    while (last > 0 && lines[last - 1].empty()) --last;
    // Blank lines after the checksum are skipped first, so a trailing CR LF or extra empty lines
    // still read. The checksum line must be exactly the key plus eight characters.
    if (last < 2 || lines[last - 1].substr(0, kChecksumKey.size()) != kChecksumKey ||
        lines[last - 1].size() != kChecksumKey.size() + 8)
        return Refused("Filen er ikke hel: den slutter for tidligt.");
    std::string body;
    // Every line before the checksum line goes into the body with LF, blank ones included, just as
    // SplitLines gave them.
    for (std::size_t i = 0; i + 1 < last; ++i) body.append(lines[i]).append("\n");
    if (lines[last - 1].substr(kChecksumKey.size()) != Hex8(Crc32(body)))
        return Refused("Filen er beskadiget eller ændret: kontrolsummen passer ikke.");

    // The checksum holds; the fields are read, and the file must be exactly
    // what this program writes for them.
    const ReadResult damaged = Refused("Filen er beskadiget: dens indhold hænger ikke sammen.");
    // A field only counts if its line comes before the checksum line and starts with the exact
    // key.
    auto field = [&](std::size_t i, std::string_view key, std::string_view& value) {
        if (i >= last - 1 || lines[i].substr(0, key.size()) != key) return false;
        value = lines[i].substr(key.size());
        return true;
    };
    std::string_view name, time, version, typeList;
    TestRecord r;
    if (!field(2, "Navn: ", name) || !field(3, "Afsluttet: ", time) || !field(4, "Version: ", version) ||
        !field(5, "Typer: ", typeList))
        return damaged;
    const std::string name1252 = fromUtf8(name);
    // The name must survive UTF-8 to Windows-1252 and back unchanged, fit in a Str and name a
    // pupil. A character outside the code page or malformed UTF-8 therefore marks the file as
    // damaged.
    if (!Printable(name) || toUtf8(name1252) != name || name1252.size() > Str::kMax || !NamesAPupil(Str(name1252)))
        return damaged;
    r.name = Str(name1252);
    // The version must be printable and 1 to 40 bytes long.
    if (!ReadTime(time, r.ended) || !Printable(version) || version.empty() || version.size() > 40) return damaged;
    r.version = std::string(version);
    // The per-type lines start after the magic, Format, Navn, Afsluttet, Version and Typer lines,
    // which are indices 0 to 5.
    std::size_t i = 6;
    int previous = 0;
    for (std::string_view rest = typeList; !rest.empty();) {
        const std::size_t sp = rest.find(' ');
        int type = 0;
        // Each type must be larger than the one before it and at most kTypeCount, so "3 7" reads
        // while "7 3" and "3 3" are refused.
        if (!ReadInt(rest.substr(0, sp), type) || type <= previous || type > kTypeCount) return damaged;
        previous = type;
        std::string_view marks;
        if (!field(i++, "Type " + std::to_string(type) + ": ", marks)) return damaged;
        TypeMarks t{type, {}};
        // Takes the characters at even positions: "1 0 -" gives "10-". What stands between them is
        // not checked here, but the Body comparison catches it.
        for (std::size_t k = 0; k < marks.size(); k += 2) t.marks += marks[k];
        // The mark count must equal the number of tasks the type has on a screen.
        if (static_cast<int>(t.marks.size()) != TasksPerScreen(type)) return damaged;
        r.types.push_back(std::move(t));
        rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
        // A space after the last type leaves rest empty, which is refused, so "3 " does not pass.
        if (sp != std::string_view::npos && rest.empty()) return damaged;
    }
    // A file with no types at all is refused.
    if (r.types.empty()) return damaged;
    // What was read, written again, must be the file: marks other than
    // '1', '0', '-', totals that do not add up or any stray text fail here.
    for (const TypeMarks& t : r.types)
        for (char m : t.marks)
            if (m != '1' && m != '0' && m != '-') return damaged;
    // Catches everything the field checks let through: count lines, extra or missing lines,
    // leading zeros and separators other than single spaces.
    if (Body(r) != body) return damaged;
    // Success leaves problem empty.
    return {std::move(r), {}};
}

}  // namespace ruko
