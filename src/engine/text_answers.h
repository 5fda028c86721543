#pragma once
#if !__has_include("engine/text_answers.h")
#error "engine/text_answers.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// The text answer: typed in a box, stored in Parts[1] and judged by its
// normalised text or its value. It is what every type's answer is unless its
// case says otherwise (TaskType's default answer cases), and the fraction
// types' marks share its font.
#include "engine/canvas.h"
#include "engine/engine.h"

namespace ruko {

class TaskType;

// Stores what the pupil typed for task t: EnteredText, Finished and EnteredValue.
void StoreAnswer(Engine& e, int task, const Str& text);
void StoreAnswer(TAnswerSlot& answer, const Str& text);

// The form in which answers are compared and shown in the key
// ("12 kr 50 øre" -> "12.50", " 3 / 4" -> "3/4").
Str NormaliseAnswer(const Str& text);

// The second chance of a text answer of type `type` after the normalised
// texts differ: the type's own, or equal values.
bool ValueCheck(const TaskType& type, const Engine& e, int task);

// The font of marks and the answer key: the canvas's, at 16 points.
Font MarkFont(const Canvas& cv, bool bold);

// The mark and key column of a text screen is erased down to here: the
// lowest answer line is 6 (y 270), a 16-point line of our fonts with its
// descenders ("Fejl") reaches about y 295, and the next row of a screen
// starts at y 305.
inline constexpr int kMarkColumnBottom = 300;

}  // namespace ruko
