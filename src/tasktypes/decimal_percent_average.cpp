// Types 6 "Til decimaltal", 7 "Til %" and 8 "Gennemsnit".
#include <string>

#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// ---- types 6 and 7: a mixed number and one more number, as decimal or percent

// Task 1 is the mixed number W N/D in task 1's slots 1 to 3 (IntValue); task 2
// is one number in task 2's slot 1: a percentage (type 6) or a decimal (type 7).
class DecimalOrPercent final : public TaskType {
public:
    DecimalOrPercent(const TaskCatalogueEntry& row, bool toPercent) : TaskType(row), toPercent_(toPercent) {}

    void setUp(Engine& e, int) const override {
        TNumberSlot& w = e.Num(1, 1);
        w.Range = 12;
        w.Low = -2;
        w.Column = 18;
        w.Line = 3;
        TNumberSlot& n = e.Num(1, 2);
        n.Range = 9;
        n.Low = 2;
        n.Column = 20;
        n.Line = 3;
        e.Num(1, 3) = n;
        TNumberSlot& x = e.Num(2, 1);
        x.Range = toPercent_ ? 4.98 : 249;
        x.Low = toPercent_ ? 0.01 : 2;
        x.Width = toPercent_ ? 5 : 4;
        x.Decimals = toPercent_ ? 2 : 0;
        x.Column = toPercent_ ? 7 : 6;
        x.Line = 5;
        setUpReturn(e);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(5, 7);
        for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 5, toPercent_ ? 0 : 2, 40, 2 * t + 1);
    }

    void generate(Engine& e) const override {
        TNumberSlot& w = e.Num(1, 1);
        TNumberSlot& n = e.Num(1, 2);
        TNumberSlot& d = e.Num(1, 3);
        TNumberSlot& x = e.Num(2, 1);

        // A quarter of the tasks get a proper fraction.
        std::int64_t whole = Trunc(e.R() * w.Range + w.Low);
        if (whole < 0) whole = 0;

        // Task 2 as a whole count of hundredths (a percentage already is one), so
        // that its answer comes out exact rather than as 28.999999999999996.
        std::int64_t x100;
        if (toPercent_) {
            x100 = Trunc((e.R() * x.Range + x.Low) * 100);
            x.Value = static_cast<double>(x100) / 100;
        } else {
            x100 = Trunc(e.R() * x.Range + x.Low);
            x.Value = static_cast<double>(x100);
        }
        x.Text = Fmt(x.Value, x.Width, x.Decimals);

        // Only denominators whose fractions end as short decimals and whole percents.
        std::int64_t den = 0;
        do {
            den = Trunc(e.R() * d.Range + d.Low);
        } while (den != 2 && den != 4 && den != 5 && den != 10);
        std::int64_t num = e.Random(static_cast<int>(den) - 1) + 1;
        const std::int64_t g = Gcd(num, den);
        num /= g;
        den /= g;
        w.IntValue = static_cast<int>(whole);
        n.IntValue = static_cast<int>(num);
        d.IntValue = static_cast<int>(den);

        const std::int64_t improper = whole * den + num;
        if (toPercent_) {
            // den divides 100, so both answers are whole percents.
            e.Ans(1).CorrectValue = static_cast<double>(100 * improper / den);
            e.Ans(2).CorrectValue = static_cast<double>(x100);
        } else {
            e.Ans(1).CorrectValue = static_cast<double>(improper) / static_cast<double>(den);
            e.Ans(2).CorrectValue = static_cast<double>(x100) / 100;
        }
    }

    bool draw(Engine& e) const override {
        TNumberSlot& w = e.Num(1, 1);
        TNumberSlot& n = e.Num(1, 2);
        TNumberSlot& d = e.Num(1, 3);
        TNumberSlot& x = e.Num(2, 1);
        e.TemplateLines[1] = instruction();
        e.DrawText(e.ColX(1), e.RowY(1), kBlue, e.TemplateLines[1]);

        if (w.IntValue > 0) {
            w.Text = IntStr(w.IntValue);
            e.DrawText(e.ColX(w.Column), e.RowY(w.Line), kBlue, w.Text);
        } else {
            w.Text = " ";
        }
        n.Text = IntStr(n.IntValue);
        e.DrawText(e.ColX(n.Column + 2), e.RowY(n.Line) - 10, kBlue, n.Text);
        // A two-digit denominator starts one column earlier to stay centred under the bar.
        d.Text = IntStr(d.IntValue);
        const int dColumn = d.IntValue < 10 ? d.Column + 2 : d.Column + 1;
        e.DrawText(e.ColX(dColumn), e.RowY(d.Line) + 9, kBlue, d.Text);

        e.TemplateLines[3] =
            Str(Blanks(toPercent_ ? 5 : 6)) + w.Text + " " + n.Text + "/" + d.Text + "  = ";
        x.Text = Fmt(x.Value, x.Width, x.Decimals);
        e.TemplateLines[5] = Str(Blanks(6)) + x.Text + (toPercent_ ? " = " : " % = ");

        if (Canvas* cv = e.TargetCanvas) {
            // Drawn directly: the bar's pen width stays 2 for what follows.
            const int y = e.RowY(n.Line) + 10;
            cv->setPenColor(kBlue);
            cv->setPenWidth(2);
            cv->line(e.ColX(n.Column + 1), y, e.ColX(n.Column + 5), y);
        }
        e.DrawText(e.ColX(w.Column + 8), e.RowY(w.Line), kBlue, "=");
        e.DrawText(e.ColX(x.Column), e.RowY(x.Line), kBlue, e.TemplateLines[5]);
        return true;
    }

    bool render(Engine& e) const override {
        TNumberSlot& w = e.Num(1, 1);
        TNumberSlot& n = e.Num(1, 2);
        TNumberSlot& d = e.Num(1, 3);
        TNumberSlot& x = e.Num(2, 1);
        e.TemplateLines[1] = instruction();
        w.Text = IntStr(w.IntValue);
        n.Text = IntStr(n.IntValue);
        d.Text = IntStr(d.IntValue);
        const Str fraction = n.Text + "/" + d.Text + "  = ";
        e.TemplateLines[3] = w.IntValue == 0 ? Str(Blanks(7)) + fraction
                                             : Str(Blanks(6)) + w.Text + " " + fraction;
        x.Text = Fmt(x.Value, x.Width, x.Decimals);
        e.TemplateLines[5] = toPercent_ ? Str(Blanks(7)) + x.Text + " = "
                                        : Str(Blanks(6)) + x.Text + " % = ";
        return true;
    }

