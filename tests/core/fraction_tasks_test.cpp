// Types 9 "Regning med brøktal" and 11 "Brøkregning": the numbers drawn, the
// exact answers, the picture and the printed lines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "fractions/fraction_case.h"
#include "fractions/fraction_tasks.h"
#include "output/screen_output.h"
#include "output/task_sheet.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawnLine;
using ruko::testing::DrawnText;
using ruko::testing::RecordingCanvas;
using ruko::testing::StartType;

namespace {

// An exact positive rational in lowest terms, worked out here without the
// program's own arithmetic.
struct Rational {
    std::int64_t num, den;
};
// Reduces by the gcd of |n| and d, keeping the sign in the numerator, so d must be positive.
// Make(6, 8) gives g = 2 and 3/4; a zero numerator gives g = d and 0/1.
Rational Make(std::int64_t n, std::int64_t d) {
    const std::int64_t g = std::gcd(n < 0 ? -n : n, d);
    return {n / g, d / g};
}
// Turns w a/b into an improper fraction: 3 1/4 becomes (3·4 + 1)/4 = 13/4.
Rational Mixed(std::int64_t w, std::int64_t a, std::int64_t b) { return Make(w * b + a, b); }
// Cross-multiplies, then reduces: 13/4 + 5/3 = (39 + 20)/12 = 59/12.
Rational Add(Rational x, Rational y) { return Make(x.num * y.den + y.num * x.den, x.den * y.den); }
// Same as Add with a minus: 9/4 - 11/6 = (54 - 44)/24 = 10/24, reduced to 5/12.
Rational Sub(Rational x, Rational y) { return Make(x.num * y.den - y.num * x.den, x.den * y.den); }

// How the key writes a value: "10", "11/35", "4 11/12"; with its number of parts and the parts.
struct Expected {
    // Number of parts: 1 for a whole number, 2 for a proper fraction, 3 for a mixed number.
    int kind;
    std::array<int, 3> parts;
    std::string text;
};
// Splits v into whole w and remainder r. Since v is in lowest terms, r/d is too, so the key's
// parts come out reduced. Example: 59/12 gives w = 4, r = 11 and "4 11/12"; 20/2 arrives as 10/1
// and gives "10".
Expected Expect(Rational v) {
    const auto w = static_cast<int>(v.num / v.den), r = static_cast<int>(v.num % v.den);
    const auto d = static_cast<int>(v.den);
    if (w == 0) return {2, {r, d, 0}, std::to_string(r) + "/" + std::to_string(d)};
    if (r == 0) return {1, {w, 0, 0}, std::to_string(w)};
    return {3, {w, r, d}, std::to_string(w) + " " + std::to_string(r) + "/" + std::to_string(d)};
}

// The value of task t as the pupil reads it off the numbers.
Rational TaskValue(const TTaskSetup& n, int type, int t) {
    // Type 9 reads numbers 1–3 and 4–6 as two mixed numbers; task 1 adds them and task 2
    // subtracts.
    if (type == 9) {
        const Rational x = Mixed(n[1].IntValue, n[2].IntValue, n[3].IntValue);
        const Rational y = Mixed(n[4].IntValue, n[5].IntValue, n[6].IntValue);
        return t == 1 ? Add(x, y) : Sub(x, y);
    }
    // Type 11 multiplies (task 1) or divides (task 2) the mixed number by number 4, scaling the
    // numerator or the denominator. 2 1/5 : 7 = 11/(5·7) = 11/35.
    const Rational x = Mixed(n[1].IntValue, n[2].IntValue, n[3].IntValue);
    return t == 1 ? Make(x.num * n[4].IntValue, x.den) : Make(x.num, x.den * n[4].IntValue);
}

// Pads on the left with blanks to n characters and leaves longer texts as they are: RightN(5, 2)
// is " 5", RightN(123, 2) is "123".
std::string RightN(int v, std::size_t n) {
    const std::string s = std::to_string(v);
    return s.size() < n ? std::string(n - s.size(), ' ') + s : s;
}
std::string Right2(int v) { return RightN(v, 2); }

// Print rendering is set before the set-up, so the set-up and render generate numbers and store
// answers without drawing; PrintModeGeneratesAndArchivesButDrawsNothing checks this.
void Generate(Engine& e, int type) {
    StartType(e, type);
    e.RenderForPrint();
    e.SetUpScreen();
    e.RenderScreen();
}

// The stored correct answer of task t against the independent value.
void ExpectStoredAnswer(const Engine& e, int t, Rational v, const std::string& where) {
    // The key as the independent arithmetic writes it; the engine's stored slot must match it part
    // by part.
    const Expected x = Expect(v);
    const TAnswerSlot& a = e.AnswerSlots[t];
    ASSERT_EQ(PartCount(a.Kind), x.kind) << where;
    // Indexed by kind and then by part; row 0 is unused because kinds start at 1. A fraction's
    // parts have sizes 2 and 3, and a mixed number's parts have sizes 1, 2 and 3.
    static const int kSizes[4][3] = {{0, 0, 0}, {1, 0, 0}, {2, 3, 0}, {1, 2, 3}};
    for (int p = 1; p <= x.kind; ++p) {
        EXPECT_EQ(a.Parts[p].CorrectNumber, x.parts[static_cast<std::size_t>(p - 1)]) << where << " part " << p;
        // The correct text is the plain decimal number, with no padding.
        EXPECT_EQ(a.Parts[p].CorrectText.bytes(), std::to_string(a.Parts[p].CorrectNumber)) << where;
        EXPECT_EQ(a.Parts[p].PartSize, kSizes[x.kind][p - 1]) << where << " part " << p;
        // A freshly generated slot carries no pupil input: entered texts are empty, the entered
        // kind is Whole and Finished is 0.
        EXPECT_TRUE(a.Parts[p].EnteredText.empty()) << where;
    }
    EXPECT_EQ(a.EnteredKind, AnswerForm::Whole) << where;
    EXPECT_EQ(a.Finished, 0) << where;
}

// Returns the first text drawn at exactly (x, y), or null; the place tests rely on each pixel
// place holding one text.
const DrawnText* TextAt(const RecordingCanvas& cv, int x, int y) {
    for (const auto& t : cv.texts)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}

// Matches only horizontal lines, since both y1 and y2 must equal y.
bool HasLine(const RecordingCanvas& cv, int x1, int x2, int y, int width) {
    for (const DrawnLine& l : cv.lines)
        if (l.x1 == x1 && l.x2 == x2 && l.y1 == y && l.y2 == y && l.width == width) return true;
    return false;
}

}  // namespace

