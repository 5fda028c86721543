// Types 9 "Regning med brøktal" (adding and subtracting mixed numbers) and
// 11 "Brøkregning" (a mixed number times or divided by a whole number).
#include "fractions/fraction_tasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/text_answers.h"
#include "fractions/fraction_case.h"

namespace ruko {

namespace {

// Clear text: a large whole number and the operator beside it overlap in
// their cells, and neither may blank out the other.
Font ArialFont(int points, bool bold) { return Font{"Arial", points, bold, kBlue, false}; }

void SetFontSize(Engine& e, int points, bool bold) {
    if (!e.TargetCanvas) return;
    Font f = e.TargetCanvas->font();
    f.pointSize = points;
    f.bold = bold;
    e.TargetCanvas->setFont(f);
}

Str Right2(int v) { return RightAligned(v, 2); }

// The printed line of a fraction task with the pupil's answer, added to `out`.
void AddFractionTaskLine(const FractionCase& c, const TTaskSetup& numbers, const TAnswerSlot& answer, int task,
                         TaskOutputLine& out);

bool Excluded(int denominator) {
    return denominator == 7 || denominator == 11 || denominator == 13 || denominator == 14;
}

// ---- type 9: W1 a/b + W2 c/d (task 1), W1 a/b - W2 c/d (task 2) -------------

class MixedSumsCase final : public FractionCase {
public:
    using FractionCase::FractionCase;
    const NumberRule* rules() const override {
        static const NumberRule r[] = {{1, 19, 4, 3, 0},  {1, 9, 1, 10, -1}, {2, 9, 2, 10, 1},
                                       {1, 19, 4, 17, 0}, {1, 9, 1, 23, -1}, {2, 9, 2, 23, 1}};
        return r;
    }
    bool redrawDenominator(int n) const override { return n == 3 || n == 6; }

    bool accept(Engine& e, int t) const override {
        const auto& n = e.TaskSetups[t];
        // What reducing leaves as it is comes first: most draws fail there,
        // before any divisor is sought. All numbers are 1 or more, and a/g <
        // b/g exactly when a < b.
        if (!(n[2].IntValue < n[3].IntValue && n[5].IntValue < n[6].IntValue &&
              (t == 1 || n[1].IntValue > n[4].IntValue)))
            return false;
        ReduceFraction(e, t, 2);
        ReduceFraction(e, t, 5);
        e.Num(t, 2).Sign = t == 1 ? 1 : -1;
        return Lcm(n[3].IntValue, n[6].IntValue) <= 12 && n[3].IntValue != n[6].IntValue;
    }

    void result(const Engine& e, int t, std::int64_t& N, std::int64_t& D) const override {
        const auto& n = e.TaskSetups[t];
        const std::int64_t W1 = n[1].IntValue, a = n[2].IntValue, b = n[3].IntValue;
        const std::int64_t W2 = n[4].IntValue, c = n[5].IntValue, d = n[6].IntValue;
        const std::int64_t L = Lcm(b, d);
        const std::int64_t A = a * L / b + W1 * L;
        N = n[2].Sign == -1 ? A - W2 * L - c * L / d : c * L / d + W2 * L + A;
        D = L;
    }

    void drawSigns(Engine& e, int t) const override {
        const auto& n = e.TaskSetups[t];
        for (int k : {3, 6})
            e.DrawLine(e.ColX(n[k].Column), e.RowY(n[k].Line), e.ColX(n[k].Column + 3), e.RowY(n[k].Line), 3);
        // The operator stands one column left of the grid place after the
        // first fraction: there, a two-digit second whole number ("19") began
        // under the "+" and could not be read.
        const int c2 = n[2].Column, l2 = n[2].Line;
        if (n[2].Sign == 1) e.DrawText(e.ColX(c2 + 3), e.RowY(l2) + 4, kBlue, "+");
        else e.DrawText(e.ColX(c2 + 3), e.RowY(l2), kBlue, "-");
        const int c5 = n[5].Column, l5 = n[5].Line;
        e.DrawText(e.ColX(c5 + 6), e.RowY(l5) + 5, kBlue, "=");
        e.AnswerSlots[t].AnchorX = e.ColX(c5 + 7);
        e.AnswerSlots[t].AnchorY = e.RowY(l5) + 20;
    }

