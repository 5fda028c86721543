/*
 * Tests task type 10, which puts two fraction tasks on a screen, each built from a whole number, a
 * numerator and a denominator held in number slots 1 to 3 of the task. Screens drawn from many
 * seeds check the random values and the whole-number answers. Fixed values written with SetTask
 * check the rendered lines, the archived lines and the drawn pixels. In each such test the screen
 * is set up before the numbers are written, so the slots exist and the later set-up or draw works
 * from the written values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;
using ruko::testing::StartType;

namespace {
// Seeds tried in the random test; the final check needs every denominator from 2 to 12 to turn up
// in task 1 within this many screens.
constexpr int kSeeds = 2000;

// Overwrites the drawn numbers of task t with fixed ones, so a test can check exact lines and
// pixels; every caller has already set up the screen.
void SetTask(Engine& e, int t, int whole, int numerator, int denominator) {
    e.Num(t, 1).IntValue = whole;
    e.Num(t, 2).IntValue = numerator;
    e.Num(t, 3).IntValue = denominator;
}
}  // namespace

TEST(Type10, FractionsAreProperAndReducedAndAnswersWhole) {
    std::set<std::int64_t> denominators;
    bool numeratorOneInTask2 = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 10);
        for (int t = 1; t <= 2; ++t) {
            const std::int64_t n = e.Num(t, 1).IntValue;
            const std::int64_t a = e.Num(t, 2).IntValue;
            const std::int64_t b = e.Num(t, 3).IntValue;
            // Whole number in 10..999, numerator at least 1 and below the denominator, so the
            // fraction is proper, and the denominator at most 12.
            ASSERT_GE(n, 10);
            ASSERT_LE(n, 999);
            ASSERT_GE(a, 1);
            ASSERT_LT(a, b) << "seed " << seed;
            ASSERT_LE(b, 12);
            // The fraction must be in lowest terms: 2/4 fails because Gcd(2, 4) is 2.
            ASSERT_EQ(Gcd(a, b), 1) << a << "/" << b;
            // Truncating the answer to an integer and converting it back must give the same
            // double, so the answer has no fractional part.
            const double answer = e.Ans(t).CorrectValue;
            const auto whole = static_cast<std::int64_t>(answer);
            ASSERT_EQ(static_cast<double>(whole), answer) << "seed " << seed;
            // Task 1 asks for a/b of n, so b must divide n. With 3/4 of 120, 120 % 4 == 0 and the
            // answer is 90, since 90 * 4 == 120 * 3.
            if (t == 1) {
                ASSERT_EQ(n % b, 0) << a << "/" << b << " af " << n;
                ASSERT_EQ(whole * b, n * a);
                denominators.insert(b);
            } else {
                // Task 2 gives n as a/b of an unknown number, so the answer is n * b / a and a
                // must divide n. With 2/3 giving 90, the answer is 135, since 135 * 2 == 90 * 3.
                ASSERT_EQ(n % a, 0) << a << "/" << b << " af et tal er " << n;
                ASSERT_EQ(whole * a, n * b);
                numeratorOneInTask2 |= a == 1;
            }
            // The answer text must be the answer formatted to width 5 with no decimals.
            const Str& text = e.Ans(t).Parts[1].CorrectText;
            ASSERT_EQ(text.size(), 5u) << "the largest answer, 12 * 999, still fits";
            ASSERT_EQ(text, Fmt(answer, 5, 0));
        }
    }
    EXPECT_EQ(denominators.size(), 11u) << "every denominator 2..12 occurs in task 1";
    EXPECT_TRUE(numeratorOneInTask2);
}

TEST(Type10, SetUpGivesTheRulesAndAnswerPlacesOfBothTasks) {
    Engine e(AllTaskTypes(), 1);
    StartType(e, 10);
    e.SetUpScreen();
    EXPECT_EQ(e.TypeLayouts[10].LineCount, 6);
    ASSERT_EQ(e.TemplateLines.count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(e.TemplateLines[i], " ");
    for (int t = 1; t <= 2; ++t) {
        const TNumberSlot& whole = e.Num(t, 1);
        EXPECT_EQ(whole.Range, 990);
        EXPECT_EQ(whole.Low, 10);
        EXPECT_EQ(whole.Column, 12);
        EXPECT_EQ(whole.Line, 3 * t - 1);
        EXPECT_EQ(e.Num(t, 2).Range, 11);
        EXPECT_EQ(e.Num(t, 2).Low, 2);
        EXPECT_EQ(e.Num(t, 2).Column, 6);
        EXPECT_EQ(e.Num(t, 3), e.Num(t, 2)) << "the denominator's slot is a copy of the numerator's";
        EXPECT_EQ(e.Ans(t).Width, 5);
        EXPECT_EQ(e.Ans(t).Decimals, 0);
        EXPECT_EQ(e.Ans(t).Parts[1].Column, 35);
        EXPECT_EQ(e.Ans(t).Parts[1].Line, 4 * t - 2);
    }
}

// After the answers, the template lines and the line count are cleared, SetUpReturnScreen must
// rebuild them to equal the first set-up. The fixed numbers written by SetTask must come through
// unchanged, which shows the numbers are not drawn again.
TEST(Type10, ReturnSetUpRebuildsLinesAndAnswersAndLeavesNumbersAlone) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Engine e(AllTaskTypes(), seed);
        StartType(e, 10);
        e.SetUpScreen();
        SetTask(e, 1, 120, 3, 4);
        const StrList lines = e.TemplateLines;
        const AnswerSlotArray answers = e.AnswerSlots;
        const TaskSetupArray numbers = e.TaskSetups;
        // The answer slots are zeroed, so their equality afterwards proves they were rebuilt
        // rather than left in place.
        for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 0, 0, 0, 0);
        e.TemplateLines.clear();
        e.TypeLayouts[10].LineCount = 0;
        e.SetUpReturnScreen();
        ASSERT_EQ(e.TemplateLines, lines);
        ASSERT_EQ(e.AnswerSlots, answers);
        ASSERT_EQ(e.TaskSetups, numbers);
        ASSERT_EQ(e.TypeLayouts[10].LineCount, 6);
    }
}

// The cases include the extremes: the largest whole number 999 with twelfths, and the smallest
// whole number 10 with halves and tenths.
TEST(Type10, RenderedLinesOfFixedTasks) {
    struct Case { int n1, a1, b1, n2, a2, b2; const char* line2; const char* line4; };
    const Case cases[] = {
        {120, 3, 4, 90, 2, 3, "3/4  af 120 = ", "2/3  af et tal er 90"},
        {100, 5, 12, 999, 1, 12, "5/12  af 100 = ", "1/12  af et tal er 999"},
        {10, 1, 2, 10, 1, 10, "1/2  af 10 = ", "1/10  af et tal er 10"},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        StartType(e, 10);
        e.RenderForPrint();
        e.SetUpScreen();
        SetTask(e, 1, c.n1, c.a1, c.b1);
        SetTask(e, 2, c.n2, c.a2, c.b2);
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[2].bytes(), c.line2);
        EXPECT_EQ(e.TemplateLines[4].bytes(), c.line4);
        EXPECT_EQ(e.TemplateLines[6].bytes(), "             Tallet er:");
        // Archive lines are indexed from 1, while this array is indexed from 0. Odd lines are
        // single spaces, and the even lines hold the two task lines and the answer label.
        const char* archived[] = {" ", c.line2, " ", c.line4, " ", "             Tallet er:"};
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(e.TypeArchives[10].Lines[i].bytes(), archived[i - 1]) << i;
    }
}

TEST(Type10, DrawsStackedFractionsAndTextsAtTheirPixels) {
    Engine e(AllTaskTypes(), 1);
    RecordingCanvas cv;
    e.TargetCanvas = &cv;
    StartType(e, 10);
    e.SetUpScreen();
    SetTask(e, 1, 120, 3, 4);
    SetTask(e, 2, 132, 11, 12);  // a two-digit denominator moves one column left
    e.DrawScreen();

    struct Want { int x, y; const char* text; };
    // The fraction is drawn stacked, with the numerator at y 120 or 225, the denominator 19 pixels
    // lower, and the rest of the text at x 142. The task rows lie 105 pixels apart.
    const Want wants[] = {
        {142, 130, " af 120 ="}, {110, 120, "3"}, {110, 139, "4"},
        {142, 235, " af et tal er 132"}, {110, 225, "11"}, {102, 244, "12"},
        {182, 270, "Tallet er: "},
    };
    ASSERT_EQ(cv.texts.size(), std::size(wants));
    for (std::size_t i = 0; i < std::size(wants); ++i) {
        EXPECT_EQ(cv.texts[i].text, wants[i].text);
        EXPECT_EQ(cv.texts[i].x, wants[i].x) << wants[i].text;
        EXPECT_EQ(cv.texts[i].y, wants[i].y) << wants[i].text;
        EXPECT_EQ(cv.texts[i].font.color, kBlue);
    }
    ASSERT_FALSE(cv.lines.empty());
    std::set<int> barHeights;
    // Every fraction bar is a horizontal line from x 102 to 134 with width 2. One bar height per
    // task, 140 and 245, is again 105 apart.
    for (const auto& l : cv.lines) {
        EXPECT_EQ(l.x1, 102);
        EXPECT_EQ(l.x2, 134);
        EXPECT_EQ(l.y1, l.y2);
        EXPECT_EQ(l.width, 2);
        EXPECT_EQ(l.pen, kBlue);
        barHeights.insert(l.y1);
    }
    EXPECT_EQ(barHeights, (std::set<int>{140, 245}));

    // The template lines keep the flat a/b text even though the screen draws the fraction stacked.
    EXPECT_EQ(e.TemplateLines[2].bytes(), "3/4  af 120 = ");
    EXPECT_EQ(e.TemplateLines[4].bytes(), "11/12  af et tal er 132");
    EXPECT_EQ(e.TypeArchives[10].Lines[6].bytes(), "             Tallet er:");
}

