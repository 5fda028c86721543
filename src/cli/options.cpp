/*
 * Turns ruko-opgaver's arguments into an Options value, throwing std::invalid_argument with a
 * one-line reason at the first thing wrong. ParseOptions reads the arguments once, handing --types
 * to ParseTypeList, --name to NameToWindows1252 and counts to ParseNumber. Checks that involve two
 * options run only after the whole list is read, so the order of options on the command line does
 * not matter to them.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include "engine/task_type.h"
#include "model/text.h"
#include "output/sheet_name.h"

namespace ruko::cli {

// Written for --help and -h. "An option given twice keeps its last value" holds because
// ParseOptions simply overwrites the field each time the option appears.
const char* const kUsage =
    "Usage: ruko-opgaver [--types LIST] [--name TEXT] [--seed N] [--copies K]\n"
    "                    [--no-facit] [--sheet FILE] [--facit FILE] [--pdf FILE]\n"
    "Writes task sheets and answer keys for the chosen task types.\n"
    "  --types LIST   type numbers and ranges, e.g. 1,3,5-8 (default: every built type)\n"
    "  --name TEXT    the name of the task set\n"
    "  --seed N       same seed, same output\n"
    "  --copies K     K different sheets, and their K answer keys in the same order\n"
    "  --no-facit     no answer key (not with --facit)\n"
    "  --sheet FILE   write the sheets to FILE (Windows-1252, CR LF)\n"
    "  --facit FILE   write the answer keys to FILE (Windows-1252, CR LF)\n"
    "  --pdf FILE     write the pages as \"Print på papir\" prints them (A4): the sheets,\n"
    "                 then the answer keys after a page break\n"
    "  --help, -h     show this help and exit\n"
    "  --version      show the version and exit\n"
    "A FILE may be a pipe or a terminal too, such as /dev/stdout: written as it is.\n"
    "An option given twice keeps its last value.\n";

namespace {
// Only the whole string may be the number, as std::from_chars reads it. An optional leading minus
// is allowed, '+' is not. '12' gives 12; '12a', ' 12' and '' are refused, and so is a value too
// large for long long.
long long ParseNumber(const std::string& s, const char* what) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size())
        throw std::invalid_argument(std::string("not a number for ") + what + ": '" + s + "'");
    return v;
}

// Takes long long so that a parsed value is range-checked before the narrowing cast, which is then
// lossless.
int CheckType(long long t) {
    if (t < 1 || t > kTypeCount)
        throw std::invalid_argument("task type " + std::to_string(t) + " is outside 1.." +
                                    std::to_string(kTypeCount));
    return static_cast<int>(t);
}

}  // namespace

// Keeps the converter's own reason and puts the option's name in front of it.
std::string NameToWindows1252(const std::string& utf8) {
    try {
        return SheetNameFromUtf8(utf8);
    } catch (const std::invalid_argument& ex) {
        throw std::invalid_argument(std::string("--name: ") + ex.what());
    }
}

// Items are split at commas, and each is a number or a range a-b. The dash is looked for from the
// second character on, so '-3' is read as the number -3 and refused by CheckType rather than taken
// as a range. The set drops repeats and sorts, so '5,3,3-4' gives 3,4,5. An empty item, as in
// '1,,2' or '1,', is refused.
std::vector<int> ParseTypeList(const std::string& text) {
    std::set<int> chosen;
    std::size_t start = 0;
    if (text.empty()) throw std::invalid_argument("empty type list");
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) throw std::invalid_argument("empty item in type list '" + text + "'");
        std::size_t dash = item.find('-', 1);
        if (dash == std::string::npos) {
            chosen.insert(CheckType(ParseNumber(item, "--types")));
        } else {
            long long a = ParseNumber(item.substr(0, dash), "--types");
            long long b = ParseNumber(item.substr(dash + 1), "--types");
            if (a > b) throw std::invalid_argument("backward range '" + item + "' in type list");
            // Both ends are checked before the loop so that the message names the bad end itself.
            // With kTypeCount at 20, '18-25' reports 25, not 21 where the loop would stop.
            CheckType(a);
            CheckType(b);
            for (long long t = a; t <= b; ++t) chosen.insert(CheckType(t));
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return {chosen.begin(), chosen.end()};
}

// value() consumes the next argument and throws if there is none, so '--copies' given last is an
// error.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool typesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument("option " + a + " needs a value");
            return args[++i];
        };
        if (a == "--types") {
            o.types = ParseTypeList(value());
            typesGiven = true;
        } else if (a == "--name") {
            o.name = NameToWindows1252(value());
        } else if (a == "--seed") {
            const std::string& v = value();
            std::uint64_t s = 0;
            // Parsed as unsigned 64-bit, so a seed with a minus sign is refused.
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (v.empty() || ec != std::errc() || ptr != v.data() + v.size())
                throw std::invalid_argument("not a seed: '" + v + "'");
            o.seed = s;
        } else if (a == "--copies") {
            long long k = ParseNumber(value(), "--copies");
            if (k < 1 || k > 1000) throw std::invalid_argument("--copies must be 1..1000");
            o.copies = static_cast<int>(k);
        } else if (a == "--no-facit") {
            o.facit = false;
        } else if (a == "--sheet") {
            o.sheetFile = value();
            if (o.sheetFile.empty()) throw std::invalid_argument("--sheet needs a file name");
        } else if (a == "--facit") {
            o.facitFile = value();
            if (o.facitFile.empty()) throw std::invalid_argument("--facit needs a file name");
        } else if (a == "--pdf") {
            o.pdfFile = value();
            if (o.pdfFile.empty()) throw std::invalid_argument("--pdf needs a file name");
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    // Without --types, every type from 1 to kTypeCount is chosen, ascending, just like a parsed
    // list.
    if (!typesGiven) {
        for (int t = 1; t <= kTypeCount; ++t) o.types.push_back(t);
    }
    // Paper pages carry page breaks the files never have: one run makes one or the other.
    if (!o.pdfFile.empty() && (!o.sheetFile.empty() || !o.facitFile.empty()))
        throw std::invalid_argument("--pdf cannot be combined with --sheet or --facit");
    // Whichever came last, one of the two would be ignored without a word.
    if (!o.facit && !o.facitFile.empty()) throw std::invalid_argument("--no-facit cannot be combined with --facit");
    // Applies only when a sheet file is named. Two empty names mean that both go to standard
    // output, which is no clash.
    if (!o.sheetFile.empty() && o.sheetFile == o.facitFile)
        throw std::invalid_argument("--sheet and --facit name the same file");
    return o;
}

}  // namespace ruko::cli