    void writeTaskLine(const TTaskSetup& n, int t, TaskOutputLine& line) const override {
        for (const std::string_view piece :
             {std::string_view(n[1].Text.bytes()), std::string_view(n[2].Text.bytes()), std::string_view("/"),
              std::string_view(n[3].Text.bytes()), std::string_view(t == 1 ? "  + " : "  - "),
              std::string_view(n[4].Text.bytes()), std::string_view(n[5].Text.bytes()), std::string_view("/"),
              std::string_view(n[6].Text.bytes()), std::string_view("  =  ")})
            line.append(piece);
    }
    int redrawnBarEnd() const override { return 5; }
};

// ---- type 11: W a/b · n (task 1), W a/b : n (task 2) -------------------------

class MixedTimesWholeCase final : public FractionCase {
public:
    using FractionCase::FractionCase;
    const NumberRule* rules() const override {
        static const NumberRule r[] = {{2, 7, 4, 3, 0}, {1, 10, 1, 10, -1}, {2, 4, 2, 10, 1}, {2, 6, 4, 18, 0}};
        return r;
    }
    bool redrawDenominator(int n) const override { return n == 3; }

    bool accept(Engine& e, int t) const override {
        const auto& n = e.TaskSetups[t];
        return n[2].IntValue < n[3].IntValue && Gcd(n[2].IntValue, n[3].IntValue) == 1;
    }

    void result(const Engine& e, int t, std::int64_t& N, std::int64_t& D) const override {
        const auto& n = e.TaskSetups[t];
        const std::int64_t W = n[1].IntValue, a = n[2].IntValue, b = n[3].IntValue, k = n[4].IntValue;
        if (t == 1) {
            N = (W * b + a) * k;
            D = b;
        } else {
            N = W * b + a;
            D = b * k;
        }
    }

    void drawSigns(Engine& e, int t) const override {
        const auto& n = e.TaskSetups[t];
        const int c = n[3].Column, l = n[3].Line;
        e.DrawLine(e.ColX(c - 1), e.RowY(l), e.ColX(c + 4), e.RowY(l), 3);
        const int c2 = n[2].Column, l2 = n[2].Line;
        if (t == 1) e.DrawText(e.ColX(c2 + 6), e.RowY(l2) + 4, kBlue, "\xB7");  // middle dot
        else e.DrawText(e.ColX(c2 + 6), e.RowY(l2), kBlue, ":");
        const int c4 = n[4].Column, l4 = n[4].Line;
        e.DrawText(e.ColX(c4 + 7), e.RowY(l4 - 1) + 5, kBlue, "=");
        e.AnswerSlots[t].AnchorX = e.ColX(c4 + 11);
        e.AnswerSlots[t].AnchorY = e.RowY(l4) + 20;
    }

    void writeTaskLine(const TTaskSetup& n, int t, TaskOutputLine& line) const override {
        for (const std::string_view piece :
             {std::string_view(n[1].Text.bytes()), std::string_view(n[2].Text.bytes()), std::string_view("/"),
              std::string_view(n[3].Text.bytes()), std::string_view(t == 1 ? " \xB7" : " :"),
              std::string_view(n[4].Text.bytes()), std::string_view("  =  ")})
            line.append(piece);
    }
    int redrawnBarEnd() const override { return 4; }
};

// How a task's whole number is drawn, by its number of digits. The number
// stands right-aligned in two places at 48 pt, but only the second place is
// its own: type 9's "+" reaches 10 px into the first, and the next fraction's
// bar and numerator begin 64 px after it. One digit fills the second place.
// Two digits at 48 pt would fill both places and run into the operator and
// into the next bar, so they are drawn at 36 pt, the operators' size: Arial's
// digits are 0.556 em wide and its blank half that, so two digits at 36 pt take
// the width of " 9" at 48 pt. Moved 9 px right and 9 px down, their middle is
// a one-digit number's middle (0.556 em after its start and 0.55 em under its
// top, at 64 px against 48 px), centred on the fraction, and their ink keeps
// 3 px from the "+" and 3 px from the next bar; at 37 pt it would keep under
// 2 px from the bar, at 38 pt touch it. tests/ui/fraction_layout_test.cpp
// measures every screen in the real font.
struct WholeNumberLook {
    int points, right, down;
};
constexpr std::array<WholeNumberLook, 2> kWholeNumberLooks{{{48, 0, 0}, {36, 9, 9}}};

const WholeNumberLook& LookOfWholeNumber(const Str& text) {
    const std::string& s = text.bytes();
    const auto digits = static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return c != ' '; }));
    return kWholeNumberLooks[std::clamp<std::size_t>(digits, 1, kWholeNumberLooks.size()) - 1];
}

