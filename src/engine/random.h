#pragma once
// The one random source of a run. Seeded from the clock by the program,
// from a fixed seed by tests and the task-sheet tool.
#include <cstdint>
#include <random>

namespace ruko {

// The 64-bit Mersenne Twister of the standard library: a seed gives the same
// tasks on every platform.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : gen_(seed) {}
    static std::uint64_t clockSeed();

    void seed(std::uint64_t s) { gen_.seed(s); }
    std::uint64_t next() { return gen_(); }
    // Uniform real in [0, 1), the same sequence for the same seed on every platform.
    double R() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Uniform integer 0..n-1 (0 when n <= 0).
    int Random(int n) { return n <= 0 ? 0 : static_cast<int>(R() * n); }

private:
    std::mt19937_64 gen_;
};

}  // namespace ruko
