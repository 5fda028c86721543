#pragma once
#if !__has_include("cli/options.h")
#error "cli/options.h is ruko_cli's: the target including it does not link ruko_cli"
#endif
// Command line of ruko-opgaver.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruko::cli {

struct Options {
    std::vector<int> types;  // ascending, no repeats
    std::string name;  // Windows-1252, every character checked
    std::optional<std::uint64_t> seed;
    int copies = 1;
    bool facit = true;
    std::string sheetFile;
    std::string facitFile;
    std::string pdfFile;  // the pages as printed on paper
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; throws std::invalid_argument with a one-line reason.
Options ParseOptions(const std::vector<std::string>& args);

// "1,3,5-8" as ascending type numbers; throws std::invalid_argument.
std::vector<int> ParseTypeList(const std::string& text);

// A name given in UTF-8 as the Windows-1252 bytes of the task sheet. Throws
// std::invalid_argument naming the first byte or character that cannot be
// written there: malformed UTF-8, a control character, a character outside the
// code page. Nothing is replaced by '?', since the teacher would only see it on paper.
std::string NameToWindows1252(const std::string& utf8);

extern const char* const kUsage;

}  // namespace ruko::cli
