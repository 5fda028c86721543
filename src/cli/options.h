#pragma once
// Command line of ruko-opgaver.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruko::cli {

struct Options {
    std::vector<int> types;  // ascending, no repeats
    std::string nameUtf8;
    std::optional<std::uint64_t> seed;
    int copies = 1;
    bool facit = true;
    std::string sheetFile;
    std::string facitFile;
    bool help = false;
};

// Parses argv[1..]; throws std::invalid_argument with a one-line reason.
Options ParseOptions(const std::vector<std::string>& args);

// "1,3,5-8" as ascending type numbers; throws std::invalid_argument.
std::vector<int> ParseTypeList(const std::string& text);

extern const char* const kUsage;

}  // namespace ruko::cli
