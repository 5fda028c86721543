/*
 * Tests task type 19, whose screen shows an inequality in x, either drawn from a seed or built
 * from fixed numbers by ShowScreen. Each test evaluates the shown text in TemplateLines[4] with
 * ExpressionReader and compares the result with the engine's own valueCheck judge. ShowScreen
 * follows a fixed order: StartType, RenderForPrint and SetUpScreen, then the numbers in Num(3,1),
 * Num(3,2) and Num(1,1..4), then InequalityText, SetUpReturnScreen and RenderText. Other tests
 * check the screen's lines, its drawing, and that coming back to the screen keeps it unchanged.
 */
#include <gtest/gtest.h>


#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/task_type.h"
#include "flow/answers.h"
#include "support/engine_fixture.h"
#include "support/expression_eval.h"
#include "support/recording_canvas.h"
#include "tasktypes/inequalities.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::ComeBack;
using ruko::testing::ExpressionReader;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;
using ruko::testing::StartType;

namespace {
// Enough seeds that the check at the end can demand every form and relation pair at least once.
constexpr int kSeeds = 2000;

// What the pupil sees, evaluated for x.
bool ShownHolds(const Str& text, double x) { return ExpressionReader(text.bytes(), {{'x', x}}).Holds(); }

// The pupil's x as typed: its text and the value read from it.
bool Accepts(Engine& e, double x) {
    // Fmt with width 0 and two decimals writes no padding, so 2.5 becomes "2.50", as if typed. The
    // judge gets both the text and the value, because the two can disagree; the no-number test
    // relies on that.
    e.Ans(1).Parts[1].EnteredText = Fmt(x, 0, 2);  // every x here has at most two decimals
    e.Ans(1).EnteredValue = x;
    return *e.TypeCase(19).valueCheck(e, 1);
}

// A screen's numbers as the engine holds them: form 0 to 2 chooses the layout, relation 0 or 1,
// and four values with signs for Num(1,1..4). In the examples, form 0 shows "x² - 3 < 6", form 1
// shows "4x + 2 > 7x - 5" and form 2 shows "3x - 1 < -8 + 2x".
struct Screen {
    int form, relation;  // relation 0 is "<"
    double v[4];
    int s[4];
};

// A type 19 screen with the given numbers, rendered as text.
void ShowScreen(Engine& e, const Screen& sc) {
    StartType(e, 19);
    e.RenderForPrint();
    e.SetUpScreen();
    // The numbers are set after SetUpScreen, so they replace whatever it placed. SetUpReturnScreen
    // then lays the screen out from the held numbers, and RenderText writes the text.
    e.Num(3, 1).Sign = sc.form;
    e.Num(3, 2).Sign = sc.relation;
    for (int n = 1; n <= 4; ++n) {
        e.Num(1, n).Value = sc.v[n - 1];
        e.Num(1, n).Sign = sc.s[n - 1];
    }
    // Num(1,1).Text carries the inequality; the drawing test finds it on the fourth body line.
    e.Num(1, 1).Text = InequalityText(e);
    e.SetUpReturnScreen();
    e.RenderText();
}
}  // namespace

TEST(Type19, StoredSolutionSolvesTheShownInequalityNearItsBoundary) {
    int seen[3][2] = {};
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 19);
        const int form = e.Num(3, 1).Sign, rel = e.Num(3, 2).Sign;
        // The form is 0 to 2 and the relation 0 or 1, so seen is indexed [form][rel] for the six
        // possible pairs.
        ASSERT_TRUE(form >= 0 && form <= 2 && (rel == 0 || rel == 1)) << form << " " << rel;
        ++seen[form][rel];
        const Str& text = e.TemplateLines[4];
        ASSERT_EQ(text, e.Num(1, 1).Text);
        // A coefficient of 1 is written as a blank, never as "1x".
        ASSERT_EQ(text.bytes().find(" 1x"), std::string::npos) << text.bytes();
        ASSERT_NE(e.Num(1, 1).Value, e.Num(1, 3).Value);

        const double sol = e.Ans(1).CorrectValue;
        // The stored solution is a whole number, and its text uses width 5 with no decimals.
        ASSERT_EQ(sol, std::floor(sol));
        ASSERT_EQ(e.Ans(1).Parts[1].CorrectText, Fmt(sol, 5, 0));
        ASSERT_TRUE(ShownHolds(text, sol)) << text.bytes() << " x=" << sol;
        // The suggestion lies next to the boundary, not somewhere far inside.
        ASSERT_TRUE(!ShownHolds(text, sol - 1) || !ShownHolds(text, sol + 2)) << text.bytes() << " x=" << sol;

        // Quarters are exact in binary, so the text evaluated naively is the
        // truth, boundaries included.
        for (int k = -100; k <= 100; ++k) {
            // k/4 runs from -25 to 25 in 201 quarter steps, so boundaries such as 7/3 lie between
            // test points.
            const double x = k / 4.0;
            ASSERT_EQ(Accepts(e, x), ShownHolds(text, x)) << text.bytes() << " x=" << x;
        }
    }
    // Fails if any of the six form and relation pairs never appeared among the seeds.
    for (auto& f : seen)
        for (int n : f) EXPECT_GT(n, 0);
}

