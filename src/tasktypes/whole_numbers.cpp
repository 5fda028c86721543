// Types 1 "Hele tal", 2 "Afrunding 1" and 3 "Afrunding 2".
#include "engine/engine.h"
#include "tasktypes/families.h"
#include "tasktypes/whole_numbers.h"

#include <cmath>
#include <string>

namespace ruko {

namespace {

// ---- type 1: the four written operations -------------------------------------

class WholeNumbers final : public TaskType {
public:
    using TaskType::TaskType;
    // The int argument is unused: nothing in this layout is drawn at random, so setUp and
    // setUpReturn build the same thing.
    void setUp(Engine& e, int) const override { setUpReturn(e); }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(5, 7);
        e.TemplateLines[2] = WL<"     +        = ">();
        e.TemplateLines[3] = WL<"     -        = ">();
        e.TemplateLines[4] = WL<"     ·        = ">();
        e.TemplateLines[5] = WL<"     :        = ">();
        struct Rule { double range1, low1, range2, low2; };
        static constexpr Rule kRules[4] = {
            {9000, 101, 9000, 101}, {9000, 501, 5000, 101}, {500, 2, 50, 2}, {9000, 101, 7, 3}};
        for (int t = 1; t <= 4; ++t) {
            const Rule& r = kRules[t - 1];
            for (int n = 1; n <= 2; ++n) {
                TNumberSlot& s = e.Num(t, n);
                s.Range = n == 1 ? r.range1 : r.range2;
                s.Low = n == 1 ? r.low1 : r.low2;
                s.Width = 4;
                s.Decimals = 0;
                // Columns 1 and 8 fall in the blanks before and after the operator sign.
                s.Column = n == 1 ? 1 : 8;
                s.Line = t + 1;
            }
            e.SetAnswer(t, 5, 0, 25, t + 1);
        }
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 4; ++t) {
            TNumberSlot& na = e.Num(t, 1);
            TNumberSlot& nb = e.Num(t, 2);
            double result = 0;
            // Draws again until the pair fits the operation; the slots are written on each draw,
            // so they hold the accepted pair when the loop ends.
            for (;;) {
                const double a = Int(e.R() * na.Range + na.Low);
                const double b = Int(e.R() * nb.Range + nb.Low);
                na.Value = a;
                nb.Value = b;
                if (t == 1) {
                    result = a + b;
                    if (result > 100 && result < 9999) break;
                } else if (t == 2) {
                    result = a - b;
                    if (result > 0 && result < 9999) break;
                } else if (t == 3) {
                    result = a * b;
                    // Only two factors from 11 to 99, or a three-digit number times a single
                    // digit, are kept.
                    const bool twoDigit = a >= 11 && a <= 99 && b >= 11 && b <= 99;
                    const bool bigA = a >= 101 && a <= 999 && b < 10;
                    const bool bigB = b >= 101 && b <= 999 && a < 10;
                    if (result > 100 && result < 9999 && (twoDigit || bigA || bigB)) break;
                } else {
                    // Integer division, and the pair is kept only if it divides exactly: 1234 : 7
                    // gives 176, and 176 · 7 = 1232, so it is drawn again.
                    const std::int64_t q = Round(a) / Round(b);
                    result = static_cast<double>(q);
                    if (static_cast<double>(q) * b == a) break;
                }
            }
            e.Ans(t).CorrectValue = result;
        }
    }
};

// ---- type 2: rounding a decimal number ---------------------------------------

Str RoundingInstruction(int d) {
    switch (d) {
        case 0: return "Til helt tal:                 ";
        case 1: return WL<"Til én decimal:               ">();
        default: return "Til to decimaler:             ";
    }
}

class Rounding1 final : public TaskType {
public:
    using TaskType::TaskType;
    void setUp(Engine& e, int) const override {
        e.BeginLines(4, 6);
        TNumberSlot& s = e.Num(1, 1);
        s.Range = 99;
        s.Low = 0;
        s.Width = 7;
        s.Column = 14;
        s.Line = 3;
        // d, the number of decimals to round to, is kept in task 1's IntValue, where setUpReturn
        // and generate read it back.
        const int d = e.Random(3);
        s.IntValue = d;
        if (d == 0) s.Range = 990;
        // The number carries one or two decimals more than d, so rounding always drops a digit.
        s.Decimals = d + 1 + (e.R() > 0.5 ? 1 : 0);
        // Task 2 starts as a copy of task 1's slot, then gets its own line and its own decimal
        // count.
        e.TaskSetups[2][1] = s;
        e.Num(2, 1).Line = 4;
        e.Num(2, 1).Decimals = d + 1 + (e.R() > 0.5 ? 1 : 0);
        writeLines(e, d);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(4, 6);
        writeLines(e, e.Num(1, 1).IntValue);
    }

