#pragma once
#if !__has_include("output/screen_output.h")
#error "output/screen_output.h is ruko_output's: the target including it does not link ruko_output"
#endif
// Output of screens as text lines, for printing, the clipboard and task sheets.
#include "engine/engine.h"
#include "model/range.h"

namespace ruko {

// What goes out: the screen on display, or every tested type of a test.
enum class OutputScope { ScreenOnDisplay, WholeTest };

// The screens of `scope` in test order with the pupil's answers, " OK"
// behind each one scored right, each under its heading. In a whole test a
// type never on display gets its heading and a line saying the test did not
// reach it. Screens left are read from their archives; the screen on display
// from the live records, with `shownAnswers` as its answers (what the pupil
// sees, typed text included). Nothing in the engine changes.
StrList BuildOutputList(const Engine& e, OutputScope scope, const AnswerSlotArray& shownAnswers);

// The lines of one screen as printed, added to `out`: its archived lines
// with each task's line and answer, then two blanks.
void AddScreenLines(const Engine& e, const ScreenRecords& screen, StrList& out);

}  // namespace ruko
