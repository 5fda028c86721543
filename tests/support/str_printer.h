#pragma once
// GoogleTest shows a text in a failure message as its bytes, in quotes.
#include <ostream>

#include "model/text.h"

namespace ruko {
inline void PrintTo(const Str& s, std::ostream* os) { *os << '"' << s.bytes() << '"'; }
}  // namespace ruko
