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

bool AllowedKey(char k) { return k == kBackspace || k == ',' || k == '-' || k == '.' || (k >= '0' && k <= '9'); }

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

// A box text as a part of the answer: a whole number becomes the part's
// number and its text, right-aligned in `width`. Any other text ("1.5", "3-")
// changes nothing, so the part keeps what it held and what is drawn, judged
// and printed stays one answer. False when nothing was read.
bool ReadPart(const Str& text, TAnswerPart& p, int width) {
    if (const auto n = WholeNumber(text)) {
        p.EnteredNumber = *n;
        p.EnteredText = Fmt(*n, width, 0);
        return true;
    }
    p.EnteredNumber = WholeNumber(p.EnteredText).value_or(0);
    return false;
}

}  // namespace

bool FractionEditor::holdsText(int k) const { return !isBlank(box(k).text); }

bool FractionEditor::NothingTyped() const {
    for (int k = 1; k <= 3; ++k)
        if (box(k).visible && holdsText(k)) return false;
    return true;
}

void FractionEditor::EraseToWhite(int x1, int y1, int x2, int y2) {
    if (Canvas* cv = e_.TargetCanvas) {
        cv->setBrushColor(kWhite);
        cv->fillRect(x1, y1, x2, y2);
    }
}

// The column of marks and the answer key beside the tasks. Once it is erased
// no marks are shown, so the next "Kontrol" draws them again.
void FractionEditor::EraseMarkColumn() {
    EraseToWhite(469, 90, 690, 290);
    e_.MarksShown = false;
}

void FractionEditor::KeepSlotInArchive() {
    e_.TypeArchives[e_.CurrentType()].Answers[e_.CurrentTask] = slot();
}

// ---- boxes -------------------------------------------------------------------

void FractionEditor::OpenWholeBox(bool clear) {
    // The mark and key column goes: it would speak of the answer being changed.
    EraseMarkColumn();
    const TAnswerPart& p = slot().Parts[1];
    EditorBox& b = box(1);
    b = EditorBox{true, true, e_.ColX(p.Column + 2), e_.RowY(p.Line), p.BoxWidth, p.BoxHeight, 36, false, Str()};
    if (clear) {
        box(2).text = Str();
        box(3).text = Str();
    }
    view_.focus = 1;
    ++view_.focusSerial;
    e_.TaskPickAllowed = false;
}

void FractionEditor::OpenNumeratorBox(int part) {
    const TAnswerPart& p = slot().Parts[part];
    box(2) = EditorBox{true, true, e_.ColX(p.Column), e_.RowY(p.Line), p.BoxWidth, p.BoxHeight - 3, 16, true, Str()};
    view_.focus = 2;
    ++view_.focusSerial;
    e_.TaskPickAllowed = false;
}

void FractionEditor::OpenDenominatorBox(int part) {
    const TAnswerPart& p = slot().Parts[part];
    box(3) = EditorBox{true, true, e_.ColX(p.Column), e_.RowY(p.Line) + 3, p.BoxWidth, p.BoxHeight, 16, true, Str()};
    view_.focus = 3;
    ++view_.focusSerial;
    e_.TaskPickAllowed = false;
}

