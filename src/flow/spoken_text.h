#pragma once
#if !__has_include("flow/spoken_text.h")
#error "flow/spoken_text.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// What a screen reader says of the exercise window. The tasks are pixels on a
// picture, so their words are made here, from what the picture shows: the
// screen's lines as a copy of it has them, what each answer box is for, and
// what "Kontrol" and "Facit" drew. The window only hands them on.
#include <array>
#include <vector>

#include "engine/engine.h"

namespace ruko {

struct SpokenView {
    // The picture (PaintBox1): the type's heading is its name, the screen's
    // lines its description.
    Str pictureName;
    std::vector<Str> pictureLines;
    // Edit4..Edit7: "Opgave 2: " and the task's line; empty for a box not in use.
    std::array<Str, 4> answerBoxNames;
    // What each answer box tells of itself after its name, which a screen
    // reader speaks when the box has the focus and when it changes: the
    // task's mark and key while they stand, otherwise the screen's heading,
    // so that a new screen or type is heard where the pupil is typing.
    std::array<Str, 4> answerBoxDescriptions;
    // Edit1..Edit3, the parts of a fraction answer; their description is the
    // task they are open on ("Opgave 2") with its mark and key while they stand.
    std::array<Str, 3> fractionBoxNames;
    Str fractionTask;
    // The marks or the key on display, to be announced; empty when none is.
    std::vector<Str> announcement;
    friend bool operator==(const SpokenView&, const SpokenView&) = default;
};

// "Opgave t".
Str TaskWord(int task);

// The lines a copy of the screen puts on the clipboard (ClipboardText), as
// read aloud: without their outer blanks, and blank lines left out.
std::vector<Str> SpokenLines(const Str& heading, const std::vector<Str>& copyLines);

// Task t's text answer box: "Opgave t: " and the task's words on the screen,
// from the line after the previous task's answer down to its own.
Str AnswerBoxName(const Engine& e, int task);

// The fraction editor's box k (1..3): "hele tal", "tæller", "nævner".
Str FractionBoxName(int box);

// What "Kontrol" drew on the screen on display, one line per task:
// "Opgave 2: Fejl", and "sprunget over" for a task it left without a mark.
std::vector<Str> SpokenMarks(const Engine& e);

// What "Facit" drew: the key's heading ("Facit:"), then "Opgave t: " and the
// correct answer of every task the key shows; nothing when it shows none.
std::vector<Str> SpokenKey(const Engine& e);

// The same for one task: its mark ("OK", "Fejl", "sprunget over"), and its
// key ("Facit: 657.00", empty when the key leaves the task out).
Str SpokenMarkOf(const Engine& e, int task);
Str SpokenKeyOf(const Engine& e, int task);

}  // namespace ruko