// Draws the numbers of every task by how each is shown.
void DrawFractionNumbers(Engine& e) {
    const int type = e.CurrentType();
    for (int t = 1; t <= e.TasksPerScreen(type); ++t) {
        for (int k = 1; k <= e.NumbersPerTask(type); ++k) {
            const TNumberSlot& s = e.Num(t, k);
            if (s.DisplayKind == 1 || s.DisplayKind == 2) {
                SetFontSize(e, 20, true);
                e.DrawText(e.ColX(s.Column), e.RowY(s.Line), kBlue, s.Text);
            } else if (s.DisplayKind == 4) {
                const WholeNumberLook& look = LookOfWholeNumber(s.Text);
                SetFontSize(e, look.points, false);
                e.DrawText(e.ColX(s.Column - 2) + look.right, e.RowY(s.Line - 1) - 3 + look.down, kBlue, s.Text);
            }
        }
    }
    SetFontSize(e, 48, false);
}

void DrawFractionScreen(Engine& e, const FractionCase& c) {
    Canvas* cv = e.TargetCanvas;
    if (!cv) return;
    // Frame, heading and the white task area as on every screen; the numbers
    // are in Arial of their own sizes.
    e.DrawFrameAndHeading();
    cv->setFont(ArialFont(20, false));
    DrawFractionNumbers(e);
    SetFontSize(e, 36, false);
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) c.drawSigns(e, t);
}

void GenerateTask(Engine& e, const FractionCase& c, int t) {
    const int numbers = e.NumbersPerTask(e.CurrentType());
    // Looked up once: a task takes dozens of draws.
    std::array<TNumberSlot*, kMaxNumbers + 1> slot{};
    std::array<bool, kMaxNumbers + 1> redraw{};
    for (int k = 1; k <= numbers; ++k) {
        slot[static_cast<std::size_t>(k)] = &e.Num(t, k);
        redraw[static_cast<std::size_t>(k)] = c.redrawDenominator(k);
    }
    do {
        for (int k = 1; k <= numbers; ++k) {
            TNumberSlot& s = *slot[static_cast<std::size_t>(k)];
            do {
                s.IntValue = static_cast<int>(Trunc(e.R() * s.Range + s.Low));
            } while (redraw[static_cast<std::size_t>(k)] && Excluded(s.IntValue));
        }
    } while (!c.accept(e, t));
    for (int k = 1; k <= numbers; ++k) e.Num(t, k).Text = Right2(e.Num(t, k).IntValue);
}

}  // namespace

// ---- the case shared by both types -------------------------------------------

void FractionCase::setUp(Engine& e, int task) const {
    e.TypeLayouts[e.CurrentType()].LineCount = 4;
    const NumberRule* r = rules();
    for (int k = 1; k <= e.NumbersPerTask(e.CurrentType()); ++k) {
        TNumberSlot& s = e.Num(task, k);
        s.Low = r[k - 1].low;
        s.Range = r[k - 1].range;
        s.DisplayKind = r[k - 1].displayKind;
        s.Column = r[k - 1].column;
        s.Line = 6 * task + r[k - 1].lineOffset;
    }
}

void FractionCase::setUpReturn(Engine& e) const { e.TypeLayouts[e.CurrentType()].LineCount = 4; }

void FractionCase::generate(Engine& e) const {
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) GenerateTask(e, *this, t);
}

bool FractionCase::makeScreen(Engine& e) const {
    MakeFractionScreen(e);
    return true;
}

void FractionCase::setUpScreen(Engine& e) const {
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) setUp(e, t);
}

