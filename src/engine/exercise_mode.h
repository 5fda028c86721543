#pragma once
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
    // "Kontrol" marks stand beside the answers.
    bool MarksShown() const { return marksShown_; }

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
        marksShown_ = false;
    }
    // A test screen starts, the first one or one not shown before.
    void StartTest() {
        testMode_ = true;
        testEnded_ = false;
        editingAllowed_ = true;
        marksShown_ = false;
    }
    // "Slut testen": the answers are final.
    void EndTest() {
        editingAllowed_ = false;
        testEnded_ = true;
    }
    // Task sheets are made outside any test: every type generates anew.
    void LeaveTestForSheets() { testMode_ = false; }
    void ToggleMarks() { marksShown_ = !marksShown_; }
    void MarksDrawn() { marksShown_ = true; }
    void MarksErased() { marksShown_ = false; }

private:
    bool testChosen_ = false;
    bool testMode_ = false;
    bool testEnded_ = false;
    bool editingAllowed_ = false;
    bool marksShown_ = false;
};

}  // namespace ruko
