// Type 16 "Funktionsskema": a value table of one function, four rows of x.
#include <cstdint>

#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

constexpr int kTableColumn = 13;  // column and line of row 1's x
constexpr int kTableLine = 3;

// A random sign: -1 or +1, equally often.
int RandomSign(Engine& e) { return e.Random(2) == 0 ? -1 : 1; }

Str SignText(int sign) { return sign > 0 ? "+ " : "- "; }

class FunctionTable final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        setUpReturn(e);
        struct Rule { int task, number; double range, low; int decimals, line; };
        static constexpr Rule kRules[] = {
            {1, 1, 9, 2, 0, 3}, {2, 1, 9, 2, 0, 4}, {3, 1, 9, 2, 1, 5}, {4, 1, 10, 1, 0, 6}};
        for (const Rule& r : kRules) {
            TNumberSlot& s = e.Num(r.task, r.number);
            s.Range = r.range;
            s.Low = r.low;
            s.Width = 5;
            s.Decimals = r.decimals;
            s.Column = kTableColumn;
            s.Line = r.line;
        }
        e.Num(1, 2).Range = 6;
        e.Num(1, 2).Low = 3;
        e.Num(1, 3).Range = 5;
        e.Num(1, 3).Low = 1;
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(6, 8);
        for (int t = 1; t <= 4; ++t) e.SetAnswer(t, 5, 0, 35, t + 2);
        // x of row 3 has one decimal, so y can have three and needs the room.
        e.SetAnswer(3, 8, 3, 35, 5);
    }

    void generate(Engine& e) const override {
        TNumberSlot& kind = e.Num(1, 1);
        TNumberSlot& coef = e.Num(1, 2);
        TNumberSlot& cons = e.Num(1, 3);
        const int k = e.Random(4);
        kind.Sign = k;
        Str formula;
        if (k < 3) {
            const int s = RandomSign(e);
            const int c = e.Random(4);
            coef.Sign = s;
            coef.IntValue = c;
            const Str power = k == 0 ? WL<"x³">() : WL<"x²">();
            if (c == 0) formula = Str("   ") + power + " ";
            else if (k == 1 && c == 1) formula = power + " " + SignText(s) + "x";
            else formula = power + " " + SignText(s) + IntStr(c) + (k == 1 ? "x" : "");
        } else {
            // Rounded, not cut: the ends of both intervals come half as often.
            const int a = static_cast<int>(Round(e.R() * coef.Range + coef.Low));
            const int t = RandomSign(e);
            const int b = static_cast<int>(Round(e.R() * cons.Range + cons.Low));
            coef.IntValue = a;
            cons.Sign = t;
            cons.IntValue = b;
            formula = IntStr(a) + "x " + SignText(t) + IntStr(b);
        }
        e.Ans(1).Parts[2].CorrectText = formula;

        // x in tenths, so that every y is a whole number of thousandths.
        std::int64_t tenths[5] = {};
        do {
            for (int r = 1; r <= 2; ++r) tenths[r] = 10 * Trunc(e.R() * 9 + 2);
            std::int64_t m = 0;
            do m = Trunc(10 * (e.R() * 9 + 2) + 0.5);
            while (m % 10 == 0);
            tenths[3] = m;
            tenths[4] = -10 * Trunc(e.R() * 10 + 1);
        } while (tenths[1] == tenths[2]);

        for (int r = 1; r <= 4; ++r) {
            e.Num(r, 1).Value = static_cast<double>(tenths[r]) / 10;
            e.Ans(r).CorrectValue = static_cast<double>(YThousandths(e, tenths[r])) / 1000;
        }
    }

    void drawLines(Engine& e) const override {
        const int c = kTableColumn;
        const int l = kTableLine;
        e.DrawLine(e.ColX(c + 2), e.RowY(l - 1), e.ColX(c + 35), e.RowY(l - 1), 1);
        e.DrawLine(e.ColX(c + 15), e.RowY(l - 2), e.ColX(c + 15), e.RowY(l + 5), 1);
        // The dashes of line 2 are for print; on screen the rule stands there.
        e.DrawText(e.ColX(1), e.RowY(l - 2), kBlue, e.TemplateLines[1]);
        for (int r = 1; r <= 4; ++r) e.DrawText(e.ColX(c), e.RowY(r + 2), kBlue, e.Num(r, 1).Text);
    }

private:
    // y at x = tenths / 10, times 1000: exact for every x the type draws.
    static std::int64_t YThousandths(Engine& e, std::int64_t x) {
        const int k = e.Num(1, 1).Sign;
        const std::int64_t c = e.Num(1, 2).IntValue;
        switch (k) {
            case 0: return x * x * x + 1000 * e.Num(1, 2).Sign * c;
            case 1: return 10 * x * x + 100 * e.Num(1, 2).Sign * c * x;
            case 2: return 10 * x * x + 1000 * e.Num(1, 2).Sign * c;
            default: return 100 * c * x + 1000 * e.Num(1, 3).Sign * e.Num(1, 3).IntValue;
        }
    }

    void buildLines(Engine& e) const override {
        e.TemplateLines[1] = Str("Udfyld     x         ") + e.Ans(1).Parts[2].CorrectText;
        std::string rule(8, ' ');
        rule.append(23, '\x97');
        e.TemplateLines[2] = Str(rule);
        for (int r = 1; r <= 4; ++r) {
            TNumberSlot& s = e.Num(r, 1);
            s.Text = Fmt(s.Value, 5, s.Decimals);
            e.TemplateLines[r + 2] = Str("       ") + s.Text + "      ";
        }
    }
};

}  // namespace

void RegisterFunctionTables(TaskTypeTable& t) {
    static const FunctionTable type16({"Funktionsskema", 4, 3, AnswerKind::Text, FullTestPage::Same});
    t[16] = &type16;
}

}  // namespace ruko
