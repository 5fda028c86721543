// Type 20 "Reducer": an expression with parentheses in two letters, answered
// with the reduced expression as text.
#include "tasktypes/reducing.h"

#include <cstdint>

#include "tasktypes/families.h"

namespace ruko {

namespace {

// Where the screen's choices live: task 3 number 1 the pattern, task 2
// number 1 the letter pair. Answer slot 2 carries the second accepted text.
constexpr int kPatternTask = 3;
constexpr int kLetterTask = 2;
constexpr int kAlternativeSlot = 2;

int RandomSign(Engine& e) { return e.Random(2) == 0 ? -1 : 1; }

Str Letter(char l) { return Str(std::string(1, l)); }
Str S(int s) { return s > 0 ? " + " : " - "; }
Str M(int s) { return s < 0 ? "-" : ""; }
Str U(std::int64_t n, char l) { return n == 1 ? Letter(l) : IntStr(n) + Letter(l); }
Str V(int s, std::int64_t n, char l) { return M(s) + U(n, l); }

// A term of the result: a zero coefficient leaves no trace, and 1 and -1 are
// never written before a letter.
Str LetterTerm(std::int64_t c, char l) {
    if (c == 0) return Str();
    if (c == 1) return Letter(l);
    if (c == -1) return Str("-") + Letter(l);
    return IntStr(c) + Letter(l);
}
Str ConstantTerm(std::int64_t c) { return c == 0 ? Str() : IntStr(c); }

class Reducing final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        for (int k = 1; k <= 4; ++k) {
            TNumberSlot& s = e.Num(1, k);
            s.Range = 12;
            s.Low = 1;
            s.Sign = 1;
            s.Column = 11;
            s.Line = 3;
        }
        setUpReturn(e);
    }

    // The numbers, signs and choices come back from the archive.
    void setUpReturn(Engine& e) const override {
        e.BeginLines(4, 6);
        e.SetAnswer(1, 11, 0, 30, 4);
    }

    void generate(Engine& e) const override {
        const int K = e.Random(6);
        e.Num(kPatternTask, 1).IntValue = K;
        // A factor written before a parenthesis is never 1.
        do {
            for (int k = 1; k <= 4; ++k) {
                TNumberSlot& s = e.Num(1, k);
                s.IntValue = static_cast<int>(Trunc(e.R() * 12 + 1));
                s.Text = IntStr(s.IntValue);
                s.Sign = RandomSign(e);
            }
        } while ((K == 0 && e.Num(1, 1).IntValue < 2) || (K == 1 && e.Num(1, 2).IntValue < 2));
        e.Num(kLetterTask, 1).IntValue = e.Random(2);

        const Reduction r = Reduce(e);
        e.Num(1, 1).Text = r.expression;
        e.Ans(1).Parts[1].CorrectText = r.mainText;
        e.Ans(kAlternativeSlot).Parts[1].CorrectText = r.alternative;
        e.Ans(1).CorrectValue = -1;  // the answer is a text; no value is compared
    }

    void drawLines(Engine& e) const override {
        const TNumberSlot& expr = e.Num(1, 1);
        e.DrawText(e.ColX(1), e.RowY(1), kBlue, e.TemplateLines[1]);
        e.DrawText(e.ColX(expr.Column), e.RowY(expr.Line), kBlue, e.TemplateLines[3]);
    }

    // The second order of the two terms. A cancelled-out result has no second
    // form, and an empty text must not pass for one.
    std::optional<bool> valueCheck(const Engine& e, int) const override {
        const Str& alternative = e.AnswerSlots[kAlternativeSlot].Parts[1].CorrectText;
        return !alternative.empty() && e.AnswerSlots[1].Parts[1].EnteredText == alternative;
    }

    bool writesOwnAnswerTexts() const override { return true; }

    // The one answer is a letter expression such as "3a+2b", in a wider box.
    int answerBoxWidth(int task) const override { return task == 1 ? 145 : 100; }
    bool takesKey(int box, char k) const override {
        return box == 1 && (k == 8 || k == '+' || k == 'a' || k == 'b' || k == 'x' || k == 'y');
    }

private:
    void buildLines(Engine& e) const override {
        e.TemplateLines[1] = WL<" Reducer">();
        e.TemplateLines[3] = e.Num(1, 1).Text;
        e.TemplateLines[4] = WL<"              Resultat:  ">();
    }
};

}  // namespace

