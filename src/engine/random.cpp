#include "engine/random.h"

#include <chrono>
#include <cstring>

namespace ruko {

namespace {

constexpr int kN = 312;
constexpr int kM = 156;
constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLower = (std::uint64_t{1} << 31) - 1;

// Two 64-bit lanes: SSE2 on every x86-64, NEON on ARM, plain pairs elsewhere.
using Pair = std::uint64_t __attribute__((vector_size(16)));

Pair Load(const std::uint64_t* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store(std::uint64_t* p, Pair v) { std::memcpy(p, &v, sizeof v); }

// One step of the recurrence: the top bit of `cur`, the low 31 of `next`,
// twisted into `far`. Written once for a lane and once for a pair.
template <class T>
T Twist(T cur, T next, T far) {
    const T y = (cur & kUpper) | (next & kLower);
    const T odd = T{} - (y & 1);  // all ones where y is odd
    return far ^ (y >> 1) ^ (odd & kMatrix);
}

template <class T>
T Temper(T z) {
    z ^= (z >> 29) & 0x5555555555555555;
    z ^= (z << 17) & 0x71D67FFFEDA60000;
    z ^= (z << 37) & 0xFFF7EEE000000000;
    return z ^ (z >> 43);
}

}  // namespace

std::uint64_t RandomSource::clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void RandomSource::seed(std::uint64_t s) {
    state_[0] = s;
    for (int i = 1; i < kN; ++i) {
        const std::uint64_t x = state_[i - 1];
        state_[i] = 6364136223846793005 * (x ^ (x >> 62)) + static_cast<std::uint64_t>(i);
    }
    at_ = kN;
}

void RandomSource::refill() {
    std::uint64_t* const s = state_.data();
    // The first half twists with the old second half, the second half with
    // the new first half; a pair never reads a lane written in the same step.
    for (int i = 0; i < kM; i += 2) Store(s + i, Twist(Load(s + i), Load(s + i + 1), Load(s + i + kM)));
    for (int i = kM; i < kN - 2; i += 2) Store(s + i, Twist(Load(s + i), Load(s + i + 1), Load(s + i - kM)));
    s[kN - 2] = Twist(s[kN - 2], s[kN - 1], s[kN - 2 - kM]);
    s[kN - 1] = Twist(s[kN - 1], s[0], s[kM - 1]);
    for (int i = 0; i < kN; i += 2) Store(out_.data() + i, Temper(Load(s + i)));
    at_ = 0;
}

}  // namespace ruko