    void generate(Engine& e) const override {
        const int d = e.Num(1, 1).IntValue;
        const double q = Pow10(d);
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot& s = e.Num(t, 1);
            const double p = Pow10(s.Decimals);
            for (;;) {
                const double x = Int(e.R() * s.Range);
                // k counts the 1/p steps added to x; a k ending in 0 or 5 is drawn again.
                const std::int64_t k = Round(e.R() * (p - p / 10) + 0.5) + 6;
                if (k % 5 == 0) continue;
                s.Value = x + static_cast<double>(k) / p;
                // For d = 1 and 42.37: Round(423.7) = 424, and 424 / 10 = 42.4.
                e.Ans(t).CorrectValue = static_cast<double>(Round(q * s.Value)) / q;
                break;
            }
        }
    }

private:
    static void writeLines(Engine& e, int d) {
        e.TemplateLines[1] = RoundingInstruction(d);
        e.TemplateLines[3] = WL<"  1)                    =">();
        e.TemplateLines[4] = WL<"  2)                    =">();
        for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 6, d, 40, t + 2);
    }
};

// ---- type 3: rounding amounts in kroner and øre ------------------------------

class Rounding2 final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        e.BeginLines(6, 8);
        TNumberSlot& s = e.Num(1, 1);
        s.Range = 899;
        s.Low = 100;
        s.Width = 7;
        s.Line = 2;
        e.TaskSetups[2][1] = s;
        e.Num(2, 1).Line = 4;
        e.TaskSetups[3][1] = s;
        e.Num(3, 1).Line = 6;
        for (int t = 1; t <= 3; ++t) {
            // Decimals holds the step in øre here, 25 or 100, for RoundAmountToStep; IntValue
            // keeps the choice for writeLines.
            const int c = e.Random(2);
            e.Num(t, 1).IntValue = c;
            e.Num(t, 1).Decimals = c == 0 ? 25 : 100;
        }
        writeLines(e);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(6, 8);
        writeLines(e);
    }

    // Amounts are written in kroner and øre, in a wider box.
    int answerBoxWidth(int) const override { return 145; }
    bool takesKey(int, char k) const override {
        // Accepts key code 8, a blank, e, k, r and the byte '\xF8', so an amount can be typed with
        // its units.
        return k == 8 || k == ' ' || k == 'e' || k == 'k' || k == 'r' || k == '\xF8';
    }

    // Written with "kr", an amount is judged by what it spells, so that "124 kr"
    // is right against 124.00 and "12.3 kr 50 øre" is never read as 123.50.
    std::optional<bool> judgeText(const Engine& e, int task) const override {
        const TAnswerSlot& a = e.AnswerSlots[task];
        // Without "kr" the text is left to the caller's own judging.
        if (a.Parts[1].EnteredText.bytes().find("kr") == std::string::npos) return std::nullopt;
        const auto ore = ReadAmountInOre(a.Parts[1].EnteredText.bytes());
        // An unreadable amount counts as wrong; "123 kr 50 øre" gives 12350 øre, compared as
        // 123.50.
        return ore && std::fabs(a.CorrectValue - static_cast<double>(*ore) / 100) < 1e-10;
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 3; ++t) {
            TNumberSlot& s = e.Num(t, 1);
            const double v = e.R() * 899 + 100;
            // Adding 1 to a multiple of 5 øre, so 12345 becomes 12346, keeps every amount off a
            // 25-øre step and off the halfway point between two kroner.
            std::int64_t n = Round(100 * v);
            if (n % 5 == 0) n += 1;
            s.Value = static_cast<double>(n) / 100;
            e.Ans(t).CorrectValue = RoundAmountToStep(s.Value, s.Decimals);
        }
    }

