// Types 4 "Omskriv 1" (lengths) and 5 "Omskriv 2" (mass, volume, time).
#include <array>
#include <string>

#include "engine/engine.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {

// Draws a task's measure with the slot's interval and decimals until it does
// not end in the digit 0 (2.50 m or 120 cm would give the pupil a free digit).
// Returns the measure counted in units of its last decimal.
std::int64_t DrawMeasure(Engine& e, TNumberSlot& s) {
    const double p = Pow10(s.Decimals);
    for (;;) {
        const double v = Int(p * (e.R() * s.Range + s.Low) + 0.5);
        const std::int64_t units = Round(v);
        if (units % 10 == 0) continue;
        s.Value = v / p;
        return units;
    }
}

// units / p times a power-of-ten factor, as the double nearest the exact
// result. Value × factor rounds twice and leaves answers like 101.00000000000001.
double Convert(std::int64_t units, int decimals, double factor) {
    const double p = Pow10(decimals);
    const double u = static_cast<double>(units);
    if (factor >= 1) return u * factor / p;
    return u / static_cast<double>(Round(p / factor));
}

int CheckedChoice(int choice, int count) {
    if (choice < 0 || choice >= count) throwRange("form choice", choice, 0, count - 1);
    return choice;
}

// ---- type 4: lengths ---------------------------------------------------------

struct LengthForm {
    const char* line;
    double range, low;
    int width, decimals;
    double factor;
    int answerDecimals;
};

constexpr LengthForm kLengthForms[4] = {
    {"Omskriv           cm til m:", 490, 10, 5, 0, 0.01, 2},
    {"Omskriv           m til cm:", 9, 1, 5, 2, 100, 0},
    {"Omskriv           m til km:", 99900, 100, 6, 0, 0.001, 3},
    {"Omskriv           km til m:", 9, 1, 5, 1, 1000, 0},
};

class Lengths final : public TaskType {
public:
    using TaskType::TaskType;
    void setUp(Engine& e, int) const override {
        for (int t = 1; t <= 3; ++t) e.Num(t, 1).IntValue = e.Random(4);
        setUpReturn(e);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(4, 6);
        for (int t = 1; t <= 3; ++t) {
            const LengthForm& f = kLengthForms[CheckedChoice(e.Num(t, 1).IntValue, 4)];
            TNumberSlot& s = e.Num(t, 1);
            s.Range = f.range;
            s.Low = f.low;
            s.Width = f.width;
            s.Decimals = f.decimals;
            s.Column = 9;
            s.Line = t + 1;
            e.Num(t, 2).Value = f.factor;
            e.TemplateLines[t + 1] = f.line;
            e.SetAnswer(t, 7, f.answerDecimals, 45, t + 1);
        }
    }

    void generate(Engine& e) const override {
        for (int t = 1; t <= 3; ++t) {
            TNumberSlot& s = e.Num(t, 1);
            const std::int64_t units = DrawMeasure(e, s);
            e.Ans(t).CorrectValue = Convert(units, s.Decimals, e.Num(t, 2).Value);
        }
    }
};

// ---- type 5: mass, volume and time -------------------------------------------

enum Kind { kMass = 0, kVolume = 1, kTime = 2 };

struct MeasureForm {
    const char* instruction;  // UTF-8; the first volume task's depends on B
    double range, low;
    int decimals;
    double factor;  // 0: the answer is the measure itself
    int answerDecimals;
};

constexpr MeasureForm kMeasureForms[3][2] = {
    {{"Omskriv til g:", 9, 1, 2, 1000, 0}, {"Omskriv til g:", 9, 1, 2, 1000, 0}},
    {{"", 9990, 10, 0, 0.001, 3}, {"Omskriv til cm³:", 20, 0.1, 3, 1000, 0}},
    {{"Omskriv til minutter:", 530, 61, 0, 0, 0}, {"Omskriv til sekunder:", 530, 61, 0, 0, 0}},
};

// The instructions in Windows-1252, converted once rather than on every screen.
const Str& InstructionOf(int form, int task) {
    static const auto texts = [] {
        std::array<std::array<Str, 2>, 3> t;
        for (std::size_t a = 0; a < t.size(); ++a)
            for (std::size_t k = 0; k < 2; ++k) t[a][k] = W(kMeasureForms[a][k].instruction);
        return t;
    }();
    return texts.at(static_cast<std::size_t>(form)).at(static_cast<std::size_t>(task - 1));
}

