// Types 14 "Encifret regning" and 15 "Flytte komma".
#include <algorithm>

#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

// -1 or +1, picked by whether Random(2) gives 0.
int RandomSign(Engine& e) { return e.Random(2) == 0 ? -1 : 1; }

// Only -1 gives a minus; +1, and the Sign 0 that setUp leaves, both give a plus.
Str Operator(int sign) { return sign == -1 ? " - " : " + "; }

// ---- type 14: single digits with products and brackets ----------------------

class SingleDigit final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    // setUpReturn runs first, and the slots are then set up per task: numbersOf gives tasks 1 and
    // 2 four numbers and task 3 six, all on screen line t + 1.
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        // Range and Low of each number; a bracket may open with 0, which the
        // line then leaves out, so that the bracket is negative.
        struct Rule { int range, low; };
        // Rows are tasks 1 to 3. generate draws Trunc(R·Range + Low), so if R lies in [0,1), {9,1}
        // gives 1 to 9, {8,2} gives 2 to 9 and {10,0} gives 0 to 9. The trailing {0,0} of rows 1
        // and 2 are never read, because those tasks have only four numbers.
        static constexpr Rule kRules[3][6] = {
            {{9, 1}, {9, 1}, {9, 1}, {9, 1}, {0, 0}, {0, 0}},
            {{9, 1}, {8, 2}, {10, 0}, {9, 1}, {0, 0}, {0, 0}},
            {{8, 2}, {8, 2}, {10, 0}, {9, 1}, {10, 0}, {9, 1}},
        };
        for (int t = 1; t <= 3; ++t) {
            for (int n = 1; n <= numbersOf(t); ++n) {
                TNumberSlot& s = e.Num(t, n);
                s.Range = kRules[t - 1][n - 1].range;
                s.Low = kRules[t - 1][n - 1].low;
                s.Sign = 0;
                s.Width = 1;
                s.Decimals = 0;
                s.Column = 1;
                s.Line = t + 1;
            }
            // The answer box for task t goes on line t + 1, beside its expression.
            e.SetAnswer(t, 2, 0, 40, t + 1);
        }
    }

    void setUpReturn(Engine& e) const override { e.BeginLines(4, 6); }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 3; ++t) {
            int v = 0;
            // All numbers and signs of the task are drawn again until its value is positive. For
            // example, task 1 with 3 - 2·4 + 5 gives 0, so it is drawn again.
            do {
                for (int n = 1; n <= numbersOf(t); ++n) {
                    TNumberSlot& s = e.Num(t, n);
                    s.IntValue = static_cast<int>(Trunc(e.R() * s.Range + s.Low));
                    s.Sign = RandomSign(e);
                }
                v = value(e, t);
            } while (v <= 0);
            e.Ans(t).CorrectValue = v;
        }
    }

    void drawLines(Engine& e) const override {
        for (int t = 1; t <= 3; ++t) e.DrawText(e.ColX(1), e.RowY(t + 1), kBlue, e.TemplateLines[t + 1]);
    }

private:
    // Integer division makes t / 3 equal 0 for tasks 1 and 2 and 1 for task 3, which gives 4, 4
    // and 6.
    static int numbersOf(int t) { return 2 * (t / 3) + 4; }

    // Computes what the line that buildLines writes evaluates to. In task 2, 5 - 3·(0 - 4) gives
    // 17, and the line reads "5 - 3(- 4)".
    static int value(Engine& e, int t) {
        auto v = [&e, t](int n) { return e.Num(t, n).IntValue; };
        const int s2 = e.Num(t, 2).Sign, s4 = e.Num(t, 4).Sign;
        switch (t) {
            case 1: return v(1) + s2 * v(2) * v(3) + s4 * v(4);
            case 2: return v(1) + s2 * v(2) * (v(3) - v(4));
            // Task 3 reads no Sign: both of its products are always added.
            default: return v(1) * (v(3) - v(4)) + v(2) * (v(5) - v(6));
        }
    }

    // "c - d", or "-d" / "- d" when c is 0 and so left out.
    static Str bracket(const TNumberSlot& c, const TNumberSlot& d, const char* zeroLead) {
        // c is only left out when its IntValue is 0, because Low is never below 0. The first
        // bracket of task 3 passes "-", so that bracket shows as "(-4)".
        return Str("(") + (c.IntValue > 0 ? c.Text + " - " : Str(zeroLead)) + d.Text + ")";
    }

    // Text is refreshed from IntValue first, because every line below is built from Text.
    void buildLines(Engine& e) const override {
        for (int t = 1; t <= 3; ++t)
            for (int n = 1; n <= numbersOf(t); ++n) e.Num(t, n).Text = IntStr(e.Num(t, n).IntValue);
        auto x = [&e](int t, int n) -> const TNumberSlot& { return e.Num(t, n); };
        e.TemplateLines[2] = x(1, 1).Text + Operator(x(1, 2).Sign) + x(1, 2).Text + WL<"·">() +
                             x(1, 3).Text + Operator(x(1, 4).Sign) + x(1, 4).Text;
        e.TemplateLines[3] =
            x(2, 1).Text + Operator(x(2, 2).Sign) + x(2, 2).Text + bracket(x(2, 3), x(2, 4), "- ");
        e.TemplateLines[4] = x(3, 1).Text + bracket(x(3, 3), x(3, 4), "-") + " + " + x(3, 2).Text +
                             bracket(x(3, 5), x(3, 6), "- ");
        // Pad the shorter lines so that the "=" signs stand one below the other
        // in the fixed-pitch screen font.
        const int longest = static_cast<int>(e.TemplateLines[4].size());
        for (int line = 2; line <= 3; ++line) {
            const int pad = std::clamp(longest - static_cast<int>(e.TemplateLines[line].size()), 0, 15);
            e.TemplateLines[line] = e.TemplateLines[line] + Str(std::string(static_cast<std::size_t>(pad), ' '));
        }
        for (int line = 2; line <= 4; ++line) e.TemplateLines[line] = e.TemplateLines[line] + " =";
    }
};