CheckResult FractionCase::judge(const Engine& e, int task) const {
    CheckResult r;
    const TAnswerSlot& a = e.AnswerSlots[task];
    const AnswerForm K = a.Kind;
    const AnswerForm E = a.EnteredKind;
    const int c1 = a.Parts[1].CorrectNumber, c2 = a.Parts[2].CorrectNumber, c3 = a.Parts[3].CorrectNumber;
    const int e1 = a.Parts[1].EnteredNumber, e2 = a.Parts[2].EnteredNumber, e3 = a.Parts[3].EnteredNumber;
    // The correct answer as whole number w, numerator n, denominator d and value f.
    int w, n, d;
    double f;
    if (K == AnswerForm::Fraction && E == AnswerForm::Mixed && e1 == 0) {
        w = 0; n = c1; d = c2; f = static_cast<double>(c1) / c2;
    } else if (K == AnswerForm::Whole) {
        w = c1; n = 0; d = 0; f = c1;
    } else if (K == AnswerForm::Fraction) {
        w = c1; n = c2; d = 0; f = static_cast<double>(c1) / c2;
    } else {
        w = c1; n = c2; d = c3; f = static_cast<double>(c2) / c3 + c1;
    }
    if ((E == AnswerForm::Fraction && e2 == 0) || (E == AnswerForm::Mixed && e3 == 0)) {
        r.partMissing = true;
        return r;
    }
    double l;
    bool form;
    switch (E) {
        case AnswerForm::Fraction:
            form = w == e1 && n == e2;
            l = static_cast<double>(e1) / e2;
            break;
        case AnswerForm::Mixed:
            form = w == e1 && n == e2 && d == e3;
            l = static_cast<double>(e2) / e3 + e1;
            break;
        case AnswerForm::Whole:
            form = w == e1;
            l = e1;
            break;
        default:
            // No form chosen: nothing to compare, judged wrong but never a stop.
            return r;
    }
    r.valueCorrect = std::fabs(f - l) < 0.0001;
    r.formCorrect = form && E == K;
    return r;
}

// A part of the answer's form left empty makes the task skipped.
bool FractionCase::skipped(const Engine& e, int task) const {
    const TAnswerSlot& a = e.AnswerSlots[task];
    for (int k = 1; k <= PartCount(a.EnteredKind); ++k)
        if (isBlank(a.Parts[k].EnteredText)) return true;
    return false;
}

namespace {
// A finished fraction answer's mark: its word, and the note drawn under it
// (nullptr for none). A right value in another form asks to be reduced.
struct FractionMark {
    const char* word;
    const char* note;
};
FractionMark MarkOf(const CheckResult& r) {
    if (r.valueCorrect && !r.formCorrect) return {"(OK)", "reducer"};
    if (r.valueCorrect) return {"OK", nullptr};
    return {"Fejl", nullptr};
}
}  // namespace

void FractionCase::drawMarks(Engine& e, int) const {
    Canvas* cv = e.TargetCanvas;
    if (!cv) return;
    EraseFractionMarkColumn(e);
    if (e.Mode.MarksShown()) return;
    cv->setFont(MarkFont(*cv, true));
    const int x = kFractionMarks.markX;
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) {
        const TAnswerSlot& a = e.AnswerSlots[t];
        if (!a.Finished) continue;
        const FractionMark m = MarkOf(judge(e, t));
        e.DrawText(x, a.AnchorY, kBlue, m.word);
        if (m.note) e.DrawText(x, a.AnchorY + kFractionMarks.noteDrop, kBlue, m.note);
    }
}

Str FractionCase::markText(const Engine& e, int task) const {
    if (!e.AnswerSlots[task].Finished) return Str();
    const FractionMark m = MarkOf(judge(e, task));
    return m.note ? Str(m.word) + " " + m.note : Str(m.word);
}

int FractionCase::keyRow(const Engine& e, int task) const { return e.AnswerSlots[task].AnchorY; }

Str FractionCase::keyText(const Engine& e, int task) const { return CorrectAnswerText(e, task, 255); }

Str FractionCase::printedAnswer(const Engine& e, int task) const { return CorrectAnswerText(e, task, 255); }