const std::string kIndent(7, ' ');

// "2 timer 35 minutter   =": the units agree in number with their counts, and
// the "=" keeps near the answer box without running into the text.
Str TimeLine(std::int64_t whole, std::int64_t rest, int task) {
    std::string s = IntStr(whole).bytes();
    if (task == 1) s += whole == 1 ? " time " : " timer ";
    else s += whole == 1 ? " minut " : " minutter ";
    s += IntStr(rest).bytes();
    if (task == 1) s += rest == 1 ? " minut" : " minutter";
    else s += rest == 1 ? " sekund" : " sekunder";
    int pad = 22 - static_cast<int>(s.size());
    if (pad > 5) pad = 5;
    if (pad < 0) pad = 0;
    return Str(s + std::string(static_cast<std::size_t>(pad), ' ') + "=");
}

class Measures final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        e.Num(1, 1).IntValue = e.Random(3);
        e.Num(1, 2).IntValue = e.Random(2);
        setUpReturn(e);
    }

    void setUpReturn(Engine& e) const override {
        e.BeginLines(6, 7);
        const int a = CheckedChoice(e.Num(1, 1).IntValue, 3);
        const int b = CheckedChoice(e.Num(1, 2).IntValue, 2);
        for (int t = 1; t <= 2; ++t) {
            const MeasureForm& f = kMeasureForms[a][t - 1];
            TNumberSlot& s = e.Num(t, 1);
            s.Line = 3 * t;
            s.Range = f.range;
            s.Low = f.low;
            s.Decimals = f.decimals;
            e.Num(t, 2).Value = f.factor;
            if (a == kVolume && t == 1) {
                e.TemplateLines[2] = b == 0 ? WL<"Omskriv til liter:">() : WL<"Omskriv til dm³:">();
            } else {
                e.TemplateLines[3 * t - 1] = InstructionOf(a, t);
            }
            e.SetAnswer(t, 7, f.answerDecimals, 40, 3 * t);
        }
    }

    void generate(Engine& e) const override {
        const int a = CheckedChoice(e.Num(1, 1).IntValue, 3);
        for (int t = 1; t <= 2; ++t) {
            TNumberSlot& s = e.Num(t, 1);
            const std::int64_t units = DrawMeasure(e, s);
            e.Ans(t).CorrectValue =
                a == kTime ? s.Value : Convert(units, s.Decimals, e.Num(t, 2).Value);
        }
    }

private:
    void buildLines(Engine& e) const override {
        const int a = CheckedChoice(e.Num(1, 1).IntValue, 3);
        for (int t = 1; t <= 2; ++t) {
            const double v = e.Num(t, 1).Value;
            Str line;
            if (a == kMass && t == 1) {
                line = Str(kIndent) + Fmt(v, 8, 2) + " kg =";
            } else if (a == kMass) {
                // Whole grams first, so that 3.05 kg reads "3 kg 50 g" without a
                // stray 49.99999 from the binary fraction.
                const std::int64_t grams = Round(v * 1000);
                line = Str(kIndent) + IntStr(grams / 1000) + " kg " + IntStr(grams % 1000) + " g  =";
            } else if (a == kVolume && t == 1) {
                line = Str(kIndent) + Fmt(v, 8, 0) + WL<" cm³ =">();
            } else if (a == kVolume) {
                line = Str(kIndent) + Fmt(v, 8, 3) + WL<" dm³ =">();
            } else {
                const std::int64_t n = Trunc(v);
                line = TimeLine(n / 60, n % 60, t);
            }
            e.TemplateLines[3 * t] = line;
        }
    }
};

}  // namespace

void RegisterUnitConversion(TaskTypeTable& t) {
    static const Lengths type4({"Omskriv 1", 3, 1, AnswerKind::Text, FullTestPage::Same});
    static const Measures type5({"Omskriv 2", 2, 1, AnswerKind::Text, FullTestPage::New});
    t[4] = &type4;
    t[5] = &type5;
}

}  // namespace ruko
