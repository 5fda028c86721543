#pragma once
#if !__has_include("flow/exercise_flow.h")
#error "flow/exercise_flow.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// The exercise flow: training and test screens, moving between them, saving
// and scoring, ending a test, and what the exercise window must show for it.
// The window applies view() (and the fraction editor's view) to its widgets
// and forwards the pupil's actions here; it decides nothing itself. Each
// screen's answers are entered through one AnswerInput, chosen as the
// screen comes up.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "flow/answer_input.h"
#include "flow/spoken_text.h"
#include "flow/window_view.h"
#include "fractions/fraction_editor.h"

namespace ruko {

class ExerciseFlow {
public:
    explicit ExerciseFlow(Engine& e)
        : e_(e), editor_(e), textBoxes_(e, view_, editor_), fractionBoxes_(e, view_, editor_) {}
    ExerciseFlow(const ExerciseFlow&) = delete;
    ExerciseFlow& operator=(const ExerciseFlow&) = delete;

    const WindowView& view() const { return view_; }
    FractionEditor& editor() { return editor_; }
    const FractionEditor& editor() const { return editor_; }

    // ---- the main window's commands ------------------------------------------
    // A "Træning" item: a training screen of type k.
    void ChooseTraining(int k);
    // "Test", before the selection opens.
    void BeginTestSelection();
    // After the selection: a test over TypeSequence when any type was chosen.
    void StartChosenTest();
    // The main window is closing.
    void Close();
    // A test is under way and not ended: leaving the program now would throw
    // the pupil's answers away, so the program asks before it closes.
    bool TestUnfinished() const { return e_.Mode.TestMode() && !e_.Mode.TestEnded(); }

    // ---- the toolbar -----------------------------------------------------------
    void CheckAnswers();          // "Kontrol"
    void ShowKey();               // "Facit"
    void NewScreen();             // "Ny opgave"
    void NextTrainingType();      // "Ny opgavetype"
    void PreviousTrainingType();  // "Til foregående opgavetype", training
    void PreviousTestType();      // "Til foregående opgavetype", test
    void NextTestType();          // "Næste opgavetype"
    // "Slut testen" asks this first; EndTest after the pupil has answered "Ja".
    static std::array<Str, 2> EndTestQuestion() {
        return {"Hvis du afslutter testen kan der ikke", "rettes mere. Skal testen afsluttes?"};
    }
    void EndTest();
    // When the test was last ended, in seconds since 1970 by the flow's clock:
    // a result handed in twice is known by its pupil and this moment.
    std::int64_t TestEndedAt() const { return testEndedAt_; }
    // The clock EndTest reads: the system's, unless a test sets its own.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    // ---- the text answer boxes (task t = 1..4 is Edit4..Edit7) ------------------
    // A key typed into task t's box as a Windows-1252 byte (Enter 13): the
    // byte to insert, or 0 when the key is refused or was Enter.
    char AnswerKey(int task, char key);
    // The text of task t's box changed; by the pupil unless it is the text
    // the view already holds.
    void AnswerTextChanged(int task, const Str& text);
    // A click in task t's box.
    void AnswerBoxClicked(int task);

    // ---- printouts and copies ---------------------------------------------------
    // Values read from the screen: making them changes nothing.
    // The page printer's lines of the screen on display (of every screen once
    // a test has ended) with the pupil's answers as they stand, typed text
    // included, under the printout's header.
    StrList ScreenPrintout() const;
    // The screen on display with its answers, even in a test, for the clipboard.
    std::vector<Str> ScreenCopyLines() const;
    // The page printer's lines of the test's result list, after its first
    // line "Zedozover ".
    StrList ResultPrintout() const;
    // The result list for the clipboard, under the main window's caption.
    std::vector<Str> ResultCopyLines(const Str& caption) const;

    // A click on the picture at (x, y) pixels.
    void PictureMouseUp(int x, int y);

    // What a screen reader is to say of the window now. It changes nothing:
    // the picture's lines are those a copy would take, without the copy's
    // storing of the boxes' texts. While no screen is on display (the test
    // selection is open) the last words stay.
    const SpokenView& Spoken();

    // Where the marks, the answer key and the erased column start: right of Edit4.
    int MarkX() const;
    int KeyX() const;
    int ClearX() const;

    // ---- the flow's own steps, public for the tests ------------------------------
    void StartTraining();
    void StartTestScreen(bool resetArchive);
    void NextPosition();
    void PreviousPosition();
    void SaveScreen();
    void CloseReminder();

private:
    void SetupTrainingUi();
    void SetupTestUi();
    void UpdateTrainingNavButtons();
    void UpdateTestNavButtons();
    void ScreenBranch();
    void ReturnToScreen(bool fillBoxes);
    void LeaveScreen();
    void HideAnswerBoxes();
    // The input of the type now on screen.
    void ChooseInput();
    AnswerBoxView& box(int task) { return view_.box(task); }
    int type() const { return e_.CurrentType(); }

    Engine& e_;
    FractionEditor editor_;
    WindowView view_;
    TextBoxInput textBoxes_;
    FractionInput fractionBoxes_;
    AnswerInput* input_ = &textBoxes_;
    // What "Kontrol" or "Facit" drew last on the screen on display, and what
    // stands beside each task: its mark and its key.
    std::vector<Str> announced_;
    std::array<Str, kMaxTasks> markSaid_, keySaid_;
    SpokenView spoken_;
    std::function<std::int64_t()> clock_;
    std::int64_t testEndedAt_ = 0;
    // What the test selection may change, as it was before it opened.
    struct BeforeSelection {
        int pos = 1;
        int typeCount = 0;
        Arr<int, kTypeCount> sequence;
        ExerciseMode mode;
    } beforeSelection_;
};

}  // namespace ruko