private:
    static void writeLines(Engine& e) {
        for (int t = 1; t <= 3; ++t) {
            e.TemplateLines[2 * t - 1] = e.Num(t, 1).IntValue == 0 ? WL<"Til nærmeste 25 øre:      ">()
                                                                   : WL<"Til nærmeste hele kroner: ">();
            e.SetAnswer(t, 13, 2, 35, 2 * t);
        }
    }

    void buildLines(Engine& e) const override {
        for (int t = 1; t <= 3; ++t) {
            TNumberSlot& s = e.Num(t, 1);
            // Split at the point into kroner and øre: 123.46 gives 123 kr 46 øre, appended to the
            // amount's line.
            s.Text = Fmt(s.Value, 8, 2);
            const std::string& txt = s.Text.bytes();
            const auto dot = txt.find('.');
            const std::string kroner = txt.substr(0, dot);
            const std::string ore = dot == std::string::npos ? "" : txt.substr(dot + 1, 10);
            e.TemplateLines[2 * t] = e.TemplateLines[2 * t] + Str(kroner) + " kr " + Str(ore) + WL<" øre   =">();
        }
    }
};

}  // namespace

std::optional<std::int64_t> ReadAmountInOre(std::string_view text) {
    // Blanks are dropped and a comma becomes a point, so "123,50 kr" reads as "123.50kr" from here
    // on.
    std::string s;
    for (char c : text)
        if (c != ' ') s += c == ',' ? '.' : c;
    std::size_t i = 0;
    // Counts the digits at i and reads them; 15 digits are more than any amount.
    auto digits = [&](std::int64_t& value) {
        // Passes every digit but adds only the first 15, so value cannot overflow; the returned
        // count lets the caller refuse longer numbers.
        std::size_t n = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++n)
            if (n < 15) value = value * 10 + (s[i] - '0');
        return n;
    };
    std::int64_t kroner = 0;
    const std::size_t kronerDigits = digits(kroner);
    if (kronerDigits > 15) return std::nullopt;
    std::int64_t ore = 0;
    bool decimalPoint = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        decimalPoint = true;
        std::int64_t d = 0;
        const std::size_t n = digits(d);
        // A single decimal counts as tenths: "12.5 kr" is 1250 øre.
        if (n == 0 || n > 2) return std::nullopt;
        ore = n == 1 ? d * 10 : d;
    } else if (kronerDigits == 0) {
        return std::nullopt;
    }
    // kr must follow the number directly; a sign or other text fails here.
    if (s.compare(i, 2, "kr") != 0) return std::nullopt;
    i += 2;
    if (i < s.size() && s[i] == '.') ++i;  // "kr." as it is often abbreviated
    std::int64_t written = 0;
    const std::size_t oreDigits = digits(written);
    if (oreDigits > 0) {
        // Øre after "kr" are taken as written, at most two digits, and never after a decimal
        // point.
        if (decimalPoint || oreDigits > 2) return std::nullopt;
        ore = written;  // "5 øre" is five øre, not fifty
    }
    const std::string oreWord = "\xF8re";
    if (s.compare(i, oreWord.size(), oreWord) == 0) {
        if (oreDigits == 0) return std::nullopt;  // "12 kr øre" names no øre
        i += oreWord.size();
    }
    // Any text left over refuses the whole amount.
    if (i != s.size()) return std::nullopt;
    return kroner * 100 + ore;
}

double RoundAmountToStep(double amount, int stepOre) {
    const double step = stepOre;
    // Counts steps in øre and rounds: 123.46 with step 25 gives 12346 / 25 = 493.84, plus 0.001,
    // which rounds to 494, and 494 · 25 / 100 = 123.50.
    return static_cast<double>(Round(100 * amount / step + 0.001)) * step / 100;
}

void RegisterWholeNumbers(TaskTypeTable& t) {
    // These objects are static, so the table's pointers stay valid for the whole run.
    static const WholeNumbers type1({"Hele tal", 4, 2, AnswerKind::Text, FullTestPage::Same});
    static const Rounding1 type2({"Afrunding 1", 2, 1, AnswerKind::Text, FullTestPage::Same});
    static const Rounding2 type3({"Afrunding 2", 3, 1, AnswerKind::Text, FullTestPage::Same});
    t[1] = &type1;
    t[2] = &type2;
    t[3] = &type3;
}

}  // namespace ruko
