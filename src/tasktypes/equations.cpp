// Types 17 "Ligninger 1" and 18 "Ligninger 2": linear equations in one variable.
#include <cstdint>

#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

// A random sign: -1 or +1, equally often.
int RandomSign(Engine& e) { return e.Random(2) == 0 ? -1 : 1; }

Str SignText(int sign) { return sign > 0 ? " + " : " - "; }

// ---- type 17: whole coefficients on both sides -------------------------------

class Equations1 final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        TNumberSlot& coef = e.Num(1, 1);
        coef.Range = 9;
        coef.Low = 2;
        TNumberSlot& cons = e.Num(1, 2);
        cons.Range = 21;
        cons.Low = 0;
        e.Num(1, 3) = coef;
        e.Num(1, 4) = cons;
        for (int n = 1; n <= 4; ++n) e.Num(2, n) = e.Num(1, n);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(6, 8);
        e.SetAnswer(1, 5, 2, 40, 3);
        e.SetAnswer(2, 5, 2, 40, 6);
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot* s[5] = {nullptr, &e.Num(t, 1), &e.Num(t, 2), &e.Num(t, 3), &e.Num(t, 4)};
            std::int64_t v[5] = {};
            for (;;) {
                do {
                    for (int n = 1; n <= 4; ++n) {
                        s[n]->Value = Int(e.R() * s[n]->Range + s[n]->Low);
                        s[n]->Sign = RandomSign(e);
                        v[n] = Trunc(s[n]->Value);
                    }
                } while (v[1] == v[3]);

                int w = 0;
                if (t == 1) {
                    s[1]->Sign = 1;
                    s[3]->Sign = 1;
                } else {
                    s[2]->Sign = 1;
                    w = e.Random(2);
                    e.Num(3, 1).Sign = w;
                    if (w == 0) s[3]->Sign = 1;
                    else s[4]->Sign = 1;
                }

                // s1·v1·u + s2·v2 = s3·v3·u + s4·v4
                std::int64_t num = s[4]->Sign * v[4] - s[2]->Sign * v[2];
                std::int64_t den = s[1]->Sign * v[1] - s[3]->Sign * v[3];
                if ((100 * num) % den != 0) continue;
                if (den < 0) {  // keeps a zero solution from becoming -0
                    num = -num;
                    den = -den;
                }
                // Most draws are rejected; only the kept one is written out.
                for (int n = 1; n <= 4; ++n) s[n]->Text = Fmt(s[n]->Value, 2, 0);
                const Str& T1 = s[1]->Text;
                const Str& T3 = s[3]->Text;
                Str text;
                if (t == 1) {
                    text = T1 + "x " + RightTerm(*s[2]) + " = " + T3 + "x " + RightTerm(*s[4]);
                } else {
                    const Str c = LeftConstant(*s[2], s[1]->Sign);
                    if (w == 0) text = c + T1 + "y  = " + T3 + "y " + RightTerm(*s[4]);
                    else text = c + T1 + "y  = " + LeftConstant(*s[4], s[3]->Sign) + T3 + "y ";
                }
                s[1]->Text = text;
                e.Ans(t).CorrectValue = static_cast<double>(num) / static_cast<double>(den);
                break;
            }
        }
    }

    void drawLines(Engine& e) const override {
        for (int k = 1; k <= 6; ++k) e.DrawText(e.ColX(3), e.RowY(k), kBlue, e.TemplateLines[k]);
    }

private:
    // A constant after the variable's term: " + 12", " -  5", or a lone blank for 0.
    static Str RightTerm(const TNumberSlot& s) {
        if (s.Value == 0) return " ";
        return SignText(s.Sign) + s.Text;
    }

    // A constant before the variable's term, with the sign of that term behind it;
    // for 0 only a minus of the term is left.
    static Str LeftConstant(const TNumberSlot& s, int termSign) {
        if (s.Value == 0) return termSign < 0 ? " - " : " ";
        return s.Text + SignText(termSign);
    }

    void buildLines(Engine& e) const override {
        e.TemplateLines[1] = WL<" Løs ligningerne:">();
        e.TemplateLines[2] = e.Num(1, 1).Text;
        e.TemplateLines[3] = WL<"                 x =">();
        e.TemplateLines[5] = e.Num(2, 1).Text;
        e.TemplateLines[6] = WL<"                 y =">();
    }
};