// A fraction screen has no text lines of its own: its tasks go out as lines
// 1 and 3, among empty ones.
TaskOutputLine FractionCase::outputLine(const ScreenRecords& screen, int task) const {
    TaskOutputLine line(2 * task - 1, {});
    AddFractionTaskLine(*this, screen.numbers[task], screen.answers[task], task, line);
    return line;
}

int FractionCase::outputLinesAtLeast() const { return kArchivedLines; }

const FractionCase& FractionCaseOf(const Engine& e, int type) {
    // Asked once per screen or printed line, never per drawn number.
    if (const auto* c = dynamic_cast<const FractionCase*>(&e.TypeCase(type))) return *c;
    throw std::logic_error("task type " + std::to_string(type) + " is not a fraction type");
}

// ---- operations --------------------------------------------------------------

void ReduceFraction(Engine& e, int task, int n) {
    TNumberSlot& a = e.Num(task, n);
    TNumberSlot& b = e.Num(task, n + 1);
    const auto g = static_cast<int>(Gcd(a.IntValue, b.IntValue));
    if (g == 0) return;
    a.IntValue /= g;
    b.IntValue /= g;
}

void StoreFractionResult(Engine& e, int task, std::int64_t N, std::int64_t D) {
    TAnswerSlot& a = e.AnswerSlots[task];
    const std::int64_t w = N / D;
    const std::int64_t r = w != 0 ? std::llabs(N - w * D) : N;
    const std::int64_t g = Gcd(std::llabs(r), D);
    a.Kind = w == 0 ? AnswerForm::Fraction : (r == 0 ? AnswerForm::Whole : AnswerForm::Mixed);
    a.EnteredKind = AnswerForm::Whole;
    auto set = [&a](int part, std::int64_t value, int size) {
        a.Parts[part].CorrectNumber = static_cast<int>(value);
        a.Parts[part].PartSize = size;
        a.Parts[part].EnteredText = Str();
    };
    if (a.Kind == AnswerForm::Whole) {
        set(1, w, 1);
    } else if (a.Kind == AnswerForm::Fraction) {
        set(1, r / g, 2);
        set(2, D / g, 3);
    } else {
        set(1, w, 1);
        set(2, r / g, 2);
        set(3, D / g, 3);
    }
    for (int p = 1; p <= PartCount(a.Kind); ++p) a.Parts[p].CorrectText = IntStr(a.Parts[p].CorrectNumber);
}

void MakeFractionScreen(Engine& e) {
    const int type = e.CurrentType();
    const FractionCase& c = FractionCaseOf(e, type);
    TTypeArchive& arc = e.TypeArchives[type];
    const bool regenerate = arc.Fresh == 1 || !e.Mode.TestMode();
    if (regenerate) {
        c.generate(e);
        e.ArchiveGenerated(type);
        arc.Fresh = 0;
    } else {
        e.LoadFromArchive(type);
    }
    if (!e.PrintMode()) DrawFractionScreen(e, c);
    if (regenerate) {
        for (int t = 1; t <= e.TasksPerScreen(type); ++t) {
            TAnswerSlot& a = e.AnswerSlots[t];
            a.Finished = 0;
            // Every part, not only those the new answer uses: a part the pupil
            // leaves empty must not show or be judged by what the last screen held.
            for (int p = 1; p <= kMaxParts; ++p) {
                a.Parts[p].CorrectNumber = 0;
                a.Parts[p].CorrectText = Str();
                a.Parts[p].EnteredNumber = 0;
                a.Parts[p].EnteredText = Str();
            }
            std::int64_t N = 0, D = 1;
            c.result(e, t, N, D);
            StoreFractionResult(e, t, N, D);
        }
    }
    e.ArchiveGenerated(type);
}

AnswerPartPlace PlaceOfAnswerPart(const Engine& e, int task, AnswerForm form, int part) {
    const int c = e.TaskSetups[task][e.NumbersPerTask(e.CurrentType())].Column;
    const int top = 6 * task - 1, bottom = 6 * task + 1;
    switch (PartCount(form) * 10 + part) {
        case 11: return {c + 11, top, 1, 80, 68};
        case 21: return {c + 16, top, 2, 60, 35};
        case 22: return {c + 16, bottom, 2, 60, 35};
        case 31: return {c + 11, top, 1, 85, 68};
        case 32: return {c + 24, top, 2, 50, 35};
        case 33: return {c + 24, bottom, 2, 50, 35};
        default: return {};
    }
}

