#pragma once
#if !__has_include("engine/exercise_mode.h")
#error "engine/exercise_mode.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// What the exercise is doing: training, a test being chosen, a test running
// or ended, and whether the screen on display may be edited and shows its
// marks. Everyone may ask; only the flow's named steps change it, so no
// combination arises that no step of the flow makes.

namespace ruko {

class ExerciseMode {
public:
    // A test was chosen in the selection; it stays so until training is chosen.
    bool TestChosen() const { return testChosen_; }
    // A test's screens are on display (running or ended).
    bool TestMode() const { return testMode_; }
    bool TestEnded() const { return testEnded_; }
    // The answers on display may still be changed.
    bool EditingAllowed() const { return editingAllowed_; }
    // Something stands in the column beside the answers: "Kontrol"'s marks,
    // "Facit"'s key, or both. A change of an answer takes it away.
    bool MarksShown() const { return marks_ || key_; }
    // "Kontrol"'s marks stand (the key may stand beside them).
    bool MarksStand() const { return marks_; }
    // "Facit"'s key stands.
    bool KeyStands() const { return key_; }

    // Training was chosen from the menu.
    void ChooseTraining() { testChosen_ = false; }
    // The test selection opens; what it interrupts comes back if it is cancelled.
    void BeginTestSelection() {
        testChosen_ = true;
        testMode_ = false;
    }
    // A training screen starts: it may be edited and shows no marks.
    void StartTraining() {
        testMode_ = false;
        testEnded_ = false;
        editingAllowed_ = true;
        marks_ = key_ = false;
    }
    // A test screen starts, the first one or one not shown before.
    void StartTest() {
        testMode_ = true;
        testEnded_ = false;
        editingAllowed_ = true;
        marks_ = key_ = false;
    }
    // "Slut testen": the answers are final.
    void EndTest() {
        editingAllowed_ = false;
        testEnded_ = true;
    }
    // Task sheets are made outside any test: every type generates anew.
    void LeaveTestForSheets() { testMode_ = false; }
    // The column was drawn afresh with the marks alone.
    void MarksDrawn() {
        marks_ = true;
        key_ = false;
    }
    // The key was drawn beside whatever marks stand.
    void KeyDrawn() { key_ = true; }
    void MarksErased() { marks_ = key_ = false; }

private:
    bool testChosen_ = false;
    bool testMode_ = false;
    bool testEnded_ = false;
    bool editingAllowed_ = false;
    bool marks_ = false;
    bool key_ = false;
};

}  // namespace ruko
