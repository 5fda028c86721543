#include "flow/answers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/task_type.h"
#include "fractions/fraction_tasks.h"

namespace ruko {

namespace {
constexpr char kBackspace = 8;

bool InDigitsSet(char k) {
    return k == kBackspace || k == ',' || k == '-' || k == '.' || (k >= '0' && k <= '9');
}

// The mark and key column is erased down to here: the lowest answer line is 6
// (y 270), a 16-point line of our fonts with its descenders ("Fejl") reaches
// about y 295, and the next row of a screen starts at y 305.
constexpr int kMarkColumnBottom = 300;

int CurrentTypeOf(const Engine& e) { return e.TypeSequence[e.CurrentPos]; }

Font MarkFont(Canvas& cv, bool bold) {
    Font f = cv.font();
    f.pointSize = 16;
    f.bold = bold;
    return f;
}
}  // namespace

char FilterAnswerKey(const TaskType& type, int box, char key) {
    if (key == ',') key = '.';
    if (InDigitsSet(key)) return key;
    return type.takesKey(box, key) ? key : 0;
}

std::optional<Str> FilterAnswerText(const TaskType& type, int box, const Str& text) {
    std::string out = text.bytes();
    for (char& c : out) {
        const char kept = c == kBackspace ? 0 : FilterAnswerKey(type, box, c);
        if (kept == 0) return std::nullopt;
        c = kept;
    }
    return Str(out);
}

bool EnterStores(const Str& boxText) { return !isBlank(boxText); }

void StoreAnswer(Engine& e, int task, const Str& text) {
    TAnswerSlot& a = e.AnswerSlots[task];
    a.Finished = isBlank(text) ? 0 : 1;
    a.Parts[1].EnteredText = text;
    a.EnteredValue = 0;
    double v = 0;
    if (IsNumeric(text, &v)) a.EnteredValue = v;
}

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

bool ValueCheck(const Engine& e, int task) {
    if (auto own = e.TypeCase(CurrentTypeOf(e)).valueCheck(e, task)) return *own;
    // A text that is no number has the value 0 only by default: it is not 0.
    const TAnswerSlot& a = e.AnswerSlots[task];
    if (!IsNumeric(a.Parts[1].EnteredText)) return false;
    return std::fabs(a.CorrectValue - a.EnteredValue) < 1e-10;
}

namespace {
bool TextAnswerRight(const Engine& e, int task) {
    if (auto own = e.TypeCase(CurrentTypeOf(e)).judgeText(e, task)) return *own;
    const TAnswerPart& p = e.AnswerSlots[task].Parts[1];
    return NormaliseAnswer(p.CorrectText) == NormaliseAnswer(p.EnteredText) || ValueCheck(e, task);
}
}  // namespace

CheckResult CheckAnswer(const Engine& e, int task) {
    CheckResult r;
    if (!e.FractionMode()) {
        r.valueCorrect = r.formCorrect = TextAnswerRight(e, task);
        return r;
    }
    const TAnswerSlot& a = e.AnswerSlots[task];
    const int K = a.Kind;
    const int E = a.EnteredKind;
    const int c1 = a.Parts[1].CorrectNumber, c2 = a.Parts[2].CorrectNumber, c3 = a.Parts[3].CorrectNumber;
    const int e1 = a.Parts[1].EnteredNumber, e2 = a.Parts[2].EnteredNumber, e3 = a.Parts[3].EnteredNumber;
    int w, n, d;
    double f;
    if (K == 2 && E == 3 && e1 == 0) {
        w = 0; n = c1; d = c2; f = static_cast<double>(c1) / c2;
    } else if (K == 1) {
        w = c1; n = 0; d = 0; f = c1;
    } else if (K == 2) {
        w = c1; n = c2; d = 0; f = static_cast<double>(c1) / c2;
    } else {
        w = c1; n = c2; d = c3; f = static_cast<double>(c2) / c3 + c1;
    }
    if ((E == 2 && e2 == 0) || (E == 3 && e3 == 0)) {
        r.partMissing = true;
        return r;
    }
    double l;
    bool form;
    if (E == 2) {
        form = w == e1 && n == e2;
        l = static_cast<double>(e1) / e2;
    } else if (E == 3) {
        form = w == e1 && n == e2 && d == e3;
        l = static_cast<double>(e2) / e3 + e1;
    } else if (E == 1) {
        form = w == e1;
        l = e1;
    } else {
        // No kind chosen: nothing to compare, judged wrong but never a stop.
        return r;
    }
    r.valueCorrect = std::fabs(f - l) < 0.0001;
    r.formCorrect = form && E == K;
    return r;
}

void ScoreScreen(Engine& e) {
    const int y = CurrentTypeOf(e);
    for (int t = 1; t <= TasksPerScreen(y); ++t) {
        const CheckResult r = CheckAnswer(e, t);
        const TAnswerSlot& a = e.AnswerSlots[t];
        bool skipped = false;
        if (!e.FractionMode()) {
            skipped = isBlank(a.Parts[1].EnteredText);
        } else {
            for (int k = 1; k <= a.EnteredKind && k <= kMaxParts; ++k)
                if (isBlank(a.Parts[k].EnteredText)) skipped = true;
        }
        e.TaskResults[y][t] = skipped ? '-' : (r.valueCorrect && r.formCorrect ? '1' : '0');
    }
}

void SaveScreen(Engine& e, const std::array<Str, 4>& boxTexts) {
    const int y = CurrentTypeOf(e);
    if (!e.FractionMode()) {
        for (int t = 1; t <= TasksPerScreen(y); ++t) StoreAnswer(e, t, boxTexts[static_cast<std::size_t>(t - 1)]);
    }
    e.SaveToArchive(y);
}

void DrawTextMarks(Engine& e, int markX) {
    Canvas* cv = e.TargetCanvas;
    if (!cv) return;
    const int y = CurrentTypeOf(e);
    cv->setFont(MarkFont(*cv, false));
    // The marks stand on the white task frame, whatever the brush was left at.
    cv->setBrushColor(kWhite);
    for (int t = 1; t <= TasksPerScreen(y); ++t) {
        const int my = Engine::TextRowY(e.AnswerSlots[t].Parts[1].Line);
        if (e.Mode.MarksShown()) {
            e.DrawText(markX, my, kBlue, "    ");
        } else if (!isBlank(e.AnswerSlots[t].Parts[1].EnteredText)) {
            if (TextAnswerRight(e, t)) e.DrawText(markX, my, kBlue, "OK");
            else e.DrawText(markX, my, kRed, "Fejl");
        }
    }
}

void DrawFractionMarks(Engine& e) {
    Canvas* cv = e.TargetCanvas;
    if (!cv) return;
    cv->setBrushColor(kWhite);
    cv->fillRect(kMarkColumnLeft, 90, 690, 290);
    if (e.Mode.MarksShown()) return;
    cv->setFont(MarkFont(*cv, true));
    for (int t = 1; t <= TasksPerScreen(CurrentTypeOf(e)); ++t) {
        const TAnswerSlot& a = e.AnswerSlots[t];
        if (!a.Finished) continue;
        const CheckResult r = CheckAnswer(e, t);
        if (r.valueCorrect && !r.formCorrect) {
            e.DrawText(470, a.AnchorY, kBlue, "(OK)");
            e.DrawText(470, a.AnchorY + 20, kBlue, "reducer");
        } else if (r.valueCorrect) {
            e.DrawText(470, a.AnchorY, kBlue, "OK");
        } else {
            e.DrawText(470, a.AnchorY, kBlue, "Fejl");
        }
    }
}

void DrawAnswerKey(Engine& e, int keyX) {
    Canvas* cv = e.TargetCanvas;
    e.Mode.MarksDrawn();
    if (!cv) return;
    const int y = CurrentTypeOf(e);
    if (e.FractionMode()) keyX = 570;
    cv->setFont(MarkFont(*cv, false));
    cv->setBrushColor(kWhite);
    cv->fillRect(keyX, 90, 690, kMarkColumnBottom);
    for (int t = 1; t <= TasksPerScreen(y); ++t) {
        const TAnswerSlot& a = e.AnswerSlots[t];
        if (!a.Finished) continue;
        const KeyHeading heading = e.TypeCase(y).keyHeading();
        e.DrawText(keyX, heading.y, kBlue, heading.text);
        if (e.FractionMode()) e.DrawText(keyX, a.AnchorY, kBlue, CorrectAnswerText(e, t, 255));
        else e.DrawText(keyX, Engine::TextRowY(a.Parts[1].Line), kBlue, NormaliseAnswer(a.Parts[1].CorrectText));
    }
}

bool ClearMarks(Engine& e, int clearX) {
    if (!e.Mode.MarksShown()) return false;
    e.Mode.MarksErased();
    if (Canvas* cv = e.TargetCanvas) {
        cv->setBrushColor(kWhite);
        cv->fillRect(clearX, 90, 690, kMarkColumnBottom);
    }
    return true;
}

}  // namespace ruko
