#pragma once
#if !__has_include("flow/answers.h")
#error "flow/answers.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// Answer entry, judging, scoring, marks and the answer key of the screen on
// display, each done as the type's case says. The exercise window calls
// these; nothing here knows about widgets.
#include <array>
#include <optional>

#include "engine/engine.h"
#include "engine/task_type.h"
#include "engine/text_answers.h"

namespace ruko {

// What a key typed into text answer box `box` (1..4 = Edit4..Edit7) becomes:
// the byte to insert ("," arrives as "."), or 0 when the key is refused.
// Backspace (8) is let through; Enter is the caller's business (see EnterStores).
char FilterAnswerKey(const TaskType& type, int box, char key);

// The text of box `box` as the key filter would have let it in, with every ","
// turned into "."; nullopt when any character is one the filter refuses. Text
// reaches a box by ways that pass no key handler (input method, dead keys,
// the X11 selection), so the box holds to this whatever way it was changed.
std::optional<Str> FilterAnswerText(const TaskType& type, int box, const Str& text);

// Enter in a box stores the answer only when the box's text is not blank.
bool EnterStores(const Str& boxText);

// The second chance of a text answer of the type on screen after the
// normalised texts differ.
bool ValueCheck(const Engine& e, int task);

// Judges task t's answer as the type on screen judges its answers.
CheckResult CheckAnswer(const Engine& e, int task);

// Writes TaskResults of the type on screen.
void ScoreScreen(Engine& e);

// Stores the boxes' texts as the type's answers, if they are its answers, and
// copies the screen into its archive.
void SaveScreen(Engine& e, const std::array<Str, 4>& boxTexts);

// "Kontrol": the marks of the type on screen (text marks at markX, Edit4's
// right edge + 5), or blanks them when MarksShown; the caller toggles
// MarksShown afterwards.
void DrawMarks(Engine& e, int markX);

// "Facit": the correct answers of the answered tasks under the type's key
// heading ("Facit:" or "Forslag:"), in the key column of the type: for a
// text screen keyX (Edit4's right edge + 91). Sets MarksShown.
void DrawAnswerKey(Engine& e, int keyX);

// A change or click in a box: when marks are shown, erases the mark column
// from clearX (Edit4's right edge + 1) and clears MarksShown. Returns whether
// anything was erased (the window then repaints).
bool ClearMarks(Engine& e, int clearX);

}  // namespace ruko
