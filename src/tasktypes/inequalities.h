#pragma once
#if !__has_include("tasktypes/inequalities.h")
#error "tasktypes/inequalities.h is ruko_tasktypes's: the target including it does not link ruko_tasktypes"
#endif
// Rules of type 19 that tests and the judging reuse. All of them read the
// screen from the live slots: task 1's numbers 1..4 (Value and Sign) and the
// form and relation in the Sign of task 3's numbers 1 and 2.
#include "engine/engine.h"

namespace ruko {

// The inequality as the pupil sees it, for example " 3x  -  1 < - 8 +  2x ".
Str InequalityText(const Engine& e);

// Whether x makes the inequality true; the boundary itself never does.
bool InequalityHolds(const Engine& e, double x);

// The whole number the program suggests: the first one from just below the
// boundary upwards that makes the inequality true.
double SuggestedSolution(const Engine& e);

}  // namespace ruko