// Refills a box with a part's stored text at the part's place; whether the
// box is shown, enabled and focused stays as it was.
void FractionEditor::Fill(int boxNo, int part, int columnOffset, int pointSize, bool bold) {
    const TAnswerPart& p = slot().Parts[part];
    EditorBox& b = box(boxNo);
    b.left = e_.ColX(p.Column + columnOffset);
    b.top = e_.RowY(p.Line);
    b.width = p.BoxWidth;
    b.height = p.BoxHeight;
    b.pointSize = pointSize;
    b.bold = bold;
    b.text = p.EnteredText;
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

// ---- storing -----------------------------------------------------------------

void FractionEditor::StoreWholePart(bool wholeAnswer) {
    TAnswerSlot& a = slot();
    const int c = e_.CurrentPart;
    TAnswerPart& p = a.Parts[c];
    if (box(1).text.empty()) {
        box(1).visible = false;
        a.EnteredKind = 2;
        p.EnteredText = Str();
        p.EnteredNumber = 0;
        return;
    }
    p.PartSize = 1;
    if (ReadPart(box(1).text, p, 3) && e_.TestMode) KeepSlotInArchive();
    if (!p.EnteredText.empty()) DrawAnswerPart(e_, c, p.EnteredText);
    if (wholeAnswer) {
        a.EnteredKind = 1;
    } else {
        e_.CurrentPart = 2;
        a.EnteredKind = 3;
    }
}

void FractionEditor::StoreFractionParts() {
    TAnswerSlot& a = slot();
    const int c = e_.CurrentPart;
    if (holdsText(2)) {
        TAnswerPart& p = a.Parts[c];
        ReadPart(box(2).text, p, 2);
        if (!p.EnteredText.empty()) {
            p.PartSize = 2;
            p.Column = a.Parts[c + 1].Column;
            DrawAnswerPart(e_, c, p.EnteredText);
            if (e_.TestMode) KeepSlotInArchive();
        }
    }
    if (holdsText(3)) {
        TAnswerPart& p = a.Parts[c + 1];
        ReadPart(box(3).text, p, 2);
        if (!p.EnteredText.empty()) {
            if (e_.TestMode) KeepSlotInArchive();
            DrawAnswerPart(e_, c + 1, p.EnteredText);
            DrawAnswerBar(e_, p.Column, p.Line, 5);
        }
    }
}

void FractionEditor::StoreEnteredAnswer() {
    e_.CurrentPart = 1;
    switch (slot().EnteredKind) {
        case 1: StoreWholePart(true); break;
        case 2: StoreFractionParts(); break;
        case 3:
            StoreWholePart(false);
            e_.CurrentPart = 2;
            StoreFractionParts();
            break;
        default: break;
    }
}

// ---- operations --------------------------------------------------------------

void FractionEditor::StartScreen() {
    e_.CurrentTask = 1;
    e_.MouseUsed = false;
    SetAnswerKind(e_, 1);
    HideBoxes();
    for (EditorBox& b : view_.boxes) b.enabled = true;
    view_.button11Enabled = true;
    view_.button12Enabled = false;
    CloseReminder();
    OpenWholeBox(true);
}

void FractionEditor::StartFraction() {
    e_.CurrentPart = 1;
    StoreWholePart(false);
    SetAnswerKind(e_, slot().EnteredKind);
    OpenNumeratorBox(e_.CurrentPart);
    OpenDenominatorBox(e_.CurrentPart + 1);
    view_.button11Enabled = false;
    view_.focus = 2;
    ++view_.focusSerial;
}

void FractionEditor::EscapeFraction() {
    box(2).visible = false;
    box(3).visible = false;
    slot().EnteredKind = 0;
    if (box(1).visible) {
        slot().EnteredKind = 1;
        view_.focus = 1;
        ++view_.focusSerial;
    } else {
        // No box is left and a click does nothing now: "start over" must be
        // at hand, or the task could only ever be answered with a fraction.
        view_.button12Enabled = true;
    }
    view_.button11Enabled = true;
}

void FractionEditor::FinishAnswer() {
    // Before the move to task 2, whose box then opens: while a box is open a
    // click must not choose a task, or two tasks' boxes would be shown at once.
    e_.TaskPickAllowed = true;
    CloseReminder();
    if (NothingTyped()) {
        HideBoxes();
        // An empty answer starts again as a whole number; a stored answer whose
        // part was opened and left empty stays what it is, as it is drawn.
        const TAnswerSlot& a = slot();
        if (a.Parts[1].EnteredText.empty() && a.Parts[2].EnteredText.empty() && a.Parts[3].EnteredText.empty())
            slot().EnteredKind = 1;
    } else {
        TAnswerSlot& a = slot();
        a.Finished = 1;
        if (a.EnteredKind == 3) {
            if (box(1).text.empty()) a.EnteredKind = 2;
            else if (!holdsText(2) && !holdsText(3)) a.EnteredKind = 1;
        } else if (holdsText(2) && holdsText(3)) {
            a.EnteredKind = 2;
        }
        EraseMarkColumn();
        const int K = a.EnteredKind;
        if (K >= 1 && K <= kMaxParts) {
            const TAnswerPart& first = a.Parts[1];
            const TAnswerPart& last = a.Parts[K];
            EraseToWhite(e_.ColX(first.Column - 1), e_.RowY(first.Line),
                         e_.ColX(last.Column) + 4 * last.BoxWidth, e_.RowY(last.Line) + last.BoxHeight);
        }
        StoreEnteredAnswer();
        HideBoxes();
        view_.button11Enabled = false;
        view_.button12Enabled = false;
        KeepSlotInArchive();
        if (!e_.MouseUsed && e_.CurrentTask == 1) {
            e_.CurrentTask = 2;
            slot().EnteredKind = 1;
            SetAnswerKind(e_, 1);
            CloseReminder();
            view_.button11Enabled = true;
            OpenWholeBox(true);
        }
    }
}

void FractionEditor::ClickAnswerBox(int x, int y) {
    if (e_.TaskPickAllowed) {
        int hit = 0;
        // Only the rows of tasks on this screen: a click below the last task
        // must not open a box for a task that is not there.
        for (int i = 1; i <= TasksPerScreen(e_.CurrentType()) && hit == 0; ++i)
            if (94 < x && x < 579 && 96 * i + 29 < y && y < 96 * i + 97) hit = i;
        if (hit == 0) return;
        e_.CurrentTask = hit;
    }
    e_.CurrentPart = 1;
    TAnswerSlot& a = slot();
    if (a.EnteredKind <= 0) return;
    if (a.Parts[1].EnteredText.empty() && a.Parts[2].EnteredText.empty() && a.Parts[3].EnteredText.empty()) {
        a.EnteredKind = 1;
        SetAnswerKind(e_, 1);
    }
    int hitPart = 0;
    for (int k = 1; k <= a.EnteredKind && k <= kMaxParts && hitPart == 0; ++k) {
        const TAnswerPart& p = a.Parts[k];
        const int px = e_.ColX(p.Column), py = e_.RowY(p.Line);
        if (px < x && x < px + p.BoxWidth && py < y && y < py + p.BoxHeight) hitPart = k;
    }
    const int kind = a.EnteredKind;
    if (hitPart != 0) {
        if (kind == 2 && hitPart == 1) FillDenominatorBox(2);
        if (kind == 2 && hitPart == 2) FillNumeratorBox(1);
        if (kind == 3 && hitPart == 1) { FillNumeratorBox(2); FillDenominatorBox(3); }
        if (kind == 3 && hitPart == 2) { FillWholeBox(1); FillDenominatorBox(3); }
        if (kind == 3 && hitPart == 3) { FillWholeBox(1); FillNumeratorBox(2); }
        if (!a.Parts[1].EnteredText.empty()) ShowReminder();
    }
    view_.button11Enabled = true;
    view_.button12Enabled = true;
    if (hitPart == 0) return;
    if ((kind == 1 || kind == 3) && hitPart == 1) OpenWholeBox(false);
    else if ((kind == 2 && hitPart == 1) || (kind == 3 && hitPart == 2)) OpenNumeratorBox(hitPart);
    else OpenDenominatorBox(hitPart);
}

void FractionEditor::MouseUp(int x, int y) {
    e_.CurrentPart = 1;
    e_.MouseUsed = true;
    if (!e_.EditingAllowed) return;
    if (!e_.TaskPickAllowed) {
        // A box is open. With something typed in it a click elsewhere is
        // ignored, so that nothing typed is lost; an empty box is closed and
        // the click chooses as if none had been open.
        if (!NothingTyped()) return;
        HideBoxes();
        CloseReminder();
        e_.TaskPickAllowed = true;
    }
    ClickAnswerBox(x, y);
}

void FractionEditor::StartOver() {
    if (slot().EnteredKind > 0) ShowReminder();
    e_.CurrentPart = 1;
    SetAnswerKind(e_, 1);
    const TAnswerPart& p = slot().Parts[1];
    EraseToWhite(e_.ColX(p.Column), e_.RowY(p.Line), e_.ColX(p.Column + 2) + 2 * p.BoxWidth,
                 e_.RowY(p.Line) + p.BoxHeight);
    OpenWholeBox(true);
    box(2).visible = false;
    box(3).visible = false;
    view_.button11Enabled = true;
}

void FractionEditor::SpeedButton11Click() {
    if (e_.TestChosen && !e_.TestMode) return;  // a chosen test that no longer runs
    StartFraction();
}

void FractionEditor::SpeedButton12Click() {
    if (e_.TestChosen && !e_.TestMode) return;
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
        case 1:
            r.labelText[0] = p1;
            r.labelShown[0] = true;
            break;
        case 2:
            r.labelText[1] = p1;
            r.labelText[2] = p2;
            r.labelShown[1] = r.labelShown[2] = r.labelShown[3] = true;
            break;
        case 3:
            r.labelText[0] = p1;
            r.labelText[1] = p2;
            r.labelText[2] = p3;
            r.labelShown = {true, true, true, true};
            break;
        default: break;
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
    return AllowedKey(key);
}

void FractionEditor::TextChanged(int boxNo, const Str& text) {
    if (boxNo < 1 || boxNo > 3) return;
    box(boxNo).text = text;
}

}  // namespace ruko
