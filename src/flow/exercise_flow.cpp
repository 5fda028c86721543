#include "flow/exercise_flow.h"

#include <chrono>

#include "engine/task_type.h"
#include "flow/answers.h"
#include "flow/test_mode.h"
#include "fractions/fraction_tasks.h"
#include "output/printout.h"
#include "output/screen_output.h"

namespace ruko {

namespace {
constexpr char kEnter = 13;
}  // namespace

// ---- the main window's commands ------------------------------------------------

void ExerciseFlow::ChooseTraining(int k) {
    e_.CurrentPos = k;
    e_.Mode.ChooseTraining();
    StartTraining();
}

void ExerciseFlow::BeginTestSelection() {
    beforeSelection_ = {e_.CurrentPos, e_.TypeCount, e_.TypeSequence, e_.Mode};
    e_.Mode.BeginTestSelection();
    e_.CurrentPos = 1;
}

void ExerciseFlow::StartChosenTest() {
    if (e_.TypeCount <= 0) {
        // Cancelled: the screen on display, its toolbar and an ended test's
        // results stay exactly as they were.
        e_.CurrentPos = beforeSelection_.pos;
        e_.TypeCount = beforeSelection_.typeCount;
        e_.TypeSequence = beforeSelection_.sequence;
        e_.Mode = beforeSelection_.mode;
        return;
    }
    StartTestScreen(true);
    view_.menuTest = false;
}

void ExerciseFlow::Close() {
    HideAnswerBoxes();
    CloseReminder();
    view_.shown = false;
}

// ---- window looks --------------------------------------------------------------

void ExerciseFlow::HideAnswerBoxes() {
    for (AnswerBoxView& b : view_.answerBoxes) {
        b.visible = false;
        b.text = Str();
    }
    editor_.HideBoxes();
}

void ExerciseFlow::CloseReminder() { editor_.CloseReminder(); }

void ExerciseFlow::SetupTrainingUi() {
    HideAnswerBoxes();
    view_.shown = true;
    e_.ResetArchive();
    view_.label = W("Træning");
    e_.TypeCount = kTypeCount;
    for (int i = 1; i <= kTypeCount; ++i) e_.TypeSequence[i] = i;
    ToolbarView& b = view_.buttons;
    for (ButtonView* test : {&b.endTest, &b.results, &b.previousTestType, &b.nextTestType}) test->visible = false;
    for (ButtonView* training : {&b.check, &b.key, &b.newScreen, &b.nextType, &b.previousType}) *training = {true, true};
    view_.testBevel = false;
    view_.trainingBevel = true;
    e_.Mode.StartTraining();
    editor_.FirstTask();
    for (int t = 1; t <= kMaxTasks; ++t) e_.AnswerSlots[t].Finished = 0;
    view_.buttons.print = {true, true};
    view_.printHint = "Udskrift af opgaverne i denne opgavetype";
    view_.menuPrint = true;
    view_.buttons.heading = {true, true};
    view_.buttons.copy = {true, true};
}

void ExerciseFlow::SetupTestUi() {
    HideAnswerBoxes();
    view_.shown = true;
    view_.label = "Test";
    ToolbarView& b = view_.buttons;
    for (ButtonView* test : {&b.endTest, &b.results, &b.previousTestType, &b.nextTestType}) test->visible = true;
    for (ButtonView* training : {&b.check, &b.key, &b.newScreen, &b.nextType, &b.previousType}) training->visible = false;
    view_.testBevel = true;
    view_.trainingBevel = false;
    editor_.FirstTask();
    view_.buttons.print = {true, false};
    view_.printHint = "Udskrift af de stillede opgaver i testen";
    view_.menuPrint = false;
    view_.buttons.heading = {true, true};
    view_.buttons.copy = {true, true};
}

void ExerciseFlow::UpdateTrainingNavButtons() {
    view_.buttons.nextType.enabled = e_.CurrentPos < e_.TypeCount;
    view_.buttons.previousType.enabled = e_.CurrentPos > 1;
}

void ExerciseFlow::UpdateTestNavButtons() {
    view_.buttons.previousTestType.enabled = e_.CurrentPos > 1;
    view_.buttons.nextTestType.enabled = e_.CurrentPos < e_.TypeCount;
}

void ExerciseFlow::ChooseInput() {
    if (e_.FractionMode()) input_ = &fractionBoxes_;
    else input_ = &textBoxes_;
}

// The screen is left: what the input holds half typed becomes the answer
// before the screen is saved.
void ExerciseFlow::LeaveScreen() {
    input_->Leave();
    CloseReminder();
}

// A new screen of the position, with its input opened on it.
void ExerciseFlow::ScreenBranch() {
    announced_.clear();
    ChooseInput();
    input_->Open();
}

// Back at a position shown before in this test: its archived screen with the
// pupil's answers, nothing generated anew.
void ExerciseFlow::ReturnToScreen(bool fillBoxes) {
    announced_.clear();
    e_.TaskSetups = e_.TypeArchives[type()].Numbers;
    e_.SetUpReturnScreen();
    HideAnswerBoxes();
    // Over the set-up's placement: the answers come back as they were left.
    e_.AnswerSlots = e_.TypeArchives[type()].Answers;
    ChooseInput();
    input_->Reopen(fillBoxes);
}

// ---- the flow ------------------------------------------------------------------

void ExerciseFlow::StartTraining() {
    e_.RenderForScreen();
    view_.menuPrintTasks = false;
    SetupTrainingUi();
    editor_.ForgetClicks();
    UpdateTrainingNavButtons();
    CloseReminder();
    view_.menuTest = true;
    e_.SetUpScreen();
    ScreenBranch();
}

void ExerciseFlow::StartTestScreen(bool resetArchive) {
    e_.RenderForScreen();
    view_.menuPrintTasks = false;
    e_.Mode.StartTest();
    SetupTestUi();
    if (resetArchive) e_.ResetArchive();
    view_.buttons.endTest.enabled = true;
    view_.buttons.results.enabled = false;
    editor_.ForgetClicks();
    UpdateTestNavButtons();
    e_.SetUpScreen();
    ScreenBranch();
}

// What is stored is what a printout of the screen shows: the input's answers.
void ExerciseFlow::SaveScreen() {
    e_.AnswerSlots = input_->ShownAnswers();
    e_.SaveToArchive(type());
}

void ExerciseFlow::NextPosition() {
    LeaveScreen();
    if (e_.Mode.TestMode()) {
        SaveScreen();
        e_.TypeArchives[type()].Fresh = 0;
        ScoreScreen(e_);
    }
    e_.CurrentPos = e_.CurrentPos + 1;
    if (e_.TypeArchives[type()].Fresh == 1) {
        for (int t = 1; t <= kMaxTasks; ++t) {
            TAnswerSlot& a = e_.AnswerSlots[t];
            a.EnteredKind = AnswerForm::Whole;
            for (int p = 1; p <= kMaxParts; ++p) {
                a.Parts[p].EnteredText = Str();
                a.Parts[p].CorrectText = Str();
            }
        }
        if (e_.Mode.TestMode() && !e_.Mode.TestEnded()) StartTestScreen(false);
    } else {
        ReturnToScreen(true);
    }
    if (e_.Mode.TestMode()) UpdateTestNavButtons();
    editor_.FirstTask();
}

void ExerciseFlow::PreviousPosition() {
    LeaveScreen();
    if (!e_.Mode.TestMode()) {
        e_.CurrentPos = e_.CurrentPos - 1;
        return;
    }
    SaveScreen();
    e_.TypeArchives[type()].Fresh = 0;
    ScoreScreen(e_);
    e_.CurrentPos = e_.CurrentPos - 1;
    ReturnToScreen(false);  // the caller puts the answers back in the boxes
}

void ExerciseFlow::EndTest() {
    LeaveScreen();
    for (AnswerBoxView& b : view_.answerBoxes) b.enabled = false;
    editor_.SetBoxesEnabled(false);
    SaveScreen();
    // The screen on display counts as shown, as one left does: the printout
    // of the ended test takes it from its archive.
    e_.TypeArchives[type()].Fresh = 0;
    ScoreScreen(e_);
    e_.Mode.EndTest();
    testEndedAt_ = clock_ ? clock_()
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    view_.buttons.print.enabled = true;
    view_.buttons.endTest.enabled = false;
    view_.buttons.results.enabled = true;
    view_.buttons.previousTestType.enabled = false;
    view_.buttons.nextTestType.enabled = false;
    view_.menuTest = true;
    view_.menuPrint = true;
    editor_.SetButtons(false, false);
}

// ---- the toolbar ---------------------------------------------------------------

void ExerciseFlow::CheckAnswers() {
    // What is typed in the text boxes is judged; the fraction editor has
    // stored its answers already.
    SaveScreen();
    // Over marks or a key "Kontrol" blanks the column; over nothing it draws
    // the marks. Either way the flags say what the column shows, so the next
    // key typed erases whatever stands.
    const bool blanking = e_.Mode.MarksShown();
    DrawMarks(e_, MarkX());
    if (blanking) e_.Mode.MarksErased();
    else e_.Mode.MarksDrawn();
    // A second press blanks the marks: then there is nothing to say.
    announced_ = e_.Mode.MarksStand() ? SpokenMarks(e_) : std::vector<Str>{};
    keySaid_ = {};
    for (int t = 1; t <= kMaxTasks; ++t)
        markSaid_[t - 1] = e_.Mode.MarksStand() && t <= e_.TasksPerScreen(type()) ? SpokenMarkOf(e_, t) : Str();
}

void ExerciseFlow::ShowKey() {
    SaveScreen();
    // Marks still stand beside the key only if nothing erased them since.
    if (!e_.Mode.MarksStand()) markSaid_ = {};
    DrawAnswerKey(e_, KeyX());
    announced_ = SpokenKey(e_);
    for (int t = 1; t <= kMaxTasks; ++t) keySaid_[t - 1] = t <= e_.TasksPerScreen(type()) ? SpokenKeyOf(e_, t) : Str();
}

void ExerciseFlow::NewScreen() { StartTraining(); }

void ExerciseFlow::NextTrainingType() {
    NextPosition();
    StartTraining();
}

void ExerciseFlow::PreviousTrainingType() {
    PreviousPosition();
    UpdateTrainingNavButtons();
    StartTraining();
}

void ExerciseFlow::PreviousTestType() {
    PreviousPosition();
    UpdateTestNavButtons();
    if (e_.TypeArchives[type()].Fresh == 0) input_->ShowStoredAnswers();
}

void ExerciseFlow::NextTestType() { NextPosition(); }

// ---- printouts and copies -----------------------------------------------------

StrList ExerciseFlow::ScreenPrintout() const {
    // Printing is open in a test only once it has ended: then all of it goes out.
    const OutputScope scope = e_.Mode.TestMode() ? OutputScope::WholeTest : OutputScope::ScreenOnDisplay;
    return PrintoutLines(e_.HeadingText, e_.Mode.TestMode(), BuildOutputList(e_, scope, input_->ShownAnswers()));
}

std::vector<Str> ExerciseFlow::ScreenCopyLines() const {
    // Only the screen on display, even in a test.
    return BuildOutputList(e_, OutputScope::ScreenOnDisplay, input_->ShownAnswers()).items();
}

StrList ExerciseFlow::ResultPrintout() const {
    StrList lines;
    lines.add("Zedozover ");
    lines.add(" ");
    for (const Str& l : BuildResultList(e_)) lines.add(l);
    return PrintoutLines(e_.HeadingText, e_.Mode.TestMode(), lines);
}

std::vector<Str> ExerciseFlow::ResultCopyLines(const Str& caption) const {
    std::vector<Str> lines{caption, Str(" ")};
    for (const Str& l : BuildResultList(e_)) lines.push_back(l);
    return lines;
}

// ---- answer boxes and the picture ----------------------------------------------

char ExerciseFlow::AnswerKey(int task, char key) {
    // A disabled box (the test has ended) takes nothing, Enter included.
    if (!box(task).enabled) return 0;
    if (key == kEnter) {
        const Str& text = box(task).text;
        if (!EnterStores(text)) return 0;
        StoreAnswer(e_, task, text);
        if (e_.TasksPerScreen(type()) > task) view_.FocusAnswerBox(task + 1);
        return 0;
    }
    return FilterAnswerKey(e_.TypeCase(type()), task, key);
}

void ExerciseFlow::AnswerTextChanged(int task, const Str& text) {
    AnswerBoxView& b = box(task);
    if (b.text == text) return;  // the view's own text, shown by the window
    // Once the test has ended no answer may change, however text reaches a
    // box: SaveScreen would store it when the screen is left.
    if (!b.enabled) return;
    b.text = text;
    ClearMarks(e_, ClearX());
}

void ExerciseFlow::AnswerBoxClicked(int) { ClearMarks(e_, ClearX()); }

void ExerciseFlow::PictureMouseUp(int x, int y) {
    input_->PictureClick(x, y);
}

// ---- what a screen reader says ---------------------------------------------------

const SpokenView& ExerciseFlow::Spoken() {
    const bool selecting = e_.Mode.TestChosen() && !e_.Mode.TestMode();
    if (!view_.shown) {
        spoken_ = SpokenView{};
    }
    if (!view_.shown || selecting) return spoken_;
    SpokenView s;
    const int y = type();
    s.pictureName = Str("Type ") + IntStr(y) + ": " + e_.TypeLayouts[y].Name;
    s.pictureLines = SpokenLines(e_.HeadingText, ScreenCopyLines());
    // Task t's mark and key, while they stand.
    auto standing = [this](int t) {
        const Str mark = e_.Mode.MarksStand() ? markSaid_[static_cast<std::size_t>(t - 1)] : Str();
        const Str key = e_.Mode.KeyStands() ? keySaid_[static_cast<std::size_t>(t - 1)] : Str();
        if (mark.empty() || key.empty()) return mark.empty() ? key : mark;
        return mark + ", " + key;
    };
    for (int t = 1; t <= kMaxTasks; ++t) {
        if (!box(t).visible) continue;
        const auto i = static_cast<std::size_t>(t - 1);
        s.answerBoxNames[i] = AnswerBoxName(e_, t);
        const Str said = standing(t);
        s.answerBoxDescriptions[i] = said.empty() ? s.pictureName : said;
    }
    for (int k = 1; k <= 3; ++k) s.fractionBoxNames[static_cast<std::size_t>(k - 1)] = FractionBoxName(k);
    s.fractionTask = input_->SpokenTask(s.pictureName, standing);
    if (e_.Mode.MarksShown()) s.announcement = announced_;
    spoken_ = std::move(s);
    return spoken_;
}

int ExerciseFlow::MarkX() const { return view_.answerBoxes[0].left + view_.answerBoxes[0].width + 5; }
int ExerciseFlow::KeyX() const { return view_.answerBoxes[0].left + view_.answerBoxes[0].width + 91; }
int ExerciseFlow::ClearX() const { return view_.answerBoxes[0].left + view_.answerBoxes[0].width + 1; }

}  // namespace ruko
