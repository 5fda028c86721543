#pragma once
// Output of archived screens as text lines, for printing, the clipboard and task sheets.
#include "engine/engine.h"
#include "model/text_lines.h"

namespace ruko {

// What goes out: the screen on display, or every tested type of a test.
enum class OutputScope { ScreenOnDisplay, WholeTest };

// Fills OutputLines with the screens of `scope` in test order and the pupil's
// answers, " OK" behind each one scored right. In a whole test a type never
// on display gets its heading and a line saying the test did not reach it.
// With PrintMode on it writes only the screen's own lines and two blanks.
void BuildOutputList(Engine& e, OutputScope scope);
// The same for a caller whose own guard already puts the position and the
// live records back on an exception; it spares copying them twice.
void BuildOutputList(Engine& e, OutputScope scope, const LiveStateGuard& callersGuard);

// The lines of the screen at CurrentPos as printed, added to `out`: the
// archived lines with each task's line and answer, then two blanks. It reads
// the live records as they are, so they must be the screen's own: loaded from
// its archive, or just rendered for print (rendering for print changes only
// the number texts, which no output line reads).
void AddScreenLines(Engine& e, StrList& out);
void AddScreenLines(Engine& e, TextLines& out);

}  // namespace ruko
