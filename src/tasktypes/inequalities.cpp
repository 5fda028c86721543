// Type 19 "Ulighed": one inequality in x; any number that makes it true is right.
#include "tasktypes/inequalities.h"

#include <cmath>

#include "tasktypes/families.h"

namespace ruko {

namespace {

// Task 3 carries the screen's choices: number 1's Sign the form, number 2's
// Sign the relation (0 less than, anything else greater than).
constexpr int kChoiceTask = 3;

int Form(const Engine& e) { return e.TaskSetups[kChoiceTask][1].Sign; }
bool LessThan(const Engine& e) { return e.TaskSetups[kChoiceTask][2].Sign == 0; }
double V(const Engine& e, int n) { return e.TaskSetups[1][n].Value; }
int S(const Engine& e, int n) { return e.TaskSetups[1][n].Sign; }

Str SignText(int s) { return s > 0 ? " + " : " - "; }

// A coefficient 1 is written as the bare letter with a blank where its digit
// would stand.
Str XTerm(double v) { return v == 1 ? Str(" x ") : Fmt(v, 2, 0) + "x "; }

int RandomSign(Engine& e) { return e.Random(2) == 0 ? -1 : 1; }

class Inequality final : public LineBuildingTaskType {
public:
    using LineBuildingTaskType::LineBuildingTaskType;
    void setUp(Engine& e, int) const override {
        for (int n = 1; n <= 4; ++n) {
            TNumberSlot& s = e.Num(1, n);
            s.Range = 10;
            s.Low = 1;
            s.Sign = 1;
        }
        setUpReturn(e);
    }

    // The numbers' signs and the form choices come back from the archive and
    // must not be touched here.
    void setUpReturn(Engine& e) const override {
        e.BeginLines(5, 7);
        e.SetAnswer(1, 5, 0, 40, 5);
    }

    void generate(Engine& e) const override {
        const int form = e.Random(3);
        e.Num(kChoiceTask, 1).Sign = form;
        e.Num(kChoiceTask, 2).Sign = e.Random(2);
        for (;;) {
            for (int n = 1; n <= 4; ++n) {
                TNumberSlot& s = e.Num(1, n);
                s.Value = Int(e.R() * 10 + 1);
                s.Text = Fmt(s.Value, 2, 0);
                s.Sign = RandomSign(e);
            }
            // Distinct x coefficients keep forms 1 and 2 from collapsing; in
            // form 0 the right side must exceed the constant so a root exists.
            if (V(e, 1) != V(e, 3) && (form != 0 || S(e, 2) * V(e, 2) < V(e, 3))) break;
        }
        e.Num(1, 1).Text = InequalityText(e);
        e.Ans(1).CorrectValue = SuggestedSolution(e);
    }

    // Many x satisfy the inequality: the key offers one of them.
    KeyHeading keyHeading() const override { return {"Forslag:", 160}; }

    std::optional<bool> valueCheck(const Engine& e, int) const override {
        // Any x that satisfies the inequality is right, if it is a number at all.
        if (!IsNumeric(e.AnswerSlots[1].Parts[1].EnteredText)) return false;
        return InequalityHolds(e, e.AnswerSlots[1].EnteredValue);
    }

private:
    void buildLines(Engine& e) const override {
        e.TemplateLines[1] = WL<" Angiv et tal som">();
        e.TemplateLines[2] = WL<" gør uligheden sand :">();
        e.TemplateLines[4] = e.Num(1, 1).Text;
        e.TemplateLines[5] = WL<"           Tallet er: ">();
    }
};

}  // namespace

Str InequalityText(const Engine& e) {
    const Str rel = LessThan(e) ? " < " : " > ";
    const Str t2 = Fmt(V(e, 2), 2, 0);
    switch (Form(e)) {
        case 0:
            return Str("x\xB2 ") + SignText(S(e, 2)) + t2 + rel + Fmt(V(e, 3), 2, 0);
        case 1:
            return XTerm(V(e, 1)) + SignText(S(e, 2)) + t2 + rel + XTerm(V(e, 3)) + SignText(S(e, 4)) +
                   Fmt(V(e, 4), 2, 0);
        default: {
            const Str t4 = Fmt(V(e, 4), 2, 0);
            const Str constant = S(e, 4) == -1 ? Str("-") + t4 : t4;
            return XTerm(V(e, 1)) + SignText(S(e, 2)) + t2 + rel + constant + SignText(S(e, 3)) +
                   XTerm(V(e, 3));
        }
    }
}

// Both sides are first gathered into k·x (or x·x) against a whole number, so
// a single rounding happens before the comparison. Evaluated side by side, a
// pupil who types the boundary itself (2.2 for x - 10 < 1 - 4x) would be
// judged by the last binary digit of 2.2 instead of being wrong.
bool InequalityHolds(const Engine& e, double x) {
    const double constant = S(e, 4) * V(e, 4) - S(e, 2) * V(e, 2);
    double lhs = 0;
    double rhs = constant;
    switch (Form(e)) {
        case 0:
            lhs = x * x;
            rhs = V(e, 3) - S(e, 2) * V(e, 2);
            break;
        case 1:
            lhs = (V(e, 1) - V(e, 3)) * x;
            break;
        case 2:
            lhs = (V(e, 1) - S(e, 3) * V(e, 3)) * x;
            break;
        default:
            return false;
    }
    return LessThan(e) ? lhs < rhs : lhs > rhs;
}

double SuggestedSolution(const Engine& e) {
    if (Form(e) < 0 || Form(e) > 2) return 0;
    double q = 0;
    const double constant = S(e, 4) * V(e, 4) - S(e, 2) * V(e, 2);
    switch (Form(e)) {
        case 0: q = std::sqrt(V(e, 3) - S(e, 2) * V(e, 2)); break;
        case 1: q = constant / (V(e, 1) - V(e, 3)); break;
        default: q = constant / (V(e, 1) - S(e, 3) * V(e, 3)); break;
    }
    // Generation guarantees a boundary (a nonzero divisor, a real root of at
    // least 1); slots filled by hand may not have one.
    if (!std::isfinite(q)) return 0;
    // Int(q) - 1 lies below the boundary; walking up from there reaches the
    // nearest whole solution on whichever side the solutions lie.
    double x = Int(q) - 2;
    do {
        x += 1;
    } while (!InequalityHolds(e, x));
    return x;
}

void RegisterInequalities(TaskTypeTable& t) {
    static const Inequality type19({"Ulighed", 1, 4, AnswerKind::Text, FullTestPage::Same});
    t[19] = &type19;
}

}  // namespace ruko
