#include "model/range.h"

namespace ruko {

void throwRange(const char* what, long index, long lo, long hi) {
    throw RangeError(std::string("range error: ") + what + " " + std::to_string(index) +
                     " outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

}  // namespace ruko
