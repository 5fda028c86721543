#include "engine/random.h"

#include <chrono>

namespace ruko {

std::uint64_t RandomSource::clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace ruko
