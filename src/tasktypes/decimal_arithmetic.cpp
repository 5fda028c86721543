// Types 12 "Regning med decimaltal" and 13 "Procentregning".
#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

// ---- type 12: adding and subtracting numbers with two decimals ---------------

class DecimalArithmetic final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        for (int t = 1; t <= 2; ++t) {
            for (int n = 1; n <= t + 1; ++n) {
                TNumberSlot& s = e.Num(t, n);
                s.Range = n == 1 ? 10 : 20;
                s.Low = n == 1 ? 10 : 0;
                s.Width = 4;
                s.Decimals = 2;
                s.Column = 3 * n;
                s.Line = 2 * t;
            }
        }
    }

    // Each task's answer sits on its own task's line, 2 or 4.
    void setUpReturn(Engine& e) const override {
        e.BeginLines(4, 6);
        for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 5, 2, 41, 2 * t);
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            // The sum is kept in hundredths: a difference that is zero must not
            // pass as a tiny positive rounding error.
            std::int64_t hundredths = 0;
            // The whole task is redrawn until its total is positive, so the subtractions never
            // outweigh the first number; for example, 12.35 - 14.07 is thrown away.
            do {
                hundredths = 0;
                e.Num(t, 1).Sign = 1;
                for (int n = 1; n <= t + 1; ++n) {
                    TNumberSlot& s = e.Num(t, n);
                    std::int64_t v = 0;
                    do {
                        // This rounds to the nearest hundredth: 12.345 gives 1234.5 + 0.5,
                        // truncated to 1235, i.e. 12.35. A value whose hundredths digit is 0, zero
                        // itself included, is redrawn, so every number has a nonzero second
                        // decimal.
                        v = Trunc(100 * (e.R() * s.Range + s.Low) + 0.5);
                    } while (v % 10 == 0);
                    s.Value = static_cast<double>(v) / 100;
                    // The first number always keeps sign +1; only the later ones may be
                    // subtracted.
                    if (n > 1) s.Sign = e.Random(2) == 0 ? -1 : 1;
                    hundredths += s.Sign * v;
                }
            } while (hundredths <= 0);
            e.Ans(t).CorrectValue = static_cast<double>(hundredths) / 100;
        }
    }

    void drawLines(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            const TNumberSlot& first = e.Num(t, 1);
            // The line built by buildLines is drawn as one text, starting at the first number's
            // column and line.
            e.DrawText(e.ColX(first.Column), e.RowY(first.Line), kBlue, e.TemplateLines[2 * t]);
        }
    }

private:
    void buildLines(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            Str line;
            for (int n = 1; n <= t + 1; ++n) {
                TNumberSlot& s = e.Num(t, n);
                // The numbers are joined by " + " or " - " from each later slot's Sign, and the
                // line ends in " =". With 12.35 and 4.07 at sign -1, the operator between them is
                // " - ".
                s.Text = Fmt(s.Value, 4, 2);
                if (n > 1) line += s.Sign == -1 ? " - " : " + ";
                line += s.Text;
            }
            e.TemplateLines[2 * t] = line + " =";
        }
    }
};

// ---- type 13: percent and per mille ------------------------------------------

class PercentArithmetic final : public TaskType {
public:
    using TaskType::TaskType;
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        // Range, Low, step (kept in Sign), Width, Column, Line of numbers 1 and 2.
        struct Rule { int range, low, step, width, column, line; };
        // Each draw is (Trunc(R·range) + low)·step. Task 1 takes 5..95 percent, in steps of 5, of
        // 200..1500, in steps of 50. Task 2 takes 2..9 per mille of 2000..50000, in steps of 1000.
        // Task 3 pairs a percentage of 5..60 with a part of 50..900.
        static constexpr Rule kRules[3][2] = {
            {{19, 1, 5, 4, 1, 2}, {27, 4, 50, 5, 13, 2}},
            {{8, 2, 1, 4, 1, 3}, {49, 2, 1000, 5, 13, 3}},
            {{12, 1, 5, 4, 1, 5}, {18, 1, 50, 4, 23, 5}},
        };
        for (int t = 1; t <= 3; ++t) {
            for (int n = 1; n <= 2; ++n) {
                const Rule& r = kRules[t - 1][n - 1];
                TNumberSlot& s = e.Num(t, n);
                s.Range = r.range;
                s.Low = r.low;
                s.Sign = r.step;
                s.Width = r.width;
                s.Decimals = 0;
                s.Column = r.column;
                s.Line = r.line;
            }
        }
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(6, 8);
        e.TemplateLines[2] = WL<"      % af          =">();
        e.TemplateLines[3] = WL<"      ‰ af          =">();
        e.TemplateLines[5] = WL<"      % af et beløb er    ">();
        e.TemplateLines[6] = WL<"       Beløbet er: ">();
        e.SetAnswer(1, 5, 0, 40, 2);
        e.SetAnswer(2, 5, 0, 40, 3);
        e.SetAnswer(3, 5, 0, 40, 6);
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 3; ++t) {
            TNumberSlot& s1 = e.Num(t, 1);
            TNumberSlot& s2 = e.Num(t, 2);
            // Whole-number arithmetic decides whether the result is whole.
            std::int64_t num = 0, den = 1;
            do {
                const std::int64_t a = (Trunc(e.R() * s1.Range) + Trunc(s1.Low)) * s1.Sign;
                const std::int64_t b = (Trunc(e.R() * s2.Range) + Trunc(s2.Low)) * s2.Sign;
                s1.Value = static_cast<double>(a);
                s2.Value = static_cast<double>(b);
                // Task 1 is a % of b: 15 % of 400 gives 6000/100 = 60. Task 2 is a per mille of b
                // and is whole on the first draw, since b is a multiple of 1000. Task 3 finds the
                // amount whose a % is b: 20 % is 150 gives 15000/20 = 750, and a ≥ 5 keeps den
                // from being zero.
                if (t == 1) { num = b * a; den = 100; }
                else if (t == 2) { num = b * a; den = 1000; }
                else { num = b * 100; den = a; }
            } while (num % den != 0);
            e.Ans(t).CorrectValue = static_cast<double>(num / den);
        }
    }
};

}  // namespace

void RegisterDecimalArithmetic(TaskTypeTable& t) {
    // These are static objects, so the pointers stored in the table stay valid for the whole run.
    static const DecimalArithmetic type12({"Regning med decimaltal", 2, 3, AnswerKind::Text, FullTestPage::Same});
    static const PercentArithmetic type13({"Procentregning", 3, 2, AnswerKind::Text, FullTestPage::New});
    t[12] = &type12;
    t[13] = &type13;
}

}  // namespace ruko
