#include "fractions/fraction_editor.h"

#include <charconv>
#include <optional>
#include <string>

#include "fractions/fraction_tasks.h"

namespace ruko {

namespace {

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;

// What each box takes: two characters for a whole number, three for a
// numerator or denominator.
constexpr int kWholeBoxLength = 2;
constexpr int kPartBoxLength = 3;

// A box text as a whole number ("12", "-3", "007"); nothing for "1.5", "3-", "-".
std::optional<int> WholeNumber(const Str& text) {
    const std::string& s = text.bytes();
    std::size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos) return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data() + from, s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A box's text as a part of the stored answer: a whole number, right-aligned
// in `width` as the printouts show it; anything else (an empty box, "1.5")
// leaves the part empty, as the pupil sees no number there once the answer
// is drawn.
void ReadPart(const Str& text, TAnswerPart& p, int width) {
    if (const auto n = WholeNumber(text)) {
        p.EnteredNumber = *n;
        p.EnteredText = Fmt(*n, width, 0);
    } else {
        p.EnteredNumber = 0;
        p.EnteredText = Str();
    }
}

void ClearPart(TAnswerPart& p) {
    p.EnteredNumber = 0;
    p.EnteredText = Str();
}

// Nothing stored in any part: an answer still to be typed.
bool NothingStored(const TAnswerSlot& a) {
    return a.Parts[1].EnteredText.empty() && a.Parts[2].EnteredText.empty() && a.Parts[3].EnteredText.empty();
}

// A stored part as the pupil typed it, without the printouts' alignment, so
// that it fits its box again.
Str Unaligned(const Str& stored) {
    const std::string& s = stored.bytes();
    const std::size_t from = s.find_first_not_of(' ');
    return from == std::string::npos ? Str() : Str(s.substr(from));
}

}  // namespace

bool FractionBoxTakes(char k) { return k == kBackspace || k == ',' || k == '-' || k == '.' || (k >= '0' && k <= '9'); }

bool FractionEditor::holdsText(int k) const { return !isBlank(box(k).text); }

bool FractionEditor::AnyBoxShown() const {
    for (const EditorBox& b : view_.boxes)
        if (b.visible) return true;
    return false;
}

bool FractionEditor::TaskPickAllowed() const { return !AnyBoxShown(); }

int FractionEditor::DraftTask() const { return AnyBoxShown() ? task_ : 0; }

bool FractionEditor::NothingTyped() const {
    for (int k = 1; k <= 3; ++k)
        if (box(k).visible && holdsText(k)) return false;
    return true;
}

AnswerPartPlace FractionEditor::Place(int part) const {
    return PlaceOfAnswerPart(e_, task_, draftKind_, part);
}

// The column of marks and the answer key beside the tasks. Once it is erased
// no marks are shown, so the next "Kontrol" draws them again.
void FractionEditor::EraseMarkColumn() {
    EraseFractionMarkColumn(e_);
    e_.Mode.MarksErased();
}

void FractionEditor::KeepSlotInArchive() {
    e_.TypeArchives[e_.CurrentType()].Answers[task_] = slot();
}

// ---- boxes -------------------------------------------------------------------

void FractionEditor::OpenWholeBox(bool clear) {
    // The mark and key column goes: it would speak of the answer being changed.
    EraseMarkColumn();
    const AnswerPartPlace p = Place(1);
    box(1) = EditorBox{true,          true,  e_.ColX(p.column + 2), e_.RowY(p.line), p.width, p.height, 36,
                       false,         kWholeBoxLength, Str()};
    if (clear) {
        box(2).text = Str();
        box(3).text = Str();
    }
    view_.focus = 1;
    ++view_.focusSerial;
}

void FractionEditor::OpenNumeratorBox(int part) {
    const AnswerPartPlace p = Place(part);
    box(2) = EditorBox{true, true, e_.ColX(p.column), e_.RowY(p.line), p.width, p.height - 3, 16, true, kPartBoxLength,
                       Str()};
    view_.focus = 2;
    ++view_.focusSerial;
}

void FractionEditor::OpenDenominatorBox(int part) {
    const AnswerPartPlace p = Place(part);
    box(3) = EditorBox{true, true, e_.ColX(p.column), e_.RowY(p.line) + 3, p.width, p.height, 16, true, kPartBoxLength,
                       Str()};
    view_.focus = 3;
    ++view_.focusSerial;
}

// Refills a box with a part's stored number at the part's place; whether the
// box is shown, enabled and focused stays as it was.
void FractionEditor::Fill(int boxNo, int part, int columnOffset, int pointSize, bool bold) {
    const AnswerPartPlace p = Place(part);
    EditorBox& b = box(boxNo);
    b.left = e_.ColX(p.column + columnOffset);
    b.top = e_.RowY(p.line);
    b.width = p.width;
    b.height = p.height;
    b.pointSize = pointSize;
    b.bold = bold;
    b.maxLength = boxNo == 1 ? kWholeBoxLength : kPartBoxLength;
    b.text = Unaligned(slot().Parts[part].EnteredText);
}

void FractionEditor::FillWholeBox(int part) { Fill(1, part, 2, 36, false); }
void FractionEditor::FillNumeratorBox(int part) { Fill(2, part, 0, 16, true); }
void FractionEditor::FillDenominatorBox(int part) { Fill(3, part, 0, 16, true); }

void FractionEditor::HideBoxes() {
    for (EditorBox& b : view_.boxes) {
        b.visible = false;
        b.text = Str();
    }
}

void FractionEditor::SetBoxesEnabled(bool on) {
    for (EditorBox& b : view_.boxes) b.enabled = on;
}

void FractionEditor::SetButtons(bool button11, bool button12) {
    view_.button11Enabled = button11;
    view_.button12Enabled = button12;
}

// ---- the draft and the stored answer ---------------------------------------------

void FractionEditor::CommitDraft() {
    TAnswerSlot& a = slot();
    a.Finished = 1;
    // The kind follows what the boxes hold, hidden ones included: texts left
    // in the fraction boxes after Esc make a later answer that fraction.
    AnswerForm kind = draftKind_;
    if (kind == AnswerForm::Mixed) {
        if (box(1).text.empty()) kind = AnswerForm::Fraction;
        else if (!holdsText(2) && !holdsText(3)) kind = AnswerForm::Whole;
    } else if (holdsText(2) && holdsText(3)) {
        kind = AnswerForm::Fraction;
    }
    if (kind == AnswerForm::None) kind = AnswerForm::Whole;
    SetAnswerKind(e_, task_, kind);
    Arr<TAnswerPart, kMaxParts>& p = a.Parts;
    switch (kind) {
        case AnswerForm::None:
        case AnswerForm::Whole:
            ReadPart(box(1).text, p[1], 3);
            ClearPart(p[2]);
            ClearPart(p[3]);
            break;
        case AnswerForm::Fraction:
            ReadPart(box(2).text, p[1], 2);
            ReadPart(box(3).text, p[2], 2);
            ClearPart(p[3]);
            break;
        case AnswerForm::Mixed:
            ReadPart(box(1).text, p[1], 3);
            ReadPart(box(2).text, p[2], 2);
            ReadPart(box(3).text, p[3], 2);
            break;
    }
    // Nothing readable typed ("," or "-" alone) is an empty answer, which is
    // a whole number still to be typed, with no bar drawn for it.
    if (NothingStored(a)) SetAnswerKind(e_, task_, AnswerForm::Whole);
    EraseMarkColumn();
    EraseAnswerArea(e_, task_);
    DrawEnteredAnswer(e_, task_);
    KeepSlotInArchive();
}

void FractionEditor::DropDraft() {
    HideBoxes();
    CloseReminder();
    EraseAnswerArea(e_, task_);
    DrawEnteredAnswer(e_, task_);
}

void FractionEditor::LeaveScreen() {
    if (AnyBoxShown() && !NothingTyped()) CommitDraft();
    HideBoxes();
    CloseReminder();
}

// ---- operations --------------------------------------------------------------

void FractionEditor::StartScreen() {
    task_ = 1;
    mouseUsed_ = false;
    SetAnswerKind(e_, task_, AnswerForm::Whole);
    draftKind_ = AnswerForm::Whole;
    HideBoxes();
    for (EditorBox& b : view_.boxes) b.enabled = true;
    view_.button11Enabled = true;
    view_.button12Enabled = false;
    CloseReminder();
    OpenWholeBox(true);
}

void FractionEditor::StartFraction() {
    if (box(1).text.empty()) {
        box(1).visible = false;
        draftKind_ = AnswerForm::Fraction;
    } else {
        draftKind_ = AnswerForm::Mixed;
    }
    // The numerator's part: 1 in a fraction, 2 after a mixed number's whole.
    const int numerator = draftKind_ == AnswerForm::Fraction ? 1 : 2;
    OpenNumeratorBox(numerator);
    OpenDenominatorBox(numerator + 1);
    view_.button11Enabled = false;
    view_.focus = 2;
    ++view_.focusSerial;
}

void FractionEditor::EscapeFraction() {
    box(2).visible = false;
    box(3).visible = false;
    draftKind_ = AnswerForm::None;
    if (box(1).visible) {
        draftKind_ = AnswerForm::Whole;
        view_.focus = 1;
        ++view_.focusSerial;
    } else {
        // No box is left: the task shows its stored answer again, and "start
        // over" is at hand, or the task could only be answered as a fraction.
        DropDraft();
        view_.button12Enabled = true;
    }
    view_.button11Enabled = true;
}

void FractionEditor::FinishAnswer() {
    CloseReminder();
    if (NothingTyped()) {
        // Nothing to store: the stored answer stays, as it is drawn again.
        DropDraft();
        return;
    }
    CommitDraft();
    HideBoxes();
    view_.button11Enabled = false;
    view_.button12Enabled = false;
    if (!mouseUsed_ && task_ == 1 && e_.TasksPerScreen(e_.CurrentType()) > 1) {
        task_ = 2;
        if (NothingStored(slot())) SetAnswerKind(e_, task_, AnswerForm::Whole);
        draftKind_ = AnswerForm::Whole;
        CloseReminder();
        view_.button11Enabled = true;
        OpenWholeBox(true);
    }
}

void FractionEditor::ClickAnswerBox(int x, int y) {
    if (TaskPickAllowed()) {
        int hit = 0;
        // Only the rows of tasks on this screen: a click below the last task
        // must not open a box for a task that is not there.
        for (int i = 1; i <= e_.TasksPerScreen(e_.CurrentType()) && hit == 0; ++i)
            if (94 < x && x < 579 && 96 * i + 29 < y && y < 96 * i + 97) hit = i;
        if (hit == 0) return;
        task_ = hit;
    }
    TAnswerSlot& a = slot();
    // An empty answer is a whole number to be typed; it has nothing to lose.
    if (a.EnteredKind != AnswerForm::Whole && NothingStored(a)) {
        SetAnswerKind(e_, task_, AnswerForm::Whole);
        EraseAnswerArea(e_, task_);
    }
    const AnswerForm kind = a.EnteredKind;
    draftKind_ = kind;
    int hitPart = 0;
    for (int k = 1; k <= PartCount(kind) && hitPart == 0; ++k) {
        const AnswerPartPlace p = Place(k);
        const int px = e_.ColX(p.column), py = e_.RowY(p.line);
        if (px < x && x < px + p.width && py < y && y < py + p.height) hitPart = k;
    }
    const bool whole = kind == AnswerForm::Whole, fraction = kind == AnswerForm::Fraction,
               mixed = kind == AnswerForm::Mixed;
    if (hitPart != 0) {
        if (fraction && hitPart == 1) FillDenominatorBox(2);
        if (fraction && hitPart == 2) FillNumeratorBox(1);
        if (mixed && hitPart == 1) { FillNumeratorBox(2); FillDenominatorBox(3); }
        if (mixed && hitPart == 2) { FillWholeBox(1); FillDenominatorBox(3); }
        if (mixed && hitPart == 3) { FillWholeBox(1); FillNumeratorBox(2); }
        if (!a.Parts[1].EnteredText.empty()) ShowReminder();
    }
    view_.button11Enabled = true;
    view_.button12Enabled = true;
    if (hitPart == 0) return;
    if ((whole || mixed) && hitPart == 1) OpenWholeBox(false);
    else if ((fraction && hitPart == 1) || (mixed && hitPart == 2)) OpenNumeratorBox(hitPart);
    else OpenDenominatorBox(hitPart);
}

void FractionEditor::MouseUp(int x, int y) {
    mouseUsed_ = true;
    if (!e_.Mode.EditingAllowed()) return;
    if (AnyBoxShown()) {
        // A box is open. With something typed in it a click elsewhere is
        // ignored, so that nothing typed is lost; an empty draft is dropped
        // and the click chooses as if no box had been open.
        if (!NothingTyped()) return;
        DropDraft();
    }
    ClickAnswerBox(x, y);
}

void FractionEditor::StartOver() {
    ShowReminder();  // the answer as it was, to be typed anew
    draftKind_ = AnswerForm::Whole;
    EraseAnswerArea(e_, task_);
    OpenWholeBox(true);
    box(2).visible = false;
    box(3).visible = false;
    view_.button11Enabled = true;
}

void FractionEditor::StartFractionIfAllowed() {
    if (e_.Mode.TestChosen() && !e_.Mode.TestMode()) return;  // a chosen test that no longer runs
    StartFraction();
}

void FractionEditor::StartOverIfAllowed() {
    if (e_.Mode.TestChosen() && !e_.Mode.TestMode()) return;
    StartOver();
}

void FractionEditor::ShowReminder() {
    const TAnswerSlot& a = slot();
    const Str& p1 = a.Parts[1].EnteredText;
    const Str& p2 = a.Parts[2].EnteredText;
    const Str& p3 = a.Parts[3].EnteredText;
    if (p1.empty() && (p2.empty() || p3.empty())) return;
    ReminderView& r = view_.reminder;
    r.labelShown = {};
    switch (a.EnteredKind) {
        case AnswerForm::Whole:
            r.labelText[0] = p1;
            r.labelShown[0] = true;
            break;
        case AnswerForm::Fraction:
            r.labelText[1] = p1;
            r.labelText[2] = p2;
            r.labelShown[1] = r.labelShown[2] = r.labelShown[3] = true;
            break;
        case AnswerForm::Mixed:
            r.labelText[0] = p1;
            r.labelText[1] = p2;
            r.labelText[2] = p3;
            r.labelShown = {true, true, true, true};
            break;
        case AnswerForm::None: break;
    }
    r.shown = true;
}

void FractionEditor::CloseReminder() { view_.reminder.shown = false; }

bool FractionEditor::KeyPress(int boxNo, char key) {
    switch (boxNo) {
        case 1:
            if (key == 'b' || key == 'B') StartFraction();
            else if (key == kEnter) FinishAnswer();
            else view_.button11Enabled = true;
            break;
        case 2:
            if (key == kEsc) {
                EscapeFraction();
                return false;
            }
            if (key == kEnter && holdsText(2) && holdsText(3)) {
                FinishAnswer();
                break;
            }
            if (key == kEnter && holdsText(2)) {
                view_.focus = 3;
                ++view_.focusSerial;
            }
            view_.button11Enabled = false;
            break;
        case 3:
            if (key == kEsc && box(1).visible) {
                EscapeFraction();
                return false;
            }
            if (key == kEnter && holdsText(3)) FinishAnswer();
            else view_.button11Enabled = false;
            break;
        default: break;
    }
    return FractionBoxTakes(key);
}

void FractionEditor::TextChanged(int boxNo, const Str& text) {
    if (boxNo < 1 || boxNo > 3) return;
    box(boxNo).text = text;
}

}  // namespace ruko
