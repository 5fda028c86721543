#include "flow/exercise_flow.h"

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

void ExerciseFlow::ShowFractionButtons(bool on) {
    view_.bevel3 = on;
    button(11).visible = on;
    button(12).visible = on;
}

void ExerciseFlow::SetupTrainingUi() {
    HideAnswerBoxes();
    view_.shown = true;
    e_.ResetArchive();
    view_.label = W("Træning");
    e_.TypeCount = kTypeCount;
    for (int i = 1; i <= kTypeCount; ++i) e_.TypeSequence[i] = i;
    for (int k : {7, 8, 9, 10}) button(k).visible = false;
    for (int k : {3, 4, 5, 6, 14}) button(k) = {true, true};
    view_.bevel2 = false;
    view_.bevel4 = true;
    e_.Mode.StartTraining();
    e_.CurrentTask = 1;
    for (int t = 1; t <= kMaxTasks; ++t) e_.AnswerSlots[t].Finished = 0;
    button(1) = {true, true};
    view_.hint1 = "Udskrift af opgaverne i denne opgavetype";
    view_.menuPrint = true;
    button(2) = {true, true};
    button(13) = {true, true};
}

void ExerciseFlow::SetupTestUi() {
    HideAnswerBoxes();
    view_.shown = true;
    view_.label = "Test";
    for (int k : {7, 8, 9, 10}) button(k).visible = true;
    for (int k : {3, 4, 5, 6, 14}) button(k).visible = false;
    view_.bevel2 = true;
    view_.bevel4 = false;
    e_.CurrentTask = 1;
    button(1) = {true, false};
    view_.hint1 = "Udskrift af de stillede opgaver i testen";
    view_.menuPrint = false;
    button(2) = {true, true};
    button(13) = {true, true};
}

void ExerciseFlow::UpdateTrainingNavButtons() {
    button(6).enabled = e_.CurrentPos < e_.TypeCount;
    button(14).enabled = e_.CurrentPos > 1;
}

void ExerciseFlow::UpdateTestNavButtons() {
    button(9).enabled = e_.CurrentPos > 1;
    button(10).enabled = e_.CurrentPos < e_.TypeCount;
}

void ExerciseFlow::FocusAnswerBox(int task) {
    view_.focusBox = task;
    ++view_.focusSerial;
}

void ExerciseFlow::PlaceAnswerBoxes() {
    const int ty = type();
    const TaskType& tt = e_.TypeCase(ty);
    // From the last task down, so that task 1's box ends up with the focus.
    for (int t = TasksPerScreen(ty); t >= 1; --t) {
        const TAnswerPart& part = e_.AnswerSlots[t].Parts[1];
        AnswerBoxView& b = box(t);
        b.left = e_.ColX(part.Column);
        b.top = Engine::TextRowY(part.Line);
        b.width = tt.answerBoxWidth(t);
        b.text = Str();
        b.maxLength = t == 1 ? e_.AnswerSlots[1].Width : 0;
        b.enabled = true;
        b.visible = true;
        FocusAnswerBox(t);
    }
}

void ExerciseFlow::FillAnswerBoxes() {
    for (int t = 1; t <= TasksPerScreen(type()); ++t) {
        AnswerBoxView& b = box(t);
        b.text = e_.AnswerSlots[t].Parts[1].EnteredText;
        // A box never cuts what it is given: the answer was typed into this
        // box, but should it ever be longer, the limit gives way, not the answer.
        const int length = static_cast<int>(b.text.size());
        if (b.maxLength > 0 && b.maxLength < length) b.maxLength = length;
    }
}

// The screen is left: what the fraction boxes hold becomes the answer before
// the screen is saved, as typed text in a text box does.
void ExerciseFlow::LeaveScreen() {
    if (e_.FractionMode()) editor_.LeaveScreen();
    CloseReminder();
}

// The screen of the position: a fraction screen with its editor, or a text
// screen with its answer boxes.
void ExerciseFlow::ScreenBranch() {
    announced_.clear();
    if (e_.FractionMode()) {
        ShowFractionButtons(true);
        e_.RenderScreen();  // the fraction types make the whole screen here
        for (AnswerBoxView& b : view_.answerBoxes) b = AnswerBoxView{};
        editor_.StartScreen();
    } else {
        ShowFractionButtons(false);
        editor_.SetBoxesEnabled(false);
        e_.RenderScreen();
        PlaceAnswerBoxes();
    }
}

// Back at a position shown before in this test: its archived screen with the
// pupil's answers, nothing generated anew.
void ExerciseFlow::ReturnToScreen(bool fillBoxes) {
    announced_.clear();
    e_.TaskSetups = e_.TypeArchives[type()].Numbers;
    e_.SetUpReturnScreen();
    HideAnswerBoxes();
    if (e_.FractionMode()) {
        ShowFractionButtons(true);
        e_.AnswerSlots = e_.TypeArchives[type()].Answers;
        e_.RenderScreen();
        RedrawEnteredFractionAnswers(e_);
        // No box is open: the pupil clicks the part to change.
        editor_.SetBoxesEnabled(true);
        editor_.SetButtons(false, false);
    } else {
        ShowFractionButtons(false);
        e_.RenderScreen();
        PlaceAnswerBoxes();
        if (fillBoxes) FillAnswerBoxes();
    }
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
    button(7).enabled = true;
    button(8).enabled = false;
    editor_.ForgetClicks();
    UpdateTestNavButtons();
    e_.SetUpScreen();
    ScreenBranch();
}

