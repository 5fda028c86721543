#pragma once
#if !__has_include("fractions/fraction_editor.h")
#error "fractions/fraction_editor.h is ruko_fractions's: the target including it does not link ruko_fractions"
#endif
// The fraction answer editor of types 9 and 11: a whole number, a fraction or
// a mixed number built in up to three small boxes laid over the picture. This
// is its logic; the window shows what view() says and forwards the pupil's
// keys, clicks and typing.
//
// What the boxes hold is a draft. The task's answer slot, which is judged,
// printed and drawn, changes only when the pupil finishes the answer (Enter)
// or leaves the screen with something typed; a draft left with nothing typed
// is dropped and the stored answer is drawn again. So the picture of every
// task without an open box shows exactly its stored answer.
#include <array>

#include "engine/engine.h"

namespace ruko {

struct AnswerPartPlace;

// One of the boxes Edit1 (whole number), Edit2 (numerator), Edit3 (denominator)
// as the window must show it, in picture pixels.
struct EditorBox {
    bool visible = false;
    bool enabled = false;
    int left = 0, top = 0, width = 0, height = 0;
    int pointSize = 16;
    bool bold = false;
    int maxLength = 0;  // what the box takes; a text it holds never exceeds it
    Str text;
    friend bool operator==(const EditorBox&, const EditorBox&) = default;
};

// The reminder note: Label1 (whole number), Label2 (numerator), Label3
// (denominator), Label4 (the bar).
struct ReminderView {
    bool shown = false;
    std::array<bool, 4> labelShown{};
    std::array<Str, 3> labelText;
    friend bool operator==(const ReminderView&, const ReminderView&) = default;
};

struct FractionEditorView {
    std::array<EditorBox, 3> boxes;  // Edit1, Edit2, Edit3
    // The box that is to get the focus (1..3), asked for anew each time
    // focusSerial changes; in between the pupil may click into another box.
    int focus = 0;
    unsigned focusSerial = 0;
    bool button11Enabled = false;    // "start a fraction"
    bool button12Enabled = false;    // "start over"
    ReminderView reminder;
};

// What a fraction box takes: digits, "-", "." and ",", and Backspace (8).
// Everything else ("b", Enter, Esc) acts in the editor and never enters a box.
bool FractionBoxTakes(char key);

class FractionEditor {
public:
    explicit FractionEditor(Engine& e) : e_(e) {}

    const FractionEditorView& view() const { return view_; }

    // A fraction screen has started: task 1's whole-number box is open.
    void StartScreen();
    // A key typed into box 1..3 (Edit1..Edit3) as a Windows-1252 byte; Enter
    // is 13, Esc 27, Backspace 8. Returns whether the key goes on into the box.
    bool KeyPress(int box, char key);
    // The pupil changed the text of box 1..3.
    void TextChanged(int box, const Str& text);
    // A click on the picture at (x, y) pixels.
    void MouseUp(int x, int y);
    // SpeedButton11 and SpeedButton12.
    void StartFractionIfAllowed();
    void StartOverIfAllowed();
    void CloseReminder();
    // Hides and empties the three boxes.
    void HideBoxes();
    // Whether the boxes take input at all (not once a test has ended).
    void SetBoxesEnabled(bool on);
    void SetButtons(bool button11, bool button12);
    // The screen is being left: a draft with something typed is finished as
    // Enter would (without moving on to the next task), any other is dropped.
    void LeaveScreen();
    // A new screen: finishing task 1 moves on to task 2 until the pupil clicks.
    void ForgetClicks() { mouseUsed_ = false; }
    bool MouseUsed() const { return mouseUsed_; }

    // A click may choose the task: no box is open.
    bool TaskPickAllowed() const;
    // The form of answer the open boxes are building (None after Esc left none).
    AnswerForm DraftKind() const { return draftKind_; }
    // The task whose answer the boxes are building, 0 when no box is open.
    int DraftTask() const;
    // The task the editor works on: the one its boxes open on next or are open on.
    int CurrentTask() const { return task_; }
    // A screen comes up: the editor begins with task 1.
    void FirstTask() { task_ = 1; }

    // Operations of the editor, public for the window and the tests.
    void StartFraction();
    void FinishAnswer();
    void StartOver();
    void ClickAnswerBox(int x, int y);
    void ShowReminder();
    bool NothingTyped() const;

private:
    TAnswerSlot& slot() { return e_.AnswerSlots[task_]; }
    EditorBox& box(int k) { return view_.boxes[static_cast<std::size_t>(k - 1)]; }
    const EditorBox& box(int k) const { return view_.boxes[static_cast<std::size_t>(k - 1)]; }
    bool holdsText(int k) const;
    void EscapeFraction();
    void OpenWholeBox(bool clear);
    void OpenNumeratorBox(int part);
    void OpenDenominatorBox(int part);
    void FillWholeBox(int part);
    void FillNumeratorBox(int part);
    void FillDenominatorBox(int part);
    void Fill(int boxNo, int part, int columnOffset, int pointSize, bool bold);
    // Where part `part` of the current task's answer lies for the draft's kind.
    AnswerPartPlace Place(int part) const;
    bool AnyBoxShown() const;
    // Writes the draft into the task's slot, archives it and draws it.
    void CommitDraft();
    // Closes the boxes and draws the task's stored answer again.
    void DropDraft();
    void EraseMarkColumn();
    void KeepSlotInArchive();

    Engine& e_;
    FractionEditorView view_;
    int task_ = 1;
    AnswerForm draftKind_ = AnswerForm::Whole;
    // The pupil has clicked the picture on this screen; until then, finishing
    // task 1 moves on to task 2 by itself.
    bool mouseUsed_ = false;
};

}  // namespace ruko