private:
    Str instruction() const { return toPercent_ ? "Omskriv til % :" : "Omskriv til decimaltal:"; }

    bool toPercent_;
};

// ---- type 8: the average of two to six whole numbers -------------------------

int CountOfNumbers(Engine& e) {
    const int k = e.Num(1, 1).IntValue;
    if (k < 2 || k > kMaxNumbers) throwRange("count of numbers", k, 2, kMaxNumbers);
    return k;
}

// "   12,  7,  15 og  10" from the task's numbers, into number 1's Text.
void WriteNumbersText(Engine& e) {
    const int k = CountOfNumbers(e);
    std::string text = Blanks(3);
    for (int i = 1; i <= k; ++i) {
        text += IntStr(Trunc(e.Num(1, i).Value)).bytes();
        if (i < k - 1) text += ",  ";
        else if (i == k - 1) text += " og  ";
    }
    e.Num(1, 1).Text = Str(text);
}

class Average final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        e.Num(1, 1).IntValue = e.Random(5) + 2;
        for (int i = 1; i <= kMaxNumbers; ++i) {
            TNumberSlot& s = e.Num(1, i);
            s.Range = 15;
            s.Low = 5;
            s.Width = 4;
            s.Decimals = 0;
            s.Column = 16;
            s.Line = 3;
        }
        setUpReturn(e);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(5, 7);
        e.TemplateLines[1] = WL<"Find gennemsnit af ">();
        e.TemplateLines[5] = WL<"           Gennemsnit :">();
        e.SetAnswer(1, 4, 1, 40, 5);
    }

    void generate(Engine& e) const override {
        const int k = CountOfNumbers(e);
        for (;;) {
            std::int64_t sum = 0;
            for (int i = 1; i <= k; ++i) {
                TNumberSlot& s = e.Num(1, i);
                s.Value = Int(e.R() * s.Range) + s.Low;
                sum += Trunc(s.Value);
            }
            // The answer box takes one decimal; a longer average is drawn again.
            if (sum * 10 % k != 0) continue;
            WriteNumbersText(e);
            e.Ans(1).CorrectValue = static_cast<double>(sum) / k;
            return;
        }
    }

private:
    void buildLines(Engine& e) const override {
        WriteNumbersText(e);
        e.TemplateLines[3] = e.Num(1, 1).Text;
    }
};

}  // namespace

void RegisterDecimalPercentAverage(TaskTypeTable& t) {
    static const DecimalOrPercent type6({"Til decimaltal", 2, 1, AnswerKind::Text, FullTestPage::Same}, false);
    static const DecimalOrPercent type7({"Til %", 2, 1, AnswerKind::Text, FullTestPage::Same}, true);
    static const Average type8({"Gennemsnit", 1, 6, AnswerKind::Text, FullTestPage::Same});
    t[6] = &type6;
    t[7] = &type7;
    t[8] = &type8;
}

}  // namespace ruko