// ---- type 15: multiplying and dividing by 10, 100 and 1000 ------------------

class MoveDecimalPoint final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    // Task 1 multiplies x by a power of ten, and task 2 divides x by one.
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot& x = e.Num(t, 1);
            x.Range = t == 1 ? 99 : 9999;
            x.Low = 1;
            x.Width = t == 1 ? 6 : 8;
            x.Decimals = t == 1 ? 3 : 2;
            x.Column = 3;
            x.Line = 2 * t;
            TNumberSlot& power = e.Num(t, 2);
            power.Range = 3;
            power.Low = 0;
            power.Width = 4;
            power.Decimals = 0;
            power.Column = 10;
            power.Line = 2 * t;
        }
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(4, 6);
        for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 8, 5, 35, 2 * t);
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot& x = e.Num(t, 1);
            // If Random(3) gives 0 to 2, task 1 shows 1 to 3 decimals and task 2 shows 0 to 2.
            // This overrides the Decimals and Width that setUp set.
            const int d = e.Random(3) + 2 - t;
            x.Decimals = d;
            x.Width = d + 3;
            const double p = Pow10(d);
            std::int64_t units = 0;  // the number in units of its last shown decimal
            do {
                // units is redrawn while its last digit is 0, so the last shown decimal is never
                // 0. With d = 0, this means the whole number is not a multiple of 10.
                units = Trunc(p * (e.R() * x.Range + x.Low) + 0.5);
            } while (units % 10 == 0);
            x.Value = static_cast<double>(units) / p;
            x.Text = Fmt(x.Value, d + 3, d);

            TNumberSlot& power = e.Num(t, 2);
            // k is 1 to 3, giving a power of 10, 100 or 1000, which needs k + 1 digits.
            const int k = e.Random(3) + 1;
            power.Value = Pow10(k);
            power.Width = k + 1;
            power.Text = Fmt(power.Value, k + 1, 0);

            TAnswerSlot& a = e.Ans(t);
            // Dividing the exact whole number of units once keeps the answer the
            // nearest double to the true one.
            if (t == 1) {
                // With 3.47, where units = 347 and d = 2, and k = 1, this gives 3470 / 100 = 34.7
                // with max(2 - 1, 0) = 1 decimal.
                a.CorrectValue = static_cast<double>(units) * Pow10(k) / p;
                a.Decimals = std::max(d - k, 0);
                a.Width = (d + 3) + a.Decimals + k;
            } else {
                // With the same 3.47 and k = 1, this gives 347 / 1000 = 0.347, which needs d + k =
                // 3 decimals.
                a.CorrectValue = static_cast<double>(units) / Pow10(d + k);
                a.Decimals = d + k;
                a.Width = d + k + 3;
            }
        }
    }

    void drawLines(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            const TNumberSlot& x = e.Num(t, 1);
            e.DrawText(e.ColX(x.Column), e.RowY(x.Line), kBlue, e.TemplateLines[2 * t]);
        }
    }

private:
    void buildLines(Engine& e) const override {
        e.TemplateLines[2] = e.Num(1, 1).Text + WL<" · ">() + e.Num(1, 2).Text + "  =";
        e.TemplateLines[4] = e.Num(2, 1).Text + " : " + e.Num(2, 2).Text + "  =";
    }
};

}  // namespace

void RegisterSingleDigit(TaskTypeTable& t) {
    // The objects are function-local statics, so the pointers stored in the table stay valid after
    // this function returns.
    static const SingleDigit type14({"Encifret regning", 3, 6, AnswerKind::Text, FullTestPage::Same});
    static const MoveDecimalPoint type15({"Flytte komma", 2, 2, AnswerKind::Text, FullTestPage::Same});
    t[14] = &type14;
    t[15] = &type15;
}

}  // namespace ruko
