#pragma once
#if !__has_include("tasktypes/reducing.h")
#error "tasktypes/reducing.h is ruko_tasktypes's: the target including it does not link ruko_tasktypes"
#endif
// Rules of type 20 that tests reuse. The screen is read from the live slots:
// task 1's numbers 1..4 (IntValue and Sign), the pattern in task 3 number 1's
// IntValue and the letter pair in task 2 number 1's IntValue.
#include "engine/engine.h"

namespace ruko {

struct Reduction {
    Str expression;   // as shown, for example "3a + 2b -(a - 5b) = "
    Str mainText;     // the answer key, for example "2a+7b"
    Str alternative;  // the two terms swapped, "7b+2a"; empty when the result is "0"
};

Reduction Reduce(const Engine& e);

}  // namespace ruko
