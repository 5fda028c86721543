// Runs the fuzz target without libFuzzer, for a compiler that has none: seeded
// random inputs, biased toward the bytes that matter (digits, signs, "kr",
// "øre", option names), for a bounded number of inputs and seconds.
//
//   ruko_fuzz [--seed N] [--runs N] [--seconds S]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
const char* const kPieces[] = {"0", "1", "5", "9", "12", "123", ".", ",", "-", "+", " ", "kr", "k", "r",
                               "e", "\xF8re", "\xF8", "E", "e9", "e400", "a", "b", "x", "y", "/",
                               "\b", "\r", "\n", "\t", "\x80", "\xFF", "--types", "--name", "--seed",
                               "--copies", "--sheet", "--facit", "--no-facit", "1-20", "3,1", "\xC3\xA5",
                               "\xE6\x97\xA5", "\xC0\x80", "\xED\xA0\x80", ""};  // "" stands for a NUL
}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long runs = 200000;
    double seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--runs")) runs = std::strtol(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = static_cast<double>(std::strtol(argv[i + 1], nullptr, 10));
    }
    std::mt19937_64 gen(seed);
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    for (; done < runs; ++done) {
        if (done % 1024 == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        std::string in;
        in += static_cast<char>(gen());
        in += static_cast<char>(gen());
        const int pieces = static_cast<int>(gen() % 12);
        for (int p = 0; p < pieces; ++p) {
            if (gen() % 4 == 0) {
                in += static_cast<char>(gen());
            } else {
                const std::size_t k = gen() % (sizeof kPieces / sizeof kPieces[0]);
                in += kPieces[k][0] ? std::string(kPieces[k]) : std::string(1, '\0');
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(in.data()), in.size());
    }
    std::printf("ruko_fuzz: %ld inputs from seed %llu, no invariant broken\n", done,
                static_cast<unsigned long long>(seed));
    return 0;
}