Reduction Reduce(const Engine& e) {
    const TTaskSetup& slots = e.TaskSetups[1];
    std::int64_t n[5] = {};
    int s[5] = {};
    Str t[5];
    for (int k = 1; k <= 4; ++k) {
        n[k] = slots[k].IntValue;
        s[k] = slots[k].Sign;
        t[k] = IntStr(n[k]);
    }
    const int j = e.TaskSetups[kLetterTask][1].IntValue == 1 ? 1 : 0;
    const char P = "abxy"[2 * j];
    const char Q = "abxy"[2 * j + 1];

    Reduction r;
    std::int64_t c1 = 0, c2 = 0;
    bool constantSecond = false;
    switch (e.TaskSetups[kPatternTask][1].IntValue) {
        case 0:  // s1n1(s2n2 P + s3n3 Q) + s4n4 Q
            r.expression = M(s[1]) + t[1] + "(" + V(s[2], n[2], P) + S(s[3]) + U(n[3], Q) + ")" + S(s[4]) +
                           U(n[4], Q) + " = ";
            c1 = s[1] * n[1] * s[2] * n[2];
            c2 = s[1] * n[1] * s[3] * n[3] + s[4] * n[4];
            break;
        case 1:  // s1n1 P + s2n2(s3n3 P + s4n4)
            r.expression = V(s[1], n[1], P) + S(s[2]) + t[2] + "(" + V(s[3], n[3], P) + S(s[4]) + t[4] +
                           ")  = ";
            c1 = s[1] * n[1] + s[2] * n[2] * s[3] * n[3];
            c2 = s[2] * n[2] * s[4] * n[4];
            constantSecond = true;
            break;
        case 2:  // s1n1 P - (s2n2 + s3n3 P) + s4n4
            r.expression = V(s[1], n[1], P) + " -(" + M(s[2]) + t[2] + S(s[3]) + U(n[3], P) + ")" +
                           S(s[4]) + t[4] + " = ";
            c1 = s[1] * n[1] - s[3] * n[3];
            c2 = s[4] * n[4] - s[2] * n[2];
            constantSecond = true;
            break;
        case 3:  // s1n1 P + s2(s3n3 Q + s4n4 P)
            r.expression = V(s[1], n[1], P) + (s[2] > 0 ? " +" : " -") + "(" + V(s[3], n[3], Q) +
                           S(s[4]) + U(n[4], P) + ") = ";
            c1 = s[1] * n[1] + s[2] * s[4] * n[4];
            c2 = s[2] * s[3] * n[3];
            break;
        case 4:  // s1n1 P + s2n2 Q - (s3n3 P + s4n4 Q)
            r.expression = V(s[1], n[1], P) + S(s[2]) + U(n[2], Q) + " -(" + V(s[3], n[3], P) +
                           S(s[4]) + U(n[4], Q) + ") = ";
            c1 = s[1] * n[1] - s[3] * n[3];
            c2 = s[2] * n[2] - s[4] * n[4];
            break;
        default:  // s1n1 P + s2n2 - (s3n3 + s4n4 P)
            r.expression = V(s[1], n[1], P) + S(s[2]) + t[2] + " -(" + M(s[3]) + t[3] + S(s[4]) +
                           U(n[4], P) + ") = ";
            c1 = s[1] * n[1] - s[4] * n[4];
            c2 = s[2] * n[2] - s[3] * n[3];
            constantSecond = true;
            break;
    }

    const Str F = LetterTerm(c1, P);
    const Str G = constantSecond ? ConstantTerm(c2) : LetterTerm(c2, Q);
    if (c1 == 0 && c2 == 0) {  // only patterns 2, 4 and 5 can cancel out
        r.mainText = "0";
    } else {
        r.mainText = F + (c2 > 0 ? "+" : "") + G;
        r.alternative = G + (c1 > 0 ? "+" : "") + F;
    }
    return r;
}

void RegisterReducing(TaskTypeTable& t) {
    static const Reducing type20({"Reducer", 1, 6, AnswerKind::Text, FullTestPage::Same});
    t[20] = &type20;
}

}  // namespace ruko
