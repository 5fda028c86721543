/*
 * Implements the text answer that every task type uses unless its case overrides it. StoreAnswer
 * records what was typed, and NormaliseAnswer and ValueCheck give the two ways an entered text can
 * match the correct one. TaskType's default cases build judging, marks, the key and printout lines
 * on these, all reading Parts[1] of a task's slot, whose Line ties the task to its row.
 */
#include "engine/text_answers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/task_type.h"

namespace ruko {

void StoreAnswer(Engine& e, int task, const Str& text) { StoreAnswer(e.AnswerSlots[task], text); }

void StoreAnswer(TAnswerSlot& a, const Str& text) {
    // A blank text leaves the task unfinished, which keeps it out of the answer key; EnteredValue
    // is reset first so a text that is no number never keeps an earlier value.
    a.Finished = isBlank(text) ? 0 : 1;
    a.Parts[1].EnteredText = text;
    a.EnteredValue = 0;
    double v = 0;
    if (IsNumeric(text, &v)) a.EnteredValue = v;
}

// Spaces go first, and a text without "kr" comes back just without them; otherwise digits before
// "kr" are kroner and digits after are øre: "12 kr 50 øre" gives "12.50", "3 kr 5 øre" gives
// "3.05", "7 kr 0 øre" and "7 kr" give "7".
Str NormaliseAnswer(const Str& text) {
    std::string s;
    for (char c : text.bytes())
        if (c != ' ') s += c;
    const auto p = s.find("kr");
    if (p == std::string::npos) return Str(s);
    auto digitsOnly = [](const std::string& in) {
        std::string out;
        for (char c : in)
            if (c >= '0' && c <= '9') out += c;
        return out;
    };
    std::string kroner = digitsOnly(s.substr(0, p));
    std::string ore = digitsOnly(s.substr(p));
    if (ore == "5") ore = "05";
    if (ore == "0" || ore == "00") ore.clear();
    return Str(ore.empty() ? kroner : kroner + "." + ore);
}

bool ValueCheck(const TaskType& type, const Engine& e, int task) {
    // A type's own check decides outright, true or false; only without one are the values
    // compared, within 1e-10.
    if (auto own = type.valueCheck(e, task)) return *own;
    // A text that is no number has the value 0 only by default: it is not 0.
    const TAnswerSlot& a = e.AnswerSlots[task];
    if (!IsNumeric(a.Parts[1].EnteredText)) return false;
    return std::fabs(a.CorrectValue - a.EnteredValue) < 1e-10;
}

Font MarkFont(const Canvas& cv, bool bold) {
    Font f = cv.font();
    f.pointSize = 16;
    f.bold = bold;
    return f;
}

// ---- TaskType's default answer cases: the text answer -------------------------

void TaskType::storeBoxTexts(AnswerSlotArray& answers, const std::array<Str, 4>& texts) const {
    for (int t = 1; t <= row().tasksPerScreen; ++t) StoreAnswer(answers[t], texts[static_cast<std::size_t>(t - 1)]);
}

CheckResult TaskType::judge(const Engine& e, int task) const {
    CheckResult r;
    if (auto own = judgeText(e, task)) {
        r.valueCorrect = r.formCorrect = *own;
        return r;
    }
    const TAnswerPart& p = e.AnswerSlots[task].Parts[1];
    // Value and form always agree here, and partMissing stays false: "12.5" against "12 kr 50 øre"
    // fails on text ("12.5" vs "12.50") but passes on value if CorrectValue is 12.5.
    r.valueCorrect = r.formCorrect =
        NormaliseAnswer(p.CorrectText) == NormaliseAnswer(p.EnteredText) || ValueCheck(*this, e, task);
    return r;
}

bool TaskType::skipped(const Engine& e, int task) const { return isBlank(e.AnswerSlots[task].Parts[1].EnteredText); }

void TaskType::drawMarks(Engine& e, int markX) const {
    Canvas* cv = e.TargetCanvas;
    if (!cv) return;
    cv->setFont(MarkFont(*cv, false));
    // The marks stand on the white task frame, whatever the brush was left at.
    cv->setBrushColor(kWhite);
    // Over a key the whole column is blanked, as on a fraction screen: a key
    // left standing after the flag said nothing stands would never go again.
    if (e.Mode.KeyStands()) {
        cv->fillRect(markX - 4, 90, 690, kMarkColumnBottom);
        return;
    }
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) {
        const int my = Engine::TextRowY(e.AnswerSlots[t].Parts[1].Line);
        // With marks already shown, four blanks are written over each task's row to erase them;
        // otherwise the colour follows judge, blue for right and red for wrong.
        if (e.Mode.MarksShown()) {
            e.DrawText(markX, my, kBlue, "    ");
        } else if (const Str mark = markText(e, t); !mark.empty()) {
            e.DrawText(markX, my, judge(e, t).valueCorrect ? kBlue : kRed, mark);
        }
    }
}

Str TaskType::markText(const Engine& e, int task) const {
    // A blank answer gets no mark, and judge is not asked.
    if (isBlank(e.AnswerSlots[task].Parts[1].EnteredText)) return Str();
    return judge(e, task).valueCorrect ? "OK" : "Fejl";
}

int TaskType::keyRow(const Engine& e, int task) const { return Engine::TextRowY(e.AnswerSlots[task].Parts[1].Line); }

// The key on screen shows the normalised form; a printed key gets CorrectText as stored.
Str TaskType::keyText(const Engine& e, int task) const { return NormaliseAnswer(e.AnswerSlots[task].Parts[1].CorrectText); }

Str TaskType::printedAnswer(const Engine& e, int task) const { return e.AnswerSlots[task].Parts[1].CorrectText; }

TaskOutputLine TaskType::outputLine(const ScreenRecords& screen, int task) const {
    const TAnswerPart& part = screen.answers[task].Parts[1];
    const Str& line = screen.lines[part.Line];
    // The archived line of the task's row, four spaces, then what the pupil typed, cut at
    // Str::kMax as a whole.
    return {part.Line, {line.bytes(), "    ", part.EnteredText.bytes()}};
}

}  // namespace ruko