void SetAnswerKind(Engine& e, int t, AnswerForm form) {
    TAnswerSlot& a = e.AnswerSlots[t];
    a.EnteredKind = form;
    for (int part = 1; part <= PartCount(form); ++part) {
        const AnswerPartPlace at = PlaceOfAnswerPart(e, t, form, part);
        TAnswerPart& p = a.Parts[part];
        p.Column = at.column;
        p.Line = at.line;
        p.PartSize = at.size;
        p.BoxWidth = at.width;
        p.BoxHeight = at.height;
    }
}

void DrawAnswerPart(Engine& e, int task, int part, const Str& text) {
    const TAnswerPart& p = e.AnswerSlots[task].Parts[part];
    // An answer's whole number has three places at 48 pt and its box takes
    // two characters, so it fits at full size, unlike a task's.
    if (p.PartSize == 1) {
        SetFontSize(e, 48, false);
        e.DrawText(e.ColX(p.Column), e.RowY(p.Line) - 3, kBlue, text);
    } else if (p.PartSize == 2 || p.PartSize == 3) {
        SetFontSize(e, 20, true);
        e.DrawText(e.ColX(p.Column), e.RowY(p.Line), kBlue, text);
        SetFontSize(e, 20, false);
    }
}

void DrawAnswerBar(Engine& e, int column, int line, int endOffset) {
    e.DrawLine(e.ColX(column - 1), e.RowY(line), e.ColX(column + endOffset), e.RowY(line), 3);
}

namespace {
// `text` added to `out` without the blanks right after each "/", a run at a time.
void AddTrimmedAfterSlash(TaskOutputLine& out, std::string_view text) {
    for (std::size_t from = 0; from < text.size();) {
        std::size_t slash = text.find('/', from);
        if (slash == std::string_view::npos) slash = text.size() - 1;
        out.append(text.substr(from, slash + 1 - from));
        from = slash + 1;
        while (from < text.size() && text[from] == ' ') ++from;
    }
}
}  // namespace

Str TrimAfterSlash(const Str& s) {
    TaskOutputLine out(0, {});
    AddTrimmedAfterSlash(out, s.bytes());
    return Str(out.text());
}

Str CorrectAnswerText(const Engine& e, int task, int max) {
    const TAnswerSlot& a = e.AnswerSlots[task];
    // Put together on the stack, cut at the text limit as a text would be.
    TaskOutputLine s(0, {a.Parts[1].CorrectText.bytes()});
    if (a.Kind == AnswerForm::Fraction) {
        s.append("/");
        s.append(a.Parts[2].CorrectText.bytes());
    } else if (a.Kind == AnswerForm::Mixed) {
        s.append(" ");
        s.append(a.Parts[2].CorrectText.bytes());
        s.append("/");
        s.append(a.Parts[3].CorrectText.bytes());
    }
    std::string_view b = s.text().substr(0, static_cast<std::size_t>(max < 0 ? 0 : max));
    if (b.find('/') == std::string_view::npos) {
        const std::size_t first = b.find_first_not_of(' ');
        b.remove_prefix(first == std::string_view::npos ? b.size() : first);
        return Str(b);
    }
    TaskOutputLine out(0, {});
    AddTrimmedAfterSlash(out, b);
    return Str(out.text());
}

void EraseFractionMarkColumn(Engine& e) {
    if (Canvas* cv = e.TargetCanvas) {
        cv->setBrushColor(kWhite);
        cv->fillRect(kFractionMarks.left, kFractionMarks.top, kFractionMarks.right, kFractionMarks.bottom);
    }
}

