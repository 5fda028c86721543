#pragma once
// Answer entry, judging, marks and the answer key of the text-answer types.
// The exercise window calls these; nothing here knows about widgets.
#include <array>
#include <optional>

#include "engine/engine.h"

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

// Stores what the pupil typed for task t: EnteredText, Finished and EnteredValue.
void StoreAnswer(Engine& e, int task, const Str& text);

// The form in which answers are compared and shown in the key
// ("12 kr 50 øre" -> "12.50", " 3 / 4" -> "3/4").
Str NormaliseAnswer(const Str& text);

// The second chance of a text answer after the normalised texts differ.
bool ValueCheck(const Engine& e, int task);

struct CheckResult {
    bool valueCorrect = false;
    bool formCorrect = false;
    bool partMissing = false;
};
CheckResult CheckAnswer(const Engine& e, int task);

// Writes TaskResults of the type on screen: '-' skipped, '1' right, '0' wrong.
void ScoreScreen(Engine& e);

// Stores the boxes' texts (text types) and copies the screen into its archive.
void SaveScreen(Engine& e, const std::array<Str, 4>& boxTexts);

// "Kontrol": draws "OK"/"Fejl" at markX (Edit4's right edge + 5), or blanks
// them when MarksShown; the caller toggles MarksShown afterwards.
void DrawTextMarks(Engine& e, int markX);

// "Kontrol" on a fraction screen: erases the mark column and, unless marks
// were shown, marks each finished answer at x 470 beside its task: "OK",
// "(OK)" over "reducer" for a right value in another form, or "Fejl".
void DrawFractionMarks(Engine& e);

// "Facit": the normalised correct answers of the answered tasks at keyX
// (Edit4's right edge + 91), under "Facit:" (or "Forslag:" for type 19).
// Sets MarksShown. Fraction screens have their key at x 570 beside each task,
// as whole number, fraction or mixed number.
void DrawAnswerKey(Engine& e, int keyX);

// A change or click in a box: when marks are shown, erases the mark column
// from clearX (Edit4's right edge + 1) and clears MarksShown. Returns whether
// anything was erased (the window then repaints).
bool ClearMarks(Engine& e, int clearX);

}  // namespace ruko
