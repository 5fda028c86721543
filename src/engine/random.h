#pragma once
#if !__has_include("engine/random.h")
#error "engine/random.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// The one random source of a run. Seeded from the clock by the program,
// from a fixed seed by tests and the task-sheet tool.
#include <array>
#include <cstdint>

namespace ruko {

// The 64-bit Mersenne Twister: the very sequence of std::mt19937_64, so a
// seed gives the same tasks as it always has. A task sheet draws hundreds of
// numbers, most of them thrown away by the types' "draw until it fits"
// loops; here a whole block is twisted and tempered at once, several numbers
// to an instruction, and a draw is a read from that block.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) { this->seed(seed); }
    static std::uint64_t clockSeed();

    void seed(std::uint64_t s);
    std::uint64_t next() {
        if (at_ == kN) refill();
        return out_[at_++];
    }
    // Uniform real in [0, 1), the same sequence for the same seed on every platform.
    double R() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Uniform integer 0..n-1 (0 when n <= 0).
    int Random(int n) { return n <= 0 ? 0 : static_cast<int>(R() * n); }

private:
    static constexpr int kN = 312;
    void refill();

    std::array<std::uint64_t, kN> state_;
    std::array<std::uint64_t, kN> out_;
    int at_ = kN;
};

}  // namespace ruko