// ---- generation -----------------------------------------------------------

TEST(FractionGeneration, Type9KeepsEveryRuleAndTheAnswerIsExact) {
    std::set<int> denominators;
    std::set<int> task2Kinds;
    // 2000 seeds, so the denominator and kind sets below can reach every allowed value.
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        Engine e(AllTaskTypes(), seed);
        Generate(e, 9);
        for (int t = 1; t <= 2; ++t) {
            const std::string where = "seed " + std::to_string(seed) + " task " + std::to_string(t);
            const TTaskSetup& n = e.TaskSetups[t];
            // Task layout: W1 a/b, then W2 c/d.
            const int W1 = n[1].IntValue, a = n[2].IntValue, b = n[3].IntValue;
            const int W2 = n[4].IntValue, c = n[5].IntValue, d = n[6].IntValue;
            ASSERT_TRUE(W1 >= 1 && W1 <= 19 && W2 >= 1 && W2 <= 19) << where;
            // Denominators run from 2 to 10 with 7 left out by the next two checks.
            ASSERT_TRUE(a >= 1 && c >= 1 && b >= 2 && b <= 10 && d >= 2 && d <= 10) << where;
            ASSERT_NE(b, 7) << where;
            ASSERT_NE(d, 7) << where;
            ASSERT_LT(a, b) << where;
            ASSERT_LT(c, d) << where;
            ASSERT_EQ(std::gcd(a, b), 1) << where;
            ASSERT_EQ(std::gcd(c, d), 1) << where;
            ASSERT_NE(b, d) << where;
            // The common denominator stays at most 12: 4 and 6 (lcm 12) pass, while 4 and 5 (lcm
            // 20) are never drawn.
            ASSERT_LE(std::lcm(b, d), 12) << where;
            // The sign of number 2 carries the operation: +1 for the sum on task 1 and -1 for the
            // difference on task 2.
            ASSERT_EQ(n[2].Sign, t == 1 ? 1 : -1) << where;
            if (t == 2) {
                // W1 > W2 keeps the difference positive. x is at least W1, and y is below W2 + 1,
                // which is at most W1.
                ASSERT_GT(W1, W2) << where;
            }
            // Every number's text is right-aligned in two characters.
            for (int k = 1; k <= 6; ++k) ASSERT_EQ(n[k].Text.bytes(), Right2(n[k].IntValue)) << where;
            denominators.insert(b);
            denominators.insert(d);

            const Rational v = TaskValue(n, 9, t);
            ASSERT_GT(v.num, 0) << where;
            ExpectStoredAnswer(e, t, v, where);
            // Two reduced fractions over different denominators never add up to a whole number.
            ASSERT_NE(e.AnswerSlots[t].Kind, AnswerForm::Whole) << where;
            // A sum of two mixed numbers is at least 2 and never whole, so it is always mixed.
            if (t == 1) {
                ASSERT_EQ(e.AnswerSlots[t].Kind, AnswerForm::Mixed) << where;
            } else {
                task2Kinds.insert(PartCount(e.AnswerSlots[t].Kind));
            }
        }
    }
    // The rules reject pairs, not whole denominators: every allowed one turns up.
    EXPECT_EQ(denominators, (std::set<int>{2, 3, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(task2Kinds, (std::set<int>{2, 3}));
}

TEST(FractionGeneration, Type11KeepsEveryRuleAndTheAnswerIsExact) {
    // One set per task, indexed 1 and 2; element 0 stays unused.
    std::set<int> kinds[3];
    std::set<int> fractions;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        Engine e(AllTaskTypes(), seed);
        Generate(e, 11);
        for (int t = 1; t <= 2; ++t) {
            const std::string where = "seed " + std::to_string(seed) + " task " + std::to_string(t);
            const TTaskSetup& n = e.TaskSetups[t];
            const int W = n[1].IntValue, a = n[2].IntValue, b = n[3].IntValue, k = n[4].IntValue;
            ASSERT_TRUE(W >= 2 && W <= 8) << where;
            ASSERT_TRUE(b >= 2 && b <= 5) << where;
            ASSERT_TRUE(a >= 1 && a < b) << where;
            ASSERT_EQ(std::gcd(a, b), 1) << where;
            // The factor k is 2–7, so it is one digit and always gets its leading blank from
            // Right2.
            ASSERT_TRUE(k >= 2 && k <= 7) << where;
            // n is always one digit and so always has its leading blank.
            ASSERT_EQ(n[4].Text.bytes(), " " + std::to_string(k)) << where;
            for (int j = 1; j <= 4; ++j) ASSERT_EQ(n[j].Text.bytes(), Right2(n[j].IntValue)) << where;
            // Encodes a/b as the two digits 10a + b, which is safe because both are below 10: 3/4
            // becomes 34.
            fractions.insert(10 * a + b);
            ExpectStoredAnswer(e, t, TaskValue(n, 11, t), where);
            kinds[t].insert(PartCount(e.AnswerSlots[t].Kind));
        }
    }
    // 1/2, 1/3, 2/3, 1/4, 3/4, 1/5 .. 4/5: the unreduced 2/4 never.
    EXPECT_EQ(fractions, (std::set<int>{12, 13, 23, 14, 34, 15, 25, 35, 45}));
    // A product is at least 2·2 = 4, so task 1 is never a proper fraction. It can be whole (2 1/2
    // · 4 = 10) or mixed.
    EXPECT_EQ(kinds[1], (std::set<int>{1, 3}));
    // The quotient (Wb + a)/(bk) is never whole, because a reduced a/b keeps b from dividing Wb +
    // a. Division can drop below 1 (11/35) or stay above it.
    EXPECT_EQ(kinds[2], (std::set<int>{2, 3}));
}

// ---- the result path with chosen numbers ------------------------------------

TEST(FractionResult, WorkedExamples) {
    struct Case {
        int type, task;
        std::array<int, 6> numbers;
        // N and D are what the type's result function returns, which need not be reduced: 2 1/2 ·
        // 4 comes back as 20/2.
        std::int64_t N, D;
        int kind;
        std::array<int, 3> parts;
        const char* text;
    };
    // For type 11, number positions 5 and 6 are unused and left at 0.
    const Case cases[] = {
        {9, 1, {3, 1, 4, 1, 2, 3}, 59, 12, 3, {4, 11, 12}, "4 11/12"},  // 3 1/4 + 1 2/3
        {9, 2, {2, 1, 4, 1, 5, 6}, 5, 12, 2, {5, 12, 0}, "5/12"},       // 2 1/4 - 1 5/6
        {11, 1, {2, 1, 2, 4, 0, 0}, 20, 2, 1, {10, 0, 0}, "10"},        // 2 1/2 · 4
        {11, 2, {2, 1, 5, 7, 0, 0}, 11, 35, 2, {11, 35, 0}, "11/35"},   // 2 1/5 : 7
        {11, 2, {8, 1, 2, 2, 0, 0}, 17, 4, 3, {4, 1, 4}, "4 1/4"},      // 8 1/2 : 2
    };
    for (const Case& c : cases) {
        const std::string where = "type " + std::to_string(c.type) + " task " + std::to_string(c.task);
        // The seed does not matter here: SetUpScreen runs first, and its generated numbers are
        // then overwritten with the chosen ones.
        Engine e(AllTaskTypes(), 3);
        StartType(e, c.type);
        e.SetUpScreen();
        for (int k = 1; k <= 6; ++k) e.Num(c.task, k).IntValue = c.numbers[static_cast<std::size_t>(k - 1)];
        // The sign is set to the task's operation, as generation would.
        e.Num(c.task, 2).Sign = c.task == 1 ? 1 : -1;
        e.AnswerSlots[c.task].Parts[1].EnteredText = "  9";  // left from an earlier screen
        std::int64_t N = 0, D = 0;
        FractionCaseOf(e, c.type).result(e, c.task, N, D);
        EXPECT_EQ(N, c.N) << where;
        EXPECT_EQ(D, c.D) << where;
        StoreFractionResult(e, c.task, N, D);
        const TAnswerSlot& a = e.AnswerSlots[c.task];
        EXPECT_EQ(PartCount(a.Kind), c.kind) << where;
        for (int p = 1; p <= c.kind; ++p) {
            EXPECT_EQ(a.Parts[p].CorrectNumber, c.parts[static_cast<std::size_t>(p - 1)]) << where;
            EXPECT_EQ(a.Parts[p].CorrectText.bytes(), std::to_string(c.parts[static_cast<std::size_t>(p - 1)]));
        }
        EXPECT_EQ(a.EnteredKind, AnswerForm::Whole) << where;
        EXPECT_TRUE(a.Parts[1].EnteredText.empty()) << where;
        // A limit of 255 is wide enough that nothing is cut.
        EXPECT_EQ(CorrectAnswerText(e, c.task, 255).bytes(), c.text) << where;
    }
}

// StoreFractionResult does its own reducing: 27/12 is 2 wholes and remainder 3/12, stored as 2
// 1/4; 12/12 becomes the whole number 1.
TEST(FractionResult, StoredInLowestTermsWhateverTheUnreducedForm) {
    struct Case {
        std::int64_t N, D;
        int kind;
        std::array<int, 3> parts;
    };
    const Case cases[] = {
        {6, 8, 2, {3, 4, 0}},     // below 1: reduced
        {27, 12, 3, {2, 1, 4}},   // the remainder 3/12 reduced
        {12, 12, 1, {1, 0, 0}},   // exactly 1
        {30, 6, 1, {5, 0, 0}},
        {13, 12, 3, {1, 1, 12}},
        {1, 35, 2, {1, 35, 0}},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        // Called on a fresh engine with no set-up; only slot 1 is inspected.
        StoreFractionResult(e, 1, c.N, c.D);
        const TAnswerSlot& a = e.AnswerSlots[1];
        EXPECT_EQ(PartCount(a.Kind), c.kind) << c.N << "/" << c.D;
        for (int p = 1; p <= c.kind; ++p)
            EXPECT_EQ(a.Parts[p].CorrectNumber, c.parts[static_cast<std::size_t>(p - 1)]) << c.N << "/" << c.D;
    }
}

// The correct parts are joined with " " and "/", cut to max characters and trimmed. "4 11/12" cut
// to 4 gives "4 11", and "3/4" cut to 2 gives "3/".
TEST(FractionResult, CorrectAnswerTextJoinsCutsAndTrims) {
    struct Case {
        int kind;
        std::array<const char*, 3> texts;
        int max;
        const char* want;
    };
    const Case cases[] = {
        {1, {"10", "", ""}, 255, "10"},
        {2, {"11", "35", ""}, 255, "11/35"},
        {3, {"4", "11", "12"}, 255, "4 11/12"},
        {3, {"4", "11", "12"}, 4, "4 11"},       // cut before the "/"
        {1, {"  7", "", ""}, 255, "7"},          // no "/": leading blanks go
        {2, {"3", " 4", ""}, 255, "3/4"},        // blanks after "/" go
        {2, {"3", "4", ""}, 2, "3/"},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        TAnswerSlot& a = e.AnswerSlots[2];
        // The int kind is cast straight to AnswerForm, matching the part counts used throughout
        // these tests.
        a.Kind = static_cast<AnswerForm>(c.kind);
        for (int p = 1; p <= 3; ++p) a.Parts[p].CorrectText = c.texts[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(CorrectAnswerText(e, 2, c.max).bytes(), c.want);
    }
}

// ---- the picture ------------------------------------------------------------

TEST(FractionScreen, Type9PixelPlaces) {
    RecordingCanvas cv;
    Engine e(AllTaskTypes(), 41);
    ruko::testing::DrawFresh(e, cv, 9);
    // The heading must be drawn at (20, 35) in red.
    const DrawnText* heading = cv.findText(std::string(" Type  9: Regning med br\xF8ktal"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x, 20);
    EXPECT_EQ(heading->y, 35);
    EXPECT_EQ(heading->font.color, kRed);
    // Task 1 begins with a two-digit whole number, the others have one digit.
    ASSERT_EQ(e.TaskSetups[1][1].IntValue, 14);
    for (int t = 1; t <= 2; ++t) {
        const TTaskSetup& n = e.TaskSetups[t];
        struct Place { int number, x, y, size; bool bold; };
        // Two digits are drawn at 36 pt, 9 px right and down, centred where
        // one digit at 48 pt stands, so that they keep clear of their neighbours.
        const auto whole = [&](int number, int x) {
            // Each task row is 96 px below the last: task 1 sits at y 96, task 2 at 192. A
            // one-digit whole number in task 1 stands at (54, 112); a two-digit one moves to (63,
            // 121).
            return n[number].IntValue >= 10 ? Place{number, x + 9, 96 * t + 25, 36, false}
                                            : Place{number, x, 96 * t + 16, 48, false};
        };
        // The numerator stands 19 px and the denominator 51 px below the row top, in bold 20 pt,
        // one above the other at the same x.
        const Place places[] = {
            whole(1, 54),  {2, 126, 96 * t + 19, 20, true}, {3, 126, 96 * t + 51, 20, true},
            whole(4, 166), {5, 230, 96 * t + 19, 20, true}, {6, 230, 96 * t + 51, 20, true},
        };
        for (const Place& p : places) {
            const DrawnText* d = TextAt(cv, p.x, p.y);
            ASSERT_NE(d, nullptr) << "task " << t << " number " << p.number;
            EXPECT_EQ(d->text, n[p.number].Text.bytes()) << "task " << t << " number " << p.number;
            EXPECT_EQ(d->font.pointSize, p.size) << "number " << p.number;
            EXPECT_EQ(d->font.bold, p.bold) << "number " << p.number;
            EXPECT_EQ(d->font.family, "Arial");
            EXPECT_EQ(d->font.color, kBlue);
        }
        // Each bar is 24 px long, 3 px wide, and drawn at the denominator's y.
        EXPECT_TRUE(HasLine(cv, 126, 150, 96 * t + 51, 3)) << "task " << t;
        EXPECT_TRUE(HasLine(cv, 230, 254, 96 * t + 51, 3)) << "task " << t;
        // "+" sits lower than "-" so that both centre on the whole numbers. Both
        // stand a column left of the grid place after the first fraction, where
        // a two-digit second whole number would begin under them.
        const DrawnText* op = t == 1 ? TextAt(cv, 150, 96 + 23) : TextAt(cv, 150, 192 + 19);
        ASSERT_NE(op, nullptr) << "task " << t;
        EXPECT_EQ(op->text, t == 1 ? "+" : "-");
        EXPECT_EQ(op->font.pointSize, 36);
        // The "=" stands at x 278 in both tasks, and the answer anchor starts 8 px to its right.
        const DrawnText* eq = TextAt(cv, 278, 96 * t + 24);
        ASSERT_NE(eq, nullptr) << "task " << t;
        EXPECT_EQ(eq->text, "=");
        EXPECT_EQ(eq->font.pointSize, 36);
        EXPECT_EQ(e.AnswerSlots[t].AnchorX, 286);
        EXPECT_EQ(e.AnswerSlots[t].AnchorY, 96 * t + 39);
    }
    // The last font set on the canvas is still the 36 pt one.
    EXPECT_EQ(cv.font().pointSize, 36);
    // The four bars are the only lines.
    EXPECT_EQ(cv.lines.size(), 4u);
}

TEST(FractionScreen, Type11PixelPlaces) {
    RecordingCanvas cv;
    Engine e(AllTaskTypes(), 42);
    ruko::testing::DrawFresh(e, cv, 11);
    ASSERT_NE(cv.findText(std::string(" Type 11: Br\xF8kregning")), nullptr);
    for (int t = 1; t <= 2; ++t) {
        const TTaskSetup& n = e.TaskSetups[t];
        struct Place { int number, x, y, size; };
        // The factor k stands at x 174, the same x as the operator, but with its own y.
        const Place places[] = {
            {1, 54, 96 * t + 16, 48}, {2, 126, 96 * t + 19, 20}, {3, 126, 96 * t + 51, 20}, {4, 174, 96 * t + 16, 48}};
        for (const Place& p : places) {
            const DrawnText* d = TextAt(cv, p.x, p.y);
            ASSERT_NE(d, nullptr) << "task " << t << " number " << p.number;
            EXPECT_EQ(d->text, n[p.number].Text.bytes());
            EXPECT_EQ(d->font.pointSize, p.size);
        }
        // Type 11's bar is 40 px long, 118 to 158, wider than type 9's 24 px.
        EXPECT_TRUE(HasLine(cv, 118, 158, 96 * t + 51, 3)) << "task " << t;
        const DrawnText* op = t == 1 ? TextAt(cv, 174, 96 + 23) : TextAt(cv, 174, 192 + 19);
        ASSERT_NE(op, nullptr) << "task " << t;
        EXPECT_EQ(op->text, t == 1 ? "\xB7" : ":");
        const DrawnText* eq = TextAt(cv, 246, 96 * t + 24);
        ASSERT_NE(eq, nullptr) << "task " << t;
        EXPECT_EQ(eq->text, "=");
        // Type 11's anchor lies at y 96t + 55, lower than type 9's 96t + 39.
        EXPECT_EQ(e.AnswerSlots[t].AnchorX, 278);
        EXPECT_EQ(e.AnswerSlots[t].AnchorY, 96 * t + 55);
    }
    // One bar per task, and no other lines.
    EXPECT_EQ(cv.lines.size(), 2u);
}

// Print rendering, then the full set-up, for both fraction types.
TEST(FractionScreen, PrintModeGeneratesAndArchivesButDrawsNothing) {
    for (int type : {9, 11}) {
        RecordingCanvas cv;
        Engine e(AllTaskTypes(), 7);
        e.TargetCanvas = &cv;
        StartType(e, type);
        e.RenderForPrint();
        for (int t = 1; t <= 2; ++t) {
            // Marker values: if the screen layout ran, it would overwrite them with real anchors.
            e.AnswerSlots[t].AnchorX = -5;
            e.AnswerSlots[t].AnchorY = -6;
        }
        e.SetUpScreen();
        e.RenderScreen();
        // Nothing of any kind reaches the canvas.
        EXPECT_TRUE(cv.texts.empty() && cv.lines.empty() && cv.rects.empty()) << "type " << type;
        for (int t = 1; t <= 2; ++t) {
            EXPECT_EQ(e.AnswerSlots[t].AnchorX, -5);
            EXPECT_EQ(e.AnswerSlots[t].AnchorY, -6);
            ExpectStoredAnswer(e, t, TaskValue(e.TaskSetups[t], type, t), "type " + std::to_string(type));
        }
        // The archive holds exactly the generated numbers and stored answers, with Fresh at 0.
        EXPECT_EQ(e.TypeArchives[type].Fresh, 0);
        EXPECT_EQ(e.TypeArchives[type].Numbers, e.TaskSetups);
        EXPECT_EQ(e.TypeArchives[type].Answers, e.AnswerSlots);
    }
}

TEST(FractionScreen, ATestRestoresTheScreenWhileTrainingDrawsAnew) {
    RecordingCanvas cv;
    Engine e(AllTaskTypes(), 99);
    e.TargetCanvas = &cv;
    StartType(e, 9);
    // Test mode must be on before the set-up, so that later set-ups restore instead of generating.
    e.Mode.StartTest();
    e.SetUpScreen();
    e.RenderScreen();
    const TaskSetupArray numbers = e.TaskSetups;
    // The pupil has answered task 1; the editor keeps the slot in the archive.
    e.AnswerSlots[1].Parts[1].EnteredText = "  5";
    e.AnswerSlots[1].Parts[1].EnteredNumber = 5;
    e.AnswerSlots[1].Finished = 1;
    // Archives the pupil's answer to task 1 under type 9; this is what the return screen reads
    // back.
    e.SaveToArchive(9);
    const AnswerSlotArray answers = e.AnswerSlots;

    // Another type's screen overwrites the live records meanwhile.
    for (int t = 1; t <= 4; ++t)
        for (int k = 1; k <= 6; ++k) e.Num(t, k).IntValue = 77;
    // The live answers are wiped, so anything that comes back can only come from the archive.
    e.AnswerSlots = AnswerSlotArray{};
    cv.clear();
    // The return set-up brings the numbers and answers back from the archive, replacing the 77s.
    e.SetUpReturnScreen();
    e.RenderScreen();
    EXPECT_EQ(e.TaskSetups, numbers);
    EXPECT_EQ(e.AnswerSlots[1].Parts[1].EnteredText.bytes(), "  5");
    EXPECT_EQ(e.AnswerSlots[1].Finished, 1);
    // Kind and parts of both tasks come back unchanged, not only task 1's entry.
    for (int t = 1; t <= 2; ++t) {
        EXPECT_EQ(e.AnswerSlots[t].Kind, answers[t].Kind);
        EXPECT_EQ(e.AnswerSlots[t].Parts, answers[t].Parts);
    }
    // The restored numbers are what is drawn; two digits stand 9 px right and down.
    const DrawnText* w1 = numbers[1][1].IntValue >= 10 ? TextAt(cv, 63, 96 + 25) : TextAt(cv, 54, 96 + 16);
    ASSERT_NE(w1, nullptr);
    EXPECT_EQ(w1->text, numbers[1][1].Text.bytes());

    // The same again by the full set-up, as when the type is chosen anew in a test.
    e.SetUpScreen();
    e.RenderScreen();
    EXPECT_EQ(e.TaskSetups, numbers);

    // In training every screen is new.
    e.Mode.StartTraining();
    bool changed = false;
    // Up to five set-ups, in case a new draw happens to repeat the old numbers.
    for (int i = 0; i < 5 && !changed; ++i) {
        e.SetUpScreen();
        e.RenderScreen();
        changed = !(e.TaskSetups == numbers);
    }
    EXPECT_TRUE(changed);
}

// ---- printed lines ----------------------------------------------------------

TEST(FractionSheet, TaskLinesAndAnswerKey) {
    for (std::uint64_t seed : {5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        Engine e(AllTaskTypes(), seed);
        TaskSheetRequest req;
        req.types = {9, 11};
        req.name = "Klasse";
        // Building the sheet archives each type's numbers, and the expected lines below are
        // computed from that archive.
        const TaskSheet built = BuildTaskSheet(e, req);
        std::vector<std::string> sheet, key;
        for (const Str& s : built.SheetLines.items()) sheet.push_back(s.bytes());
        for (const Str& s : built.AnswerKeyLines.items()) key.push_back(s.bytes());

        const TaskSetupArray& n9 = e.TypeArchives[9].Numbers;
        const TaskSetupArray& n11 = e.TypeArchives[11].Numbers;
        // Numbers 3 1 4 1 2 3 on task 1 give " 3 1/4  +  1 2/3  =  ": whole numbers and numerators
        // pass through Right2, denominators are unpadded.
        auto line9 = [&n9](int t) {
            const TTaskSetup& n = n9[t];
            return Right2(n[1].IntValue) + Right2(n[2].IntValue) + "/" + std::to_string(n[3].IntValue) + "  " +
                   (t == 1 ? "+" : "-") + " " + Right2(n[4].IntValue) + Right2(n[5].IntValue) + "/" +
                   std::to_string(n[6].IntValue) + "  =  ";
        };
        // Numbers 2 1 2 4 on task 2 give " 2 1/2 : 4  =  "; the operator is followed directly by
        // Right2 of k.
        auto line11 = [&n11](int t) {
            const TTaskSetup& n = n11[t];
            return Right2(n[1].IntValue) + Right2(n[2].IntValue) + "/" + std::to_string(n[3].IntValue) + " " +
                   (t == 1 ? "\xB7" : ":") + Right2(n[4].IntValue) + "  =  ";
        };
        // After the three heading lines: each type's heading, its six archived
        // lines (tasks on lines 1 and 3), two blanks from the screen and one after.
        const std::vector<std::string> want = {
            "Type 9:   Regning med br\xF8ktal", line9(1), "", line9(2), "", "", "", " ", " ", " ",
            "Type 11:   Br\xF8kregning", line11(1), "", line11(2), "", "", "", " ", " ", " ",
        };
        // The first three lines are the sheet's own heading and are not compared.
        ASSERT_EQ(sheet.size(), 3 + want.size()) << "seed " << seed;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(sheet[3 + i], want[i]) << "seed " << seed << " line " << i;

        // Each type's key block is a blank line, the heading, a blank, the two tasks' reduced
        // answers and a closing blank.
        const std::vector<std::string> wantKey = {
            " ",
            "Type 9:   Regning med br\xF8ktal",
            " ",
            "Opgave nr. 1:   " + Expect(TaskValue(n9[1], 9, 1)).text,
            "Opgave nr. 2:   " + Expect(TaskValue(n9[2], 9, 2)).text,
            " ",
            " ",
            "Type 11:   Br\xF8kregning",
            " ",
            "Opgave nr. 1:   " + Expect(TaskValue(n11[1], 11, 1)).text,
            "Opgave nr. 2:   " + Expect(TaskValue(n11[2], 11, 2)).text,
            " ",
        };
        ASSERT_EQ(key.size(), 3 + wantKey.size()) << "seed " << seed;
        // Key lines, like sheet lines, are checked from index 3 on.
        for (std::size_t i = 0; i < wantKey.size(); ++i) EXPECT_EQ(key[3 + i], wantKey[i]) << "seed " << seed;
    }
}

TEST(FractionSheet, KeyLineOfTheWorkedExample) {
    Engine e(AllTaskTypes(), 1);
    StartType(e, 9);
    e.SetUpScreen();
    const std::array<int, 6> v = {3, 1, 4, 1, 2, 3};
    for (int k = 1; k <= 6; ++k) e.Num(1, k).IntValue = v[static_cast<std::size_t>(k - 1)];
    // Task 1 is an addition: 3 1/4 + 1 2/3 = 59/12.
    e.Num(1, 2).Sign = 1;
    std::int64_t N = 0, D = 0;
    FractionCaseOf(e, 9).result(e, 1, N, D);
    StoreFractionResult(e, 1, N, D);
    e.RenderForPrint();
    StrList key;
    int pageStart = 0;
    // Task 2 is whatever; only task 1's line is checked.
    e.AnswerSlots[2].Kind = AnswerForm::Whole;
    e.AnswerSlots[2].Parts[1].CorrectText = "1";
    AppendAnswerKey(e, key, false, 60, pageStart);
    ASSERT_GE(key.count(), 4);
    // The stored 59/12 is printed as the mixed number "4 11/12".
    EXPECT_EQ(key[3].bytes(), "Opgave nr. 1:   4 11/12");
}

TEST(FractionSheet, AnswerTextAsTheEditorStoredIt) {
    struct Case {
        int kind;
        std::array<const char*, 3> entered;
        const char* want;
    };
    // The whole part keeps its padding, and blanks after "/" go. A fraction with both parts empty
    // prints nothing, but a lone denominator keeps its "/".
    const Case cases[] = {
        {3, {"  1", " 3", " 4"}, "  1 3/4"},     // the whole part keeps its blanks
        {3, {" 12", " 7", " 8"}, " 12 7/8"},
        {3, {"  4", "11", "12"}, "  4 11/12"},
        {2, {" 3", " 4", ""}, " 3/4"},
        {2, {"", "", ""}, ""},                   // a fraction left empty prints nothing
        {2, {"", " 4", ""}, "/4"},               // only a lone "/" goes
        {1, {"  7", "", ""}, "  7"},
        {1, {" -3", "", ""}, " -3"},
        {1, {"", "", ""}, ""},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        TAnswerSlot& a = e.AnswerSlots[2];
        a.EnteredKind = static_cast<AnswerForm>(c.kind);
        for (int p = 1; p <= 3; ++p) a.Parts[p].EnteredText = c.entered[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(FractionAnswerText(e, 2).bytes(), c.want) << c.entered[0] << "|" << c.entered[1] << "|" << c.entered[2];
    }
}

TEST(FractionSheet, TrimAfterSlash) {
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {" 3 1/ 4  + 1 2/ 3  =  ", " 3 1/4  + 1 2/3  =  "},
        {"a/   b", "a/b"},
        {"/ / x", "//x"},
        {"3/ ", "3/"},
        {" 3 / 4", " 3 /4"},   // only blanks after the "/"
        {"", ""},
        {"/", "/"},
        {"no slash  ", "no slash  "},
    };
    // Only blanks directly after each "/" are removed; blanks before it stay. So "/ / x" becomes
    // "//x", and " 3 / 4" becomes " 3 /4".
    for (const Case& c : cases) EXPECT_EQ(TrimAfterSlash(c.in).bytes(), c.want) << c.in;
}

TEST(FractionSheet, PrintedScreenCarriesTheAnswersAndOk) {
    Engine e(AllTaskTypes(), 23);
    StartType(e, 9);
    e.SetUpScreen();
    e.RenderScreen();
    // Task 1 answered right as a mixed number, task 2 left empty.
    TAnswerSlot& a = e.AnswerSlots[1];
    a.EnteredKind = AnswerForm::Mixed;
    // The whole part is entered 3 characters wide and the others 2 wide, as the printed line at
    // 667 expects.
    a.Parts[1].EnteredText = Fmt(a.Parts[1].CorrectNumber, 3, 0);
    a.Parts[2].EnteredText = Fmt(a.Parts[2].CorrectNumber, 2, 0);
    a.Parts[3].EnteredText = Fmt(a.Parts[3].CorrectNumber, 2, 0);
    e.AnswerSlots[2].EnteredKind = AnswerForm::Whole;
    e.SaveToArchive(9);
    // Task 1 marked Right earns " OK" on its line; task 2 is Skipped and has no answer.
    e.TaskResults[9][1] = TaskResult::Right;
    e.TaskResults[9][2] = TaskResult::Skipped;
    const StrList printed = BuildOutputList(e, OutputScope::ScreenOnDisplay, e.AnswerSlots);
    std::vector<std::string> out;
    for (const Str& s : printed.items()) out.push_back(s.bytes());
    // Three heading lines, six task lines and two more.
    ASSERT_EQ(out.size(), 3u + 6 + 2);
    EXPECT_EQ(out[1], "    Type 9: Regning med br\xF8ktal");
    const std::string task1 = TrimAfterSlash(FractionCaseOf(e, 9).taskLine(e, 1)).bytes();
    // The task line with blanks after "/" trimmed, then the whole part right-aligned in 3, then "
    // numerator/denominator" and " OK".
    EXPECT_EQ(out[3], task1 + RightN(a.Parts[1].CorrectNumber, 3) + " " + std::to_string(a.Parts[2].CorrectNumber) + "/" +
                          std::to_string(a.Parts[3].CorrectNumber) + " OK");
    EXPECT_EQ(out[5], TrimAfterSlash(FractionCaseOf(e, 9).taskLine(e, 2)).bytes());
    // With no answer entered, task 2's line ends right after "  =  ".
    EXPECT_EQ(out[5].substr(out[5].size() - 5), "  =  ");
}
