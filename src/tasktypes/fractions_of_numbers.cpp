// Type 10 "Brøkdele af tal": a fraction of a whole number, and the whole
// number of which a fraction is known.
#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

class FractionsOfNumbers final : public TaskType {
public:
    using TaskType::TaskType;
    void setUp(Engine& e, int) const override {
        writeLines(e);
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot& whole = e.Num(t, 1);
            whole.Range = 990;
            whole.Low = 10;
            whole.Width = 7;
            whole.Decimals = 0;
            whole.Column = 12;
            whole.Line = 3 * t - 1;
            // Numerator and denominator share one slot's rules; the denominator's
            // range is the one generation reads, the numerator follows from it.
            TNumberSlot& num = e.Num(t, 2);
            num.Range = 11;
            num.Low = 2;
            num.Width = 7;
            num.Decimals = 0;
            num.Column = 6;
            num.Line = 3 * t - 1;
            e.Num(t, 3) = num;
        }
    }

    void setUpReturn(Engine& e) const override { writeLines(e); }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot& whole = e.Num(t, 1);
            TNumberSlot& num = e.Num(t, 2);
            TNumberSlot& den = e.Num(t, 3);
            std::int64_t n = 0, a = 0, b = 0;
            for (;;) {
                // This draws a number and a denominator of 2..12, takes a numerator from e.Random,
                // then reduces the fraction, so 6/8 becomes 3/4.
                n = Trunc(e.R() * whole.Range + whole.Low);
                b = Trunc(e.R() * den.Range + den.Low);
                a = e.Random(static_cast<int>(b - 1)) + 1;
                const std::int64_t g = Gcd(a, b);
                a /= g;
                b /= g;
                // Task 1 divides the number by the denominator, task 2 by the numerator.
                if (n % (t == 1 ? b : a) == 0) break;
            }
            whole.IntValue = static_cast<int>(n);
            num.IntValue = static_cast<int>(a);
            den.IntValue = static_cast<int>(b);
            // The result is exact because the loop kept only an n divisible by the divisor. In
            // task 1, 3/4 of 120 is 120·3/4 = 90. In task 2, 3/4 of a number is 120, so the number
            // is 120·4/3 = 160.
            e.Ans(t).CorrectValue = static_cast<double>(t == 1 ? n * a / b : n * b / a);
        }
    }

    bool draw(Engine& e) const override {
        Canvas* cv = e.TargetCanvas;
        for (int t = 1; t <= 2; ++t) {
            for (int n = 1; n <= 3; ++n) {
                TNumberSlot& s = e.Num(t, n);
                s.Text = IntStr(s.IntValue);
                const int x = s.Column, y = e.RowY(s.Line);
                if (n == 1) {
                    e.DrawText(e.ColX(x), y, kBlue, wholeText(t, s.Text));
                } else if (n == 2) {
                    // The numerator is raised 10 pixels and moved two columns right, over the bar
                    // that runs from column 7 to column 11.
                    e.DrawText(e.ColX(x + 2), y - 10, kBlue, s.Text);
                } else {
                    // A two-digit denominator starts one column earlier so that
                    // it stays centred under the bar.
                    e.DrawText(e.ColX(s.IntValue < 10 ? x + 2 : x + 1), y + 9, kBlue, s.Text);
                }
                // Task t's printed line is rewritten on every pass; it holds all three numbers
                // only after the pass for the denominator.
                writeTaskLine(e, t);
                const TNumberSlot& bar = e.Num(t, 2);
                if (cv) cv->setPenColor(kBlue);
                e.DrawLine(e.ColX(bar.Column + 1), e.RowY(bar.Line) + 10, e.ColX(bar.Column + 5),
                           e.RowY(bar.Line) + 10, 2);
                // Pen width 2 stays set for whatever is drawn after.
                if (cv) cv->setPenWidth(2);
            }
        }
        // Task 2's answer line gets its label, drawn at column 17, five columns right of the whole
        // number.
        e.TemplateLines[6] = kAnswerLine;
        e.DrawText(e.ColX(e.Num(2, 1).Column + 5), e.RowY(6), kBlue, "Tallet er: ");
        return true;
    }

    // This builds the same texts and task lines as draw, without putting anything on a canvas.
    bool render(Engine& e) const override {
        for (int t = 1; t <= 2; ++t) {
            for (int n = 1; n <= 3; ++n) e.Num(t, n).Text = IntStr(e.Num(t, n).IntValue);
            writeTaskLine(e, t);
        }
        e.TemplateLines[6] = kAnswerLine;
        return true;
    }

private:
    static constexpr const char* kAnswerLine = "             Tallet er:";

    static void writeLines(Engine& e) {
        e.BeginLines(6, 8);
        for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 5, 0, 35, 4 * t - 2);
    }

    static Str wholeText(int t, const Str& n) {
        // Task 1 reads "of n =" and task 2 "of a number is n", each following the fraction to its
        // left.
        return t == 1 ? Str(" af ") + n + " =" : Str(" af et tal er ") + n;
    }

    // The printed form of task t, the fraction written as a/b.
    static void writeTaskLine(Engine& e, int t) {
        const Str fraction = e.Num(t, 2).Text + "/" + e.Num(t, 3).Text;
        const Str& n = e.Num(t, 1).Text;
        e.TemplateLines[2 * t] =
            t == 1 ? fraction + "  af " + n + " = " : fraction + "  af et tal er " + n;
    }
};

}  // namespace

void RegisterFractionsOfNumbers(TaskTypeTable& t) {
    // The object is static, so the table's pointer stays valid for the whole run.
    static const FractionsOfNumbers type10({"Brøkdele af tal", 2, 3, AnswerKind::Text, FullTestPage::Same});
    t[10] = &type10;
}

}  // namespace ruko