void EraseAnswerArea(Engine& e, int task) {
    Canvas* cv = e.TargetCanvas;
    if (!cv) return;
    // Every place any kind of answer may have been drawn: a whole number is
    // drawn three pixels above its line, a bar starts a column before its part.
    int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
    for (AnswerForm form : {AnswerForm::Whole, AnswerForm::Fraction, AnswerForm::Mixed}) {
        for (int part = 1; part <= PartCount(form); ++part) {
            const AnswerPartPlace p = PlaceOfAnswerPart(e, task, form, part);
            left = std::min(left, e.ColX(p.column - 1));
            top = std::min(top, e.RowY(p.line) - 3);
            right = std::max(right, e.ColX(p.column) + 4 * p.width);
            bottom = std::max(bottom, e.RowY(p.line) + p.height);
        }
    }
    // The column of marks and the answer key from x 469 on is not the
    // answer's: what it shows belongs to the marks, which say themselves
    // whether they are shown.
    cv->setBrushColor(kWhite);
    cv->fillRect(left, top, std::min(right, kFractionMarks.left), bottom);
}

void DrawEnteredAnswer(Engine& e, int task) {
    const TAnswerSlot& a = e.AnswerSlots[task];
    const int parts = PartCount(a.EnteredKind);
    for (int k = 1; k <= parts; ++k)
        if (!a.Parts[k].EnteredText.empty()) DrawAnswerPart(e, task, k, a.Parts[k].EnteredText);
    if (parts > 1) {
        const TAnswerPart& last = a.Parts[parts];
        DrawAnswerBar(e, last.Column, last.Line, FractionCaseOf(e, e.CurrentType()).redrawnBarEnd());
    }
}

void RedrawEnteredFractionAnswers(Engine& e) {
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) {
        SetAnswerKind(e, t, e.AnswerSlots[t].EnteredKind);
        DrawEnteredAnswer(e, t);
    }
}

namespace {
void AddWithoutBlanks(TaskOutputLine& out, std::string_view text) {
    for (std::size_t from = 0; from < text.size();) {
        std::size_t blank = text.find(' ', from);
        if (blank == std::string_view::npos) blank = text.size();
        out.append(text.substr(from, blank - from));
        from = blank + 1;
    }
}

// The pupil's answer added to `out`, as FractionAnswerText gives it.
void AddFractionAnswer(const TAnswerSlot& a, TaskOutputLine& out) {
    // Put together first, cut at the text limit, and then trimmed.
    TaskOutputLine s(0, {a.Parts[1].EnteredText.bytes()});
    if (a.EnteredKind == AnswerForm::Fraction) {
        s.append("/");
        AddWithoutBlanks(s, a.Parts[2].EnteredText.bytes());
    } else if (a.EnteredKind == AnswerForm::Mixed) {
        s.append(" ");
        AddWithoutBlanks(s, a.Parts[2].EnteredText.bytes());
        s.append("/");
        s.append(a.Parts[3].EnteredText.bytes());
    }
    TaskOutputLine trimmed(0, {});
    AddTrimmedAfterSlash(trimmed, s.text());
    // A bar with nothing on either side is no answer.
    if (trimmed.text() != "/") out.append(trimmed.text());
}

void AddFractionTaskLine(const FractionCase& c, const TTaskSetup& numbers, const TAnswerSlot& answer, int task,
                         TaskOutputLine& out) {
    TaskOutputLine raw(0, {});
    c.writeTaskLine(numbers, task, raw);
    AddTrimmedAfterSlash(out, raw.text());
    AddFractionAnswer(answer, out);
}
}  // namespace

Str FractionCase::taskLine(const Engine& e, int t) const {
    TaskOutputLine line(0, {});
    writeTaskLine(e.TaskSetups[t], t, line);
    return Str(line.text());
}

Str FractionAnswerText(const Engine& e, int task) {
    TaskOutputLine out(0, {});
    AddFractionAnswer(e.AnswerSlots[task], out);
    return Str(out.text());
}

Str FractionTaskLine(const Engine& e, int task) {
    TaskOutputLine out(0, {});
    AddFractionTaskLine(FractionCaseOf(e, e.CurrentType()), e.TaskSetups[task], e.AnswerSlots[task], task, out);
    return Str(out.text());
}

void RegisterFractionTasks(TaskTypeTable& t) {
    static const MixedSumsCase type9({"Regning med brøktal", 2, 6, AnswerKind::Fraction, FullTestPage::New});
    static const MixedTimesWholeCase type11({"Brøkregning", 2, 4, AnswerKind::Fraction, FullTestPage::Same});
    t[9] = &type9;
    t[11] = &type11;
}

}  // namespace ruko
