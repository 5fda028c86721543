#pragma once
#if !__has_include("fractions/fraction_tasks.h")
#error "fractions/fraction_tasks.h is ruko_fractions's: the target including it does not link ruko_fractions"
#endif
// Types 9 "Regning med brøktal" and 11 "Brøkregning": screens whose answers are
// a whole number, a fraction or a mixed number, each part in a box of its own.
// Everything works on the engine's current type, which must be 9 or 11; the
// task is always named.
#include <cstdint>

#include "engine/engine.h"

namespace ruko {

// Generates (or, in a test, restores) both tasks, draws the screen unless
// PrintMode is on, and works out the correct answers in lowest terms.
void MakeFractionScreen(Engine& e);

// Puts the cases of types 9 and 11 into the table of all types.
void RegisterFractionTasks(TaskTypeTable& t);

// The column of marks and the answer key beside the fraction tasks, in the
// picture's pixels. "Kontrol" and the editor erase it as one rectangle; the
// marks stand at its left edge beside each task's anchor, the key further right.
struct FractionMarkColumn {
    int left, top, right, bottom;  // the rectangle erased
    int markX;                     // "OK", "(OK)", "Fejl"
    int noteDrop;                  // "reducer" this far under "(OK)"
    int keyX;                      // the answer key
};
inline constexpr FractionMarkColumn kFractionMarks{469, 90, 690, 290, 470, 20, 570};

// Blanks the column of marks and key (kFractionMarks).
void EraseFractionMarkColumn(Engine& e);

// Where part `part` (1..PartCount(form)) of a task's answer lies when the
// answer is of `form`. Columns and lines are
// the fraction screen's grid; width and height are its box's pixels.
struct AnswerPartPlace {
    int column = 0, line = 0, size = 0, width = 0, height = 0;
};
AnswerPartPlace PlaceOfAnswerPart(const Engine& e, int task, AnswerForm form, int part);

// Sets a task's EnteredKind and lays out its answer parts for it; None only
// sets EnteredKind.
void SetAnswerKind(Engine& e, int task, AnswerForm form);

// Draws one part of a task's answer at its box: a whole number large,
// a numerator or denominator small and bold.
void DrawAnswerPart(Engine& e, int task, int part, const Str& text);

// The bar under a numerator, from the column before the denominator's to
// `endOffset` columns after it, three pixels wide.
void DrawAnswerBar(Engine& e, int column, int line, int endOffset);

// The correct answer of a task as text: "10", "11/35", "4 11/12".
Str CorrectAnswerText(const Engine& e, int task, int max);

// Numbers n and n+1 of a task divided by their greatest common divisor.
void ReduceFraction(Engine& e, int task, int n);

// N/D as the task's correct answer in lowest terms, with its kind.
void StoreFractionResult(Engine& e, int task, std::int64_t N, std::int64_t D);

// Blanks the place of a task's answer, whatever kind was drawn there.
void EraseAnswerArea(Engine& e, int task);
// Draws a task's stored answer as its slot holds it: the one drawing of an
// answer, so that the picture never shows anything but what is stored.
void DrawEnteredAnswer(Engine& e, int task);
// Draws every task's stored answer again, as the pupil left it (coming back
// to a fraction screen in a test).
void RedrawEnteredFractionAnswers(Engine& e);

// Removes blanks that directly follow a "/".
Str TrimAfterSlash(const Str& s);

// The printed line of a fraction task with the pupil's answer after "=".
Str FractionTaskLine(const Engine& e, int task);
// The pupil's answer as text: "  12", "  3/4", "  1 3/4" (blanks kept as stored).
Str FractionAnswerText(const Engine& e, int task);

}  // namespace ruko