TEST(Type19, Examples) {
    struct Case {
        Screen screen;
        const char* text;
        double solution;
        std::vector<double> right, wrong;
    };
    // Worked case for form 1: 4x + 2 > 7x - 5 gives 7 > 3x, so x < 2.33. The inputs 2, 2.3 and
    // -100 pass, 2.5 and 3 fail, and the suggestion is 1.
    const Case cases[] = {
        {{0, 0, {1, 3, 6, 1}, {1, -1, 1, 1}}, "x\xB2  -  3 <  6", 2, {-1, 0, 2.5, -2.9}, {3, -3, 4}},
        {{0, 1, {1, 3, 6, 1}, {1, -1, 1, 1}}, "x\xB2  -  3 >  6", 4, {-4, 10, 3.01}, {3, -3, 0, 2.5}},
        {{0, 0, {5, 3, 7, 9}, {-1, 1, -1, -1}}, "x\xB2  +  3 <  7", 1, {1.9, -1.9, 0}, {2, -2}},
        // v1 < v3 with ">" : the solutions lie below the boundary 7/3.
        {{1, 1, {4, 2, 7, 5}, {1, 1, 1, -1}}, " 4x  +  2 >  7x  -  5", 1, {2, 2.3, -100}, {2.5, 3}},
        {{1, 0, {2, 3, 1, 5}, {1, 1, 1, 1}}, " 2x  +  3 <  x  +  5", 1, {1.99, -4}, {2, 3}},
        {{2, 0, {3, 1, 2, 8}, {1, -1, 1, -1}}, " 3x  -  1 < - 8 +  2x ", -8, {-7.5, -100}, {-7, 0}},
        {{2, 1, {10, 10, 10, 10}, {1, 1, -1, 1}}, "10x  + 10 > 10 - 10x ", 1, {0.01, 5}, {0, -1}},
        // Boundary 2.2: the typed 2.2 is not exact in binary and still wrong.
        {{2, 0, {1, 10, 4, 1}, {1, -1, -1, 1}}, " x  - 10 <  1 -  4x ", 1, {2.19, 2, -3}, {2.2, 2.21, 3}},
        {{2, 1, {1, 10, 4, 1}, {1, -1, -1, 1}}, " x  - 10 >  1 -  4x ", 3, {2.21, 100}, {2.2, 2.19, 2}},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        ShowScreen(e, c.screen);
        // The text's spacing is compared byte for byte, since numbers are right-aligned in fixed
        // widths.
        EXPECT_EQ(e.TemplateLines[4].bytes(), c.text);
        EXPECT_EQ(SuggestedSolution(e), c.solution) << c.text;
        for (double x : c.right) EXPECT_TRUE(Accepts(e, x)) << c.text << " x=" << x;
        for (double x : c.wrong) EXPECT_FALSE(Accepts(e, x)) << c.text << " x=" << x;
    }
}

// 0 solves x² - 3 < 6, but a text that is no number only defaults to 0.
TEST(Type19, ATextThatIsNoNumberIsNeverRight) {
    Engine e(AllTaskTypes(), 1);
    ShowScreen(e, {0, 0, {1, 3, 6, 1}, {1, -1, 1, 1}});
    // Each string here is no number, yet the value is set to 0, which would pass. A rejection
    // shows the judge reads the text as well.
    for (const char* typed : {"-", ".", "1.2.3", "0-"}) {
        e.Ans(1).Parts[1].EnteredText = typed;
        e.Ans(1).EnteredValue = 0;
        EXPECT_FALSE(*e.TypeCase(19).valueCheck(e, 1)) << typed;
    }
}