// ---- type 18: fractions, drawn stacked -------------------------------------

struct FractionPieces {
    Str n1, d1, middle, n2, d2;
    bool twoFractions = true;
    Str OneLine() const {
        Str s = n1 + " / " + d1 + middle;
        if (twoFractions) s += n2 + " / " + d2;
        return s;
    }
};

class Equations2 final : public TaskType {
public:
    using TaskType::TaskType;
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        for (int n = 1; n <= 5; ++n) {
            TNumberSlot& s = e.Num(1, n);
            s.Range = n <= 3 ? 10 : 9;
            s.Low = n <= 3 ? 1 : 2;
            s.Sign = 1;
            s.Column = 13;
            s.Line = 3;
            e.Num(2, n) = s;  // the pool the equation is drawn from
        }
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(5, 7);
        e.SetAnswer(1, 5, 2, 40, 5);
    }

    void generate(Engine& e) const override {
        const int w = e.Random(3);
        e.Num(3, 1).IntValue = w;
        e.Num(1, 2).Sign = 1;
        static constexpr int kFromPool[3][4] = {{1, 4, 2, 5}, {1, 2, 3, 4}, {4, 1, 2, 0}};
        int sign = 1;
        // Looked up once: most screens take dozens of draws.
        TNumberSlot* const pool[6] = {nullptr, &e.Num(2, 1), &e.Num(2, 2), &e.Num(2, 3), &e.Num(2, 4), &e.Num(2, 5)};
        const TNumberSlot* const fixed[5] = {nullptr, &e.Num(1, 1), &e.Num(1, 2), &e.Num(1, 3), &e.Num(1, 4)};
        // The pool's ranges start at 1 or more, so a draw is a whole number
        // from the truncation alone; only the kept draw goes into the slots.
        double range[6] = {};
        double low[6] = {};
        for (int n = 1; n <= 5; ++n) {
            range[n] = pool[n]->Range;
            low[n] = pool[n]->Low;
        }
        // Where each of the equation's four numbers is read from: a drawn
        // number of the pool or a slot's fixed one.
        int poolValue[6] = {};
        const int* source[5] = {};
        for (int n = 1; n <= 4; ++n) {
            const int from = kFromPool[w][n - 1];
            source[n] = from > 0 ? &poolValue[from] : &fixed[n]->IntValue;
        }
        for (;;) {
            for (int n = 1; n <= 5; ++n) poolValue[n] = static_cast<int>(Int(e.R() * range[n] + low[n]));
            auto v = [&source](int n) { return static_cast<std::int64_t>(*source[n]); };
            // x = num / den; only whole solutions and fractions in lowest terms are kept.
            std::int64_t num = 0;
            std::int64_t den = 1;
            if (w == 0) {
                num = v(3) * v(2);
                den = v(1) * v(4);
            } else if (w == 1) {
                num = v(1) * v(4);
                den = v(2) * v(3);
            } else {
                sign = RandomSign(e);
                num = (v(3) - sign * v(2)) * v(1);
            }
            if (num % den != 0) continue;
            if (w != 2 && (Gcd(v(1), v(2)) != 1 || Gcd(v(3), v(4)) != 1)) continue;
            e.Ans(1).CorrectValue = static_cast<double>(num / den);
            break;
        }
        for (int n = 1; n <= 5; ++n) {
            pool[n]->Value = poolValue[n];
            pool[n]->IntValue = poolValue[n];
        }
        for (int n = 1; n <= 4; ++n) {
            if (kFromPool[w][n - 1] > 0) e.Num(1, n) = e.Num(2, kFromPool[w][n - 1]);
        }
        if (w == 2) e.Num(1, 2).Sign = sign;
        // Most draws are rejected; only the kept one's numbers need their texts.
        for (int n = 1; n <= 5; ++n) e.Num(2, n).Text = IntStr(e.Num(2, n).IntValue);
        for (int n = 1; n <= 4; ++n) {
            if (kFromPool[w][n - 1] > 0) e.Num(1, n).Text = e.Num(2, kFromPool[w][n - 1]).Text;
        }
    }

    bool draw(Engine& e) const override {
        const FractionPieces f = buildLines(e);
        const int c = e.Num(1, 1).Column;
        const int l = e.Num(1, 1).Line;
        e.DrawText(e.ColX(1), e.RowY(1), kBlue, e.TemplateLines[1]);
        e.DrawText(e.ColX(3), e.RowY(5), kBlue, e.TemplateLines[5]);
        drawFraction(e, f.n1, f.d1, c);
        e.DrawText(e.ColX(c + 7), e.RowY(l), kBlue, f.middle);
        if (f.twoFractions) drawFraction(e, f.n2, f.d2, c + 14);
        return true;
    }

    bool render(Engine& e) const override {
        buildLines(e);
        return true;
    }

