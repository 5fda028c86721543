/*
 * Hands each flow step to the case of the type at TypeSequence[CurrentPos]: judging, storing,
 * marks and the key. Typed keys are filtered here before they reach a box, and verdicts become the
 * TaskResults a test is scored by.
 */
#include "flow/answers.h"

#include <string>

namespace ruko {

namespace {
constexpr char kBackspace = 8;

bool InDigitsSet(char k) {
    return k == kBackspace || k == ',' || k == '-' || k == '.' || (k >= '0' && k <= '9');
}

int CurrentTypeOf(const Engine& e) { return e.TypeSequence[e.CurrentPos]; }
}  // namespace

char FilterAnswerKey(const TaskType& type, int box, char key) {
    // A comma becomes "." first, so "3,5" is kept as "3.5"; a returned 0 means the key is refused.
    if (key == ',') key = '.';
    if (InDigitsSet(key)) return key;
    return type.takesKey(box, key) ? key : 0;
}

std::optional<Str> FilterAnswerText(const TaskType& type, int box, const Str& text) {
    std::string out = text.bytes();
    for (char& c : out) {
        // A backspace inside the text, or any refused key, rejects the whole text rather than
        // dropping that character.
        const char kept = c == kBackspace ? 0 : FilterAnswerKey(type, box, c);
        if (kept == 0) return std::nullopt;
        c = kept;
    }
    return Str(out);
}

bool EnterStores(const Str& boxText) { return !isBlank(boxText); }

namespace {
const TaskType& CaseOnScreen(const Engine& e) { return e.TypeCase(CurrentTypeOf(e)); }
}  // namespace

bool ValueCheck(const Engine& e, int task) { return ValueCheck(CaseOnScreen(e), e, task); }

CheckResult CheckAnswer(const Engine& e, int task) { return CaseOnScreen(e).judge(e, task); }

void ScoreScreen(Engine& e) {
    const int y = CurrentTypeOf(e);
    const TaskType& c = CaseOnScreen(e);
    for (int t = 1; t <= e.TasksPerScreen(y); ++t) {
        const CheckResult r = c.judge(e, t);
        // Skipped outranks the verdict; Right needs value and form both correct.
        e.TaskResults[y][t] = c.skipped(e, t) ? TaskResult::Skipped
                              : r.valueCorrect && r.formCorrect ? TaskResult::Right
                                                                : TaskResult::Wrong;
    }
}

void SaveScreen(Engine& e, const std::array<Str, 4>& boxTexts) {
    // Answers are stored before archiving, so the archive takes the texts just typed.
    CaseOnScreen(e).storeBoxTexts(e.AnswerSlots, boxTexts);
    e.SaveToArchive(CurrentTypeOf(e));
}

void DrawMarks(Engine& e, int markX) { CaseOnScreen(e).drawMarks(e, markX); }

void DrawAnswerKey(Engine& e, int keyX) {
    Canvas* cv = e.TargetCanvas;
    // The key counts as drawn even when there is no canvas to draw on.
    e.Mode.KeyDrawn();
    if (!cv) return;
    const int y = CurrentTypeOf(e);
    const TaskType& c = CaseOnScreen(e);
    keyX = c.keyColumn(keyX);
    cv->setFont(MarkFont(*cv, false));
    cv->setBrushColor(kWhite);
    cv->fillRect(keyX, 90, 690, kMarkColumnBottom);
    for (int t = 1; t <= e.TasksPerScreen(y); ++t) {
        const TAnswerSlot& a = e.AnswerSlots[t];
        // Unfinished tasks get no key line, and the heading appears only once some task is
        // finished.
        if (!a.Finished) continue;
        const KeyHeading heading = c.keyHeading();
        e.DrawText(keyX, heading.y, kBlue, heading.text);
        e.DrawText(keyX, c.keyRow(e, t), kBlue, c.keyText(e, t));
    }
}

bool ClearMarks(Engine& e, int clearX) {
    // False, canvas untouched, when no marks stand; otherwise true, even with no canvas to blank.
    if (!e.Mode.MarksShown()) return false;
    e.Mode.MarksErased();
    if (Canvas* cv = e.TargetCanvas) {
        cv->setBrushColor(kWhite);
        cv->fillRect(clearX, 90, 690, kMarkColumnBottom);
    }
    return true;
}

}  // namespace ruko