TEST(Type19, ScreenLinesAndAnswerPlace) {
    Engine e(AllTaskTypes(), 11);
    RenderFresh(e, 19);
    EXPECT_EQ(e.TypeLayouts[19].LineCount, 5);
    ASSERT_EQ(e.TemplateLines.count(), 7);
    EXPECT_EQ(e.TemplateLines[1].bytes(), " Angiv et tal som");
    EXPECT_EQ(e.TemplateLines[2].bytes(), " g\xF8r uligheden sand :");
    EXPECT_EQ(e.TemplateLines[3].bytes(), " ");
    EXPECT_EQ(e.TemplateLines[5].bytes(), "           Tallet er: ");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(e.TypeArchives[19].Lines[i], e.TemplateLines[i]);
    EXPECT_EQ(e.TypeArchives[19].Lines[6], Str());
    const TAnswerSlot& a = e.Ans(1);
    EXPECT_EQ(a.Width, 5);
    EXPECT_EQ(a.Decimals, 0);
    EXPECT_EQ(a.Parts[1].Column, 40);
    EXPECT_EQ(a.Parts[1].Line, 5);
}

TEST(Type19, ComingBackShowsTheSameScreen) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Engine e(AllTaskTypes(), seed);
        StartType(e, 19);
        e.SetUpScreen();
        const StrList blank = e.TemplateLines;
        const AnswerSlotArray placed = e.AnswerSlots;
        // Called straight after SetUpScreen, SetUpReturnScreen changes neither the lines nor the
        // answer slots.
        e.SetUpReturnScreen();
        ASSERT_EQ(e.TemplateLines, blank);
        ASSERT_EQ(e.AnswerSlots, placed);

        e.RenderForPrint();
        e.RenderScreen();
        const StrList lines = e.TemplateLines;
        const TaskSetupArray numbers = e.TaskSetups;
        const AnswerSlotArray answers = e.AnswerSlots;
        // Leave and come back, as a test does.
        ComeBack(e, 19);
        ASSERT_EQ(e.TemplateLines, lines) << "seed " << seed;
        ASSERT_EQ(e.TaskSetups, numbers) << "seed " << seed;
        ASSERT_EQ(e.AnswerSlots, answers) << "seed " << seed;
    }
}

TEST(Type19, DrawsAllFiveLinesInBlue) {
    Engine e(AllTaskTypes(), 5);
    RecordingCanvas canvas;
    DrawFresh(e, canvas, 19);
    ASSERT_NE(canvas.findText(" Type 19: Ulighed"), nullptr);
    std::vector<const ruko::testing::DrawnText*> body;
    for (const auto& t : canvas.texts)
        if (t.y != 35) body.push_back(&t);
    ASSERT_EQ(body.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        const auto& t = *body[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(t.x, 54);
        EXPECT_EQ(t.y, 35 * k + 60);
        EXPECT_EQ(t.text, e.TemplateLines[k].bytes());
        EXPECT_EQ(t.font.color, kBlue);
        EXPECT_EQ(t.font.family, "Courier New");
    }
    EXPECT_EQ(body[3]->text, e.Num(1, 1).Text.bytes());
}

TEST(Type19, JudgingAcceptsAnySolutionButNoTextThatIsNotANumber) {
    Engine e(AllTaskTypes(), 1);
    ShowScreen(e, {0, 0, {1, 3, 6, 1}, {1, -1, 1, 1}});  // x² - 3 < 6
    struct Case { const char* typed; bool right; };
    const Case cases[] = {{"2", true},   {"0", true},     {"-1", true}, {"2.5", true},
                          {"  -2.9", true}, {"3", false}, {"-3", false}, {"10", false},
                          {"-", false},  {"2.5.1", false}, {".", false}};
    for (const Case& c : cases) {
        // This goes through StoreAnswer and CheckAnswer, the path a typed entry takes, rather than
        // calling valueCheck directly. Leading blanks such as "  -2.9" are still accepted.
        StoreAnswer(e, 1, c.typed);
        EXPECT_EQ(CheckAnswer(e, 1).valueCorrect, c.right) << c.typed;
    }
}