private:
    static FractionPieces Pieces(Engine& e) {
        const TNumberSlot& a = e.Num(1, 1);
        const TNumberSlot& b = e.Num(1, 2);
        FractionPieces f;
        switch (e.Num(3, 1).IntValue) {
            case 0:
                f.n1 = a.Value > 1 ? a.Text + "x" : Str("x");
                f.d1 = b.Text;
                break;
            case 1:
                f.n1 = a.Text;
                f.d1 = b.Value > 1 ? b.Text + "x" : Str("x");
                break;
            default:
                f.n1 = "x";
                f.d1 = a.Text;
                f.middle = SignText(b.Sign) + b.Text + " = " + e.Num(1, 3).Text;
                f.twoFractions = false;
                return f;
        }
        f.middle = " = ";
        f.n2 = e.Num(1, 3).Text;
        f.d2 = e.Num(1, 4).Text;
        return f;
    }

    static FractionPieces buildLines(Engine& e) {
        const FractionPieces f = Pieces(e);
        e.TemplateLines[1] = WL<" Løs ligningen:">();
        e.TemplateLines[3] = f.OneLine();
        e.TemplateLines[5] = WL<"                 x =">();
        return f;
    }

    // Numerator over denominator with a bar, the bar's left end one column
    // before `column`; the shorter of the two moves right by about half a character.
    static void drawFraction(Engine& e, const Str& num, const Str& den, int column) {
        const int l = e.Num(1, 1).Line;
        const int numShift = den.size() > num.size() ? 7 : 0;
        const int denShift = den.size() < num.size() ? 7 : 0;
        e.DrawText(e.ColX(column) + numShift, e.RowY(l) - 10, kBlue, num);
        e.DrawText(e.ColX(column) + denShift, e.RowY(l) + 9, kBlue, den);
        if (Canvas* cv = e.TargetCanvas) {
            // The thick pen is left on for whatever is drawn next, as the
            // screen has always done.
            cv->setPenColor(kBlue);
            cv->setPenWidth(2);
            cv->line(e.ColX(column - 1), e.RowY(l) + 10, e.ColX(column + 5), e.RowY(l) + 10);
        }
    }
};

}  // namespace

void RegisterEquations(TaskTypeTable& t) {
    static const Equations1 type17({"Ligninger 1", 2, 4, AnswerKind::Text, FullTestPage::New});
    static const Equations2 type18({"Ligninger 2", 1, 4, AnswerKind::Text, FullTestPage::Same});
    t[17] = &type17;
    t[18] = &type18;
}

}  // namespace ruko
