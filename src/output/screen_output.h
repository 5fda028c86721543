#pragma once
// Output of archived screens as text lines, for printing, the clipboard and task sheets.
#include "engine/engine.h"

namespace ruko {

// Fills OutputLines with the screen on display (or, in an ended test, every
// tested type in test order) and the pupil's answers, " OK" behind each one
// scored right. A tested type never on display gets its heading and a line
// saying the test did not reach it.
// With PrintMode on it writes only the screen's own lines and two blanks.
void BuildOutputList(Engine& e);

}  // namespace ruko