void ExerciseFlow::SaveScreen() {
    std::array<Str, 4> texts;
    for (int t = 1; t <= 4; ++t) texts[static_cast<std::size_t>(t - 1)] = box(t).text;
    ruko::SaveScreen(e_, texts);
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
    e_.CurrentTask = 1;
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
    button(1).enabled = true;
    button(7).enabled = false;
    button(8).enabled = true;
    button(9).enabled = false;
    button(10).enabled = false;
    view_.menuTest = true;
    view_.menuPrint = true;
    editor_.SetButtons(false, false);
}

// ---- the toolbar ---------------------------------------------------------------

void ExerciseFlow::CheckAnswers() {
    // What is typed in the text boxes is judged; the fraction editor has
    // stored its answers already.
    if (!e_.FractionMode()) SaveScreen();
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
        markSaid_[t - 1] = e_.Mode.MarksStand() && t <= TasksPerScreen(type()) ? SpokenMarkOf(e_, t) : Str();
}

void ExerciseFlow::ShowKey() {
    if (!e_.FractionMode()) SaveScreen();
    // Marks still stand beside the key only if nothing erased them since.
    if (!e_.Mode.MarksStand()) markSaid_ = {};
    DrawAnswerKey(e_, KeyX());
    announced_ = SpokenKey(e_);
    for (int t = 1; t <= kMaxTasks; ++t) keySaid_[t - 1] = t <= TasksPerScreen(type()) ? SpokenKeyOf(e_, t) : Str();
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
    if (!e_.FractionMode() && e_.TypeArchives[type()].Fresh == 0) FillAnswerBoxes();
}

void ExerciseFlow::NextTestType() { NextPosition(); }

// ---- printouts and copies -----------------------------------------------------

AnswerSlotArray ExerciseFlow::ShownAnswers() const {
    AnswerSlotArray answers = e_.AnswerSlots;
    std::array<Str, 4> texts;
    for (int t = 1; t <= 4; ++t) texts[static_cast<std::size_t>(t - 1)] = view_.answerBoxes[static_cast<std::size_t>(t - 1)].text;
    e_.TypeCase(type()).storeBoxTexts(answers, type(), texts);
    return answers;
}

StrList ExerciseFlow::ScreenPrintout() const {
    // Printing is open in a test only once it has ended: then all of it goes out.
    const OutputScope scope = e_.Mode.TestMode() ? OutputScope::WholeTest : OutputScope::ScreenOnDisplay;
    return PrintoutLines(e_.HeadingText, e_.Mode.TestMode(), ScreenOutput(e_, scope, ShownAnswers()));
}

std::vector<Str> ExerciseFlow::ScreenCopyLines() const {
    // Only the screen on display, even in a test.
    return ScreenOutput(e_, OutputScope::ScreenOnDisplay, ShownAnswers()).items();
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
        if (TasksPerScreen(type()) > task) FocusAnswerBox(task + 1);
        return 0;
    }
    return FilterAnswerKey(e_.TypeCase(type()), task, key);
}

void ExerciseFlow::AnswerTextChanged(int task, const Str& text) {
    AnswerBoxView& b = box(task);
    if (b.text == text) return;  // the view's own text, shown by the window
    // Once the test has ended no answer may change, however text reaches a
    // box: SaveScreen would store it when the screen is printed.
    if (!b.enabled) return;
    b.text = text;
    ClearMarks(e_, ClearX());
}

void ExerciseFlow::AnswerBoxClicked(int) { ClearMarks(e_, ClearX()); }

void ExerciseFlow::PictureMouseUp(int x, int y) {
    // Only a fraction screen has parts to click; on a text screen the click
    // would lay fraction boxes over the text answers' places.
    if (!e_.FractionMode()) return;
    editor_.MouseUp(x, y);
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
    if (e_.FractionMode()) {
        const Str said = standing(e_.CurrentTask);
        s.fractionTask = s.pictureName + ". " + TaskWord(e_.CurrentTask) + (said.empty() ? Str() : Str(": ") + said);
    }
    if (e_.Mode.MarksShown()) s.announcement = announced_;
    spoken_ = std::move(s);
    return spoken_;
}

int ExerciseFlow::MarkX() const { return view_.answerBoxes[0].left + view_.answerBoxes[0].width + 5; }
int ExerciseFlow::KeyX() const { return view_.answerBoxes[0].left + view_.answerBoxes[0].width + 91; }
int ExerciseFlow::ClearX() const { return view_.answerBoxes[0].left + view_.answerBoxes[0].width + 1; }

}  // namespace ruko
