/*
 * Tests task type 20, which asks the pupil to reduce a linear expression in two letters, and the
 * type 19 and type 20 entries of a printed task sheet's answer key. ValueAt and SameValue compare
 * two expressions by evaluating them at fixed points, so a reduced text can be checked without
 * parsing its algebra. ShowScreen starts a type 20 screen and then overwrites its numbers before
 * calling Reduce, so a test can choose the exact expression. The tests cover number ranges over
 * many seeds, hand-traced examples, judging, screen layout, returning to a screen, drawing, and
 * the sheet's key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/task_type.h"
#include "flow/answers.h"
#include "output/task_sheet.h"
#include "support/engine_fixture.h"
#include "support/expression_eval.h"
#include "support/recording_canvas.h"
#include "tasktypes/reducing.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::ComeBack;
using ruko::testing::ExpressionReader;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;
using ruko::testing::StartType;

namespace {
// Number of seeds tried in the range test; among them every pattern value 0 to 5 and both letter
// choices must occur at least once.
constexpr int kSeeds = 2000;

// Two linear expressions in two letters are equal when they agree at these
// three affinely independent points; the fourth guards against luck.
const double kPoints[][2] = {{0, 0}, {1, 0}, {0, 1}, {3, -7}};

// Binds both letter pairs to the same coordinates, so either a/b or x/y texts evaluate. For
// example, point 3 gives a=3, b=-7, so "2a+7b" yields 6-49 = -43.
double ValueAt(const std::string& text, int point) {
    const double p = kPoints[point][0], q = kPoints[point][1];
    return ExpressionReader(text, {{'a', p}, {'x', p}, {'b', q}, {'y', q}}).Value();
}

// Exact comparison of doubles is enough here because coefficients and points are small integers.
// Returns false at the first of the four points where the values differ.
bool SameValue(const std::string& a, const std::string& b) {
    for (int i = 0; i < 4; ++i)
        if (ValueAt(a, i) != ValueAt(b, i)) return false;
    return true;
}

// A coefficient 1 written before a letter or a parenthesis ("1a", "-1b", "1(").
bool ShowsUnitFactor(const std::string& s) {
    // The bound i + 1 < size guarantees a following character; an empty or one-character string
    // gives false.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // A 1 counts only when no digit stands before it, so the 1s in "11a" or "21(" are not
        // flagged, while "-1b" and a leading "1a" are.
        const bool lone1 = s[i] == '1' && (i == 0 || s[i - 1] < '0' || s[i - 1] > '9');
        const char next = s[i + 1];
        if (lone1 && (next == '(' || (next >= 'a' && next <= 'z'))) return true;
    }
    return false;
}

// pattern goes to Num(3,1) and letters to Num(2,1) (0 for a/b, 1 for x/y, as the range test
// shows); n holds the four magnitudes and s their signs, 1 or -1.
struct Screen {
    int pattern, letters;
    int n[4];
    int s[4];
};

// A type 20 screen with the given numbers, as generation would leave it.
void ShowScreen(Engine& e, const Screen& sc) {
    StartType(e, 20);
    e.RenderForPrint();
    e.SetUpScreen();
    e.Num(3, 1).IntValue = sc.pattern;
    e.Num(2, 1).IntValue = sc.letters;
    for (int k = 1; k <= 4; ++k) {
        e.Num(1, k).IntValue = sc.n[k - 1];
        e.Num(1, k).Sign = sc.s[k - 1];
    }
    // Reduce reads the numbers just written into e, so it must run after them. Its texts are
    // copied into the expression field and both answer slots, replacing whatever the seed
    // produced.
    const Reduction r = Reduce(e);
    e.Num(1, 1).Text = r.expression;
    e.Ans(1).Parts[1].CorrectText = r.mainText;
    e.Ans(2).Parts[1].CorrectText = r.alternative;
    // After these calls TemplateLines[3] holds the new expression, which the Examples test reads
    // back.
    e.SetUpReturnScreen();
    e.RenderText();
}

// Only valueCorrect is returned; other results of CheckAnswer are ignored.
bool Judged(Engine& e, const char* typed) {
    StoreAnswer(e, 1, typed);
    return CheckAnswer(e, 1).valueCorrect;
}
}  // namespace

TEST(Type20, ResultTextsAreTheReducedExpression) {
    int seenPattern[6] = {};
    int seenLetters[2] = {};
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 20);
        // K is the pattern and j the letter choice; both are tallied so the final loops can prove
        // that every value occurred.
        const int K = e.Num(3, 1).IntValue, j = e.Num(2, 1).IntValue;
        ASSERT_TRUE(K >= 0 && K <= 5 && (j == 0 || j == 1)) << K << " " << j;
        ++seenPattern[K];
        ++seenLetters[j];
        for (int k = 1; k <= 4; ++k) {
            ASSERT_GE(e.Num(1, k).IntValue, 1);
            ASSERT_LE(e.Num(1, k).IntValue, 12);
            ASSERT_TRUE(e.Num(1, k).Sign == 1 || e.Num(1, k).Sign == -1);
        }

        const std::string expr = e.TemplateLines[3].bytes();
        const std::string main = e.Ans(1).Parts[1].CorrectText.bytes();
        const std::string alt = e.Ans(2).Parts[1].CorrectText.bytes();
        ASSERT_EQ(expr, e.Num(1, 1).Text.bytes());
        // With j == 0 the letters are a and b, so no x or y may appear, and the reverse for j ==
        // 1. The answer texts must also contain no blank.
        const std::string other = j == 0 ? "xy" : "ab";
        ASSERT_EQ(expr.find_first_of(other), std::string::npos) << expr;
        ASSERT_EQ((main + alt).find_first_of(other + " "), std::string::npos) << main << " " << alt;
        ASSERT_FALSE(ShowsUnitFactor(expr)) << expr;
        ASSERT_FALSE(ShowsUnitFactor(main)) << main;
        ASSERT_FALSE(ShowsUnitFactor(alt)) << alt;
        ASSERT_LE(main.size(), 11u) << "the answer box takes 11 characters";
        ASSERT_LE(alt.size(), 11u);
        ASSERT_EQ(e.Ans(1).CorrectValue, -1);

        ASSERT_TRUE(SameValue(expr, main)) << expr << " -> " << main;
        // A linear expression that is 0 at the three affinely independent points is identically 0.
        // In that case the main text must be "0" and there is no second form.
        const bool zero = ValueAt(main, 0) == 0 && ValueAt(main, 1) == 0 && ValueAt(main, 2) == 0;
        if (zero) {
            ASSERT_EQ(main, "0") << expr;
            ASSERT_EQ(alt, "");
        } else {
            ASSERT_TRUE(SameValue(expr, alt)) << expr << " -> " << alt;
        }
    }
    // Fails if some pattern or letter set never came up among the seeds.
    for (int n : seenPattern) EXPECT_GT(n, 0);
    for (int n : seenLetters) EXPECT_GT(n, 0);
}

TEST(Type20, Examples) {
    // P and N are the two values a sign field takes.
    const int P = 1, N = -1;
    struct Case {
        Screen screen;
        const char* expression;
        const char* main;
        const char* alternative;
    };
    // Each row is traced by hand. For example, 3a + 2b -(a - 5b) gives 3a - a = 2a and 2b + 5b =
    // 7b, so the main text is "2a+7b" and the alternative puts the terms in the other order. When
    // the first coefficient vanishes, as in 6a - 2(3a - 5) = +10, the main text keeps the second
    // term's sign while the alternative drops the plus.
    const Case cases[] = {
        {{4, 0, {3, 2, 1, 5}, {P, P, P, N}}, "3a + 2b -(a - 5b) = ", "2a+7b", "7b+2a"},
        {{0, 0, {3, 2, 4, 5}, {P, P, P, N}}, "3(2a + 4b) - 5b = ", "6a+7b", "7b+6a"},
        {{1, 0, {3, 4, 2, 5}, {P, P, P, N}}, "3a + 4(2a - 5)  = ", "11a-20", "-20+11a"},
        {{2, 0, {3, 4, 2, 5}, {P, P, P, N}}, "3a -(4 + 2a) - 5 = ", "a-9", "-9+a"},
        {{3, 0, {3, 9, 2, 4}, {P, P, P, N}}, "3a +(2b - 4a) = ", "-a+2b", "2b-a"},
        {{5, 1, {3, 4, 5, 2}, {P, P, P, N}}, "3x + 4 -(5 - 2x) = ", "5x-1", "-1+5x"},
        // Lone terms of size 1 in the expression.
        {{0, 1, {2, 1, 1, 2}, {N, N, P, P}}, "-2(-x + y) + 2y = ", "2x", "+2x"},
        {{4, 0, {1, 1, 2, 1}, {N, P, P, N}}, "-a + b -(2a - b) = ", "-3a+2b", "2b-3a"},
        // Everything cancels.
        {{2, 0, {4, 3, 4, 3}, {P, P, P, P}}, "4a -(3 + 4a) + 3 = ", "0", ""},
        {{4, 1, {5, 7, 5, 7}, {N, N, N, N}}, "-5x - 7y -(-5x - 7y) = ", "0", ""},
        // First coefficient 0: the main text keeps the sign of the second term.
        {{1, 0, {6, 2, 3, 5}, {P, N, P, N}}, "6a - 2(3a - 5)  = ", "+10", "10"},
        {{1, 0, {6, 2, 3, 5}, {P, N, P, P}}, "6a - 2(3a + 5)  = ", "-10", "-10"},
        {{3, 0, {4, 1, 5, 4}, {P, N, N, P}}, "4a -(-5b + 4a) = ", "+5b", "5b"},
        // Second coefficient 0.
        {{4, 0, {8, 3, 2, 3}, {P, P, P, P}}, "8a + 3b -(2a + 3b) = ", "6a", "+6a"},
        {{5, 0, {1, 4, 4, 2}, {N, P, P, N}}, "-a + 4 -(4 - 2a) = ", "a", "+a"},
        {{2, 1, {12, 7, 12, 7}, {N, P, N, P}}, "-12x -(7 - 12x) + 7 = ", "0", ""},
    };
    for (const Case& c : cases) {
        // The seed hardly matters here because ShowScreen overwrites every number that Reduce
        // reads.
        Engine e(AllTaskTypes(), 1);
        ShowScreen(e, c.screen);
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.expression);
        EXPECT_EQ(e.Ans(1).Parts[1].CorrectText.bytes(), c.main) << c.expression;
        EXPECT_EQ(e.Ans(2).Parts[1].CorrectText.bytes(), c.alternative) << c.expression;
    }
}

TEST(Type20, JudgingAcceptsBothOrdersAndNothingElse) {
    Engine e(AllTaskTypes(), 1);
    ShowScreen(e, {4, 0, {3, 2, 1, 5}, {1, 1, 1, -1}});  // 3a + 2b -(a - 5b)
    struct Case { const char* typed; bool right; };
    // Full judging accepts either order and a blank between the terms. It refuses trailing or
    // leading extras, terms with no operator, and plain numbers.
    const Case cases[] = {{"2a+7b", true},    {"7b+2a", true},  {"2a + 7b", true},
                          {"2a+7b+0", false}, {"7b+2a+", false}, {"+7b+2a", false},
                          {"2a7b", false},    {"7b 2a", false},  {"9", false},
                          {"-1", false}};
    for (const Case& c : cases) EXPECT_EQ(Judged(e, c.typed), c.right) << c.typed;
    // The override alone: byte for byte the second text, no blank forgiven.
    e.Ans(1).Parts[1].EnteredText = "7b+2a";
    // Calling the type's valueCheck directly bypasses the blank-forgiving path, so "7b+ 2a" fails
    // there even though "2a + 7b" passed through Judged.
    EXPECT_TRUE(*e.TypeCase(20).valueCheck(e, 1));
    e.Ans(1).Parts[1].EnteredText = "7b+ 2a";
    EXPECT_FALSE(*e.TypeCase(20).valueCheck(e, 1));
}

TEST(Type20, AResultOfZeroAcceptsOnlyZero) {
    Engine e(AllTaskTypes(), 1);
    ShowScreen(e, {2, 0, {4, 3, 4, 3}, {1, 1, 1, 1}});  // 4a -(3 + 4a) + 3
    EXPECT_TRUE(Judged(e, "0"));
    // "0a" is equal in value but must not be accepted as text.
    EXPECT_FALSE(Judged(e, "0a"));
    // There is no second form to match: an empty entry must not pass for one.
    e.Ans(1).Parts[1].EnteredText = "";
    // The alternative text is empty for a zero result, so an empty entry would match it byte for
    // byte if the check compared it blindly.
    EXPECT_FALSE(*e.TypeCase(20).valueCheck(e, 1));
}

TEST(Type20, ScreenLinesAndAnswerPlace) {
    Engine e(AllTaskTypes(), 3);
    RenderFresh(e, 20);
    // Type 20 lays out four lines, and the template holds six.
    EXPECT_EQ(e.TypeLayouts[20].LineCount, 4);
    ASSERT_EQ(e.TemplateLines.count(), 6);
    EXPECT_EQ(e.TemplateLines[1].bytes(), " Reducer");
    EXPECT_EQ(e.TemplateLines[2].bytes(), " ");
    EXPECT_EQ(e.TemplateLines[4].bytes(), "              Resultat:  ");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(e.TypeArchives[20].Lines[i], e.TemplateLines[i]);
    EXPECT_EQ(e.TypeArchives[20].Lines[5], Str());
    // The second accepted text travels with the archive.
    EXPECT_EQ(e.TypeArchives[20].Answers[2].Parts[1].CorrectText, e.Ans(2).Parts[1].CorrectText);
    const TAnswerSlot& a = e.Ans(1);
    EXPECT_EQ(a.Width, 11);
    EXPECT_EQ(a.Parts[1].Column, 30);
    EXPECT_EQ(a.Parts[1].Line, 4);
    EXPECT_EQ(e.Num(1, 1).Column, 11);
    EXPECT_EQ(e.Num(1, 1).Line, 3);
}

TEST(Type20, ComingBackShowsTheSameScreen) {
    // For each seed, SetUpReturnScreen right after SetUpScreen must leave the lines and slots
    // unchanged. After a full render, ComeBack must restore the lines, task setups and answer
    // slots exactly.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Engine e(AllTaskTypes(), seed);
        StartType(e, 20);
        e.SetUpScreen();
        const StrList blank = e.TemplateLines;
        const AnswerSlotArray placed = e.AnswerSlots;
        e.SetUpReturnScreen();
        ASSERT_EQ(e.TemplateLines, blank);
        ASSERT_EQ(e.AnswerSlots, placed);

        e.RenderForPrint();
        e.RenderScreen();
        const StrList lines = e.TemplateLines;
        const TaskSetupArray numbers = e.TaskSetups;
        const AnswerSlotArray answers = e.AnswerSlots;
        ComeBack(e, 20);
        ASSERT_EQ(e.TemplateLines, lines) << "seed " << seed;
        ASSERT_EQ(e.TaskSetups, numbers) << "seed " << seed;
        ASSERT_EQ(e.AnswerSlots, answers) << "seed " << seed;
    }
}

TEST(Type20, DrawsTheHeadlineAndTheExpressionOnly) {
    Engine e(AllTaskTypes(), 8);
    RecordingCanvas canvas;
    DrawFresh(e, canvas, 20);
    ASSERT_NE(canvas.findText(" Type 20: Reducer"), nullptr);
    std::vector<ruko::testing::DrawnText> body;
    for (const auto& t : canvas.texts)
        if (t.y != 35) body.push_back(t);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].text, " Reducer");
    EXPECT_EQ(body[0].x, 54);
    EXPECT_EQ(body[0].y, 95);
    EXPECT_EQ(body[1].text, e.Num(1, 1).Text.bytes());
    EXPECT_EQ(body[1].x, 8 * 11 + 46);
    EXPECT_EQ(body[1].y, 35 * 3 + 60);
    for (const auto& t : body) EXPECT_EQ(t.font.color, kBlue);
    // Line 4 is kept for print and archive but not drawn.
    EXPECT_EQ(e.TypeArchives[20].Lines[4].bytes(), "              Resultat:  ");
}

namespace {
// The first line after `heading` in `lines` that contains one of `marks`.
std::string LineAfter(const StrList& lines, const std::string& heading, std::vector<std::string> marks) {
    // Once the heading is seen, the search stays on, so a match may come from a later block. If
    // nothing matches, the test is marked failed and an empty string is returned.
    bool inBlock = false;
    for (const Str& l : lines.items()) {
        if (l.bytes() == heading) inBlock = true;
        else if (inBlock)
            for (const std::string& m : marks)
                if (l.bytes().find(m) != std::string::npos) return l.bytes();
    }
    ADD_FAILURE() << "no \"" << marks[0] << "\" after " << heading;
    return {};
}
}  // namespace

TEST(Types19And20Sheet, EveryAnswerInTheKeyIsRight) {
    const std::string key = "Opgave nr. 1:   ";
    // For each seed, a sheet is built with types 19 and 20 and its answer key is checked against
    // the sheet's own task lines.
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        Engine e(AllTaskTypes(), seed);
        const TaskSheet built = BuildTaskSheet(e, {{19, 20}, "Klasse 7", false, 60});

        const std::string ineq = LineAfter(built.SheetLines, "Type 19:   Ulighed", {" < ", " > "});
        const std::string suggestion =
            LineAfter(built.AnswerKeyLines, "Type 19:   Ulighed", {key}).substr(key.size());
        double x = 0;
        ASSERT_TRUE(IsNumeric(suggestion, &x)) << suggestion;
        // The number suggested for type 19 must satisfy the printed inequality when substituted
        // for x.
        ASSERT_TRUE(ExpressionReader(ineq, {{'x', x}}).Holds()) << ineq << " x=" << x;

        const std::string expr = LineAfter(built.SheetLines, "Type 20:   Reducer", {" = "});
        const std::string result = LineAfter(built.AnswerKeyLines, "Type 20:   Reducer", {key}).substr(key.size());
        // The key's result for type 20 must equal the sheet's expression at all four test points.
        ASSERT_TRUE(SameValue(expr, result)) << expr << " -> " << result;
    }
}
