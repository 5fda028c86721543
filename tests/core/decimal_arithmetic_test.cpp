/*
 * Checks the decimal task types 12 and 13 in four ways. Over many seeds, every generated number
 * stays inside its range and on its step, and each correct value and answer text follows exactly
 * from those numbers. The return set-up alone rebuilds the lines, answer places and numbers that
 * the first set-up made. Fixed numbers written into the slots give known template and archive
 * lines. Values are turned into whole hundredths or units, so every comparison is an exact integer
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;
using ruko::testing::StartType;

namespace {
// Enough seeds that rare draws, such as a subtracted term, a term below 1 or the top value 50000,
// turn up at least once.
constexpr int kSeeds = 2000;

// A value that must be a whole number of `units` per one, as that whole number.
std::int64_t Units(double v, double units) {
    // Floating error leaves 12.34 * 100 as about 1233.99999, so the value is rounded rather than
    // truncated, and it must lie within 1e-6 of that whole number.
    const double scaled = v * units;
    const double whole = std::round(scaled);
    EXPECT_NEAR(scaled, whole, 1e-6) << v;
    return static_cast<std::int64_t>(whole);
}

// hundredths as "d.dd", right-aligned to `width`, written without Fmt.
std::string Hundredths(std::int64_t h, std::size_t width) {
    // The last two digits become the decimals, padded to two: 1207 gives "7", then "07", then
    // "12.07".
    std::string frac = std::to_string(h % 100);
    if (frac.size() < 2) frac.insert(0, "0");
    std::string s = std::to_string(h / 100) + "." + frac;
    // Pads only when the text is shorter than width: 5 with width 5 gives " 0.05", while 1234 with
    // width 4 stays "12.34".
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Sets up `type`, then checks that the return set-up alone rebuilds the same
// lines and answer places and leaves every number slot as it was.
void ExpectReturnMatchesSetUp(int type) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Engine e(AllTaskTypes(), seed);
        StartType(e, type);
        e.SetUpScreen();
        const StrList lines = e.TemplateLines;
        const AnswerSlotArray answers = e.AnswerSlots;
        const TaskSetupArray numbers = e.TaskSetups;
        // Clears the lines, the layout's line count and each task's answer place, so that any
        // match below can come only from SetUpReturnScreen.
        e.TemplateLines.clear();
        e.TypeLayouts[type].LineCount = 0;
        for (int t = 1; t <= TasksPerScreen(type); ++t) e.SetAnswer(t, 0, 0, 0, 0);
        e.SetUpReturnScreen();
        ASSERT_EQ(e.TemplateLines, lines) << "type " << type;
        ASSERT_EQ(e.AnswerSlots, answers) << "type " << type;
        ASSERT_EQ(e.TaskSetups, numbers) << "type " << type;
        // Type 12 lays out four lines and type 13 six.
        ASSERT_EQ(e.TypeLayouts[type].LineCount, type == 12 ? 4 : 6);
    }
}
}  // namespace

// ---- type 12 -----------------------------------------------------------------

TEST(Type12, TermsHaveTwoDecimalsNotEndingIn0AndSumsArePositive) {
    bool sawSubtraction = false, sawSmallTerm = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 12);
        // Task 1 has two terms and task 2 has three, since n runs to t + 1.
        for (int t = 1; t <= 2; ++t) {
            ASSERT_EQ(e.Num(t, 1).Sign, 1);
            std::int64_t sum = 0;
            for (int n = 1; n <= t + 1; ++n) {
                const TNumberSlot& s = e.Num(t, n);
                const std::int64_t h = Units(s.Value, 100);
                // The second decimal is never 0, so a value such as 12.30 fails.
                ASSERT_NE(h % 10, 0) << s.Value;
                // The first term lies in 10.01..19.99, and later terms in 0.01..19.99.
                ASSERT_GE(h, n == 1 ? 1001 : 1) << s.Value;
                ASSERT_LE(h, 1999) << s.Value;
                ASSERT_TRUE(s.Sign == 1 || s.Sign == -1);
                sawSubtraction |= s.Sign == -1;
                sawSmallTerm |= h < 100;
                ASSERT_EQ(s.Text.bytes(), Hundredths(h, 4));
                sum += s.Sign * h;
            }
            // The signed sum in hundredths must stay positive even with subtractions, e.g. 10.01 -
            // 0.09 = 992.
            ASSERT_GT(sum, 0) << "seed " << seed;
            ASSERT_EQ(Units(e.Ans(t).CorrectValue, 100), sum);
            // The answer text is right-aligned to five: a sum of 95 hundredths is " 0.95".
            ASSERT_EQ(e.Ans(t).Parts[1].CorrectText.bytes(), Hundredths(sum, 5));
        }
    }
    EXPECT_TRUE(sawSubtraction);
    EXPECT_TRUE(sawSmallTerm);
}

TEST(Type12, ReturnSetUpMatchesSetUp) { ExpectReturnMatchesSetUp(12); }

TEST(Type12, LinesOfFixedTasks) {
    struct Term { double value; int sign; };
    struct Case { Term t1[2]; Term t2[3]; const char* line2; const char* line4; };
    const Case cases[] = {
        {{{12.34, 1}, {5.67, 1}}, {{13.45, 1}, {2.31, -1}, {17.89, 1}},
         "12.34 + 5.67 =", "13.45 - 2.31 + 17.89 ="},
        {{{10.01, 1}, {0.09, -1}}, {{19.99, 1}, {0.51, -1}, {19.01, -1}},
         "10.01 - 0.09 =", "19.99 - 0.51 - 19.01 ="},
    };
    // Fixed terms overwrite the drawn ones after set-up, and the return set-up builds the lines
    // from them, with each sign choosing " + " or " - ".
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        StartType(e, 12);
        e.RenderForPrint();
        e.SetUpScreen();
        for (int t = 1; t <= 2; ++t) {
            for (int n = 1; n <= t + 1; ++n) {
                const Term& term = t == 1 ? c.t1[n - 1] : c.t2[n - 1];
                e.Num(t, n).Value = term.value;
                e.Num(t, n).Sign = term.sign;
            }
        }
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[2].bytes(), c.line2);
        EXPECT_EQ(e.TemplateLines[4].bytes(), c.line4);
        for (int i : {1, 3}) EXPECT_EQ(e.TypeArchives[12].Lines[i], " ");
        EXPECT_EQ(e.TypeArchives[12].Lines[4].bytes(), c.line4);
    }
}

TEST(Type12, DrawsTheTwoLinesAtColumn3) {
    Engine e(AllTaskTypes(), 5);
    RecordingCanvas cv;
    DrawFresh(e, cv, 12);
    // The frame's heading comes first; then only the two task lines.
    ASSERT_EQ(cv.texts.size(), 3u);
    EXPECT_EQ(cv.texts[1].x, 70);
    EXPECT_EQ(cv.texts[1].y, 130);
    EXPECT_EQ(cv.texts[1].text, e.TemplateLines[2].bytes());
    EXPECT_EQ(cv.texts[2].x, 70);
    EXPECT_EQ(cv.texts[2].y, 200);
    EXPECT_EQ(cv.texts[2].text, e.TemplateLines[4].bytes());
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(cv.texts[i].font.color, kBlue);
    EXPECT_EQ(e.Ans(1).Parts[1].Column, 41);
    EXPECT_EQ(e.Ans(2).Parts[1].Line, 4);
}

// ---- type 13 -----------------------------------------------------------------

TEST(Type13, NumbersStayOnTheirStepsAndResultsAreWhole) {
    // Per task: range and step of the first and the second number.
    struct Rule { std::int64_t lo, hi, step; };
    const Rule rules[3][2] = {{{5, 95, 5}, {200, 1500, 50}},
                              {{2, 9, 1}, {2000, 50000, 1000}},
                              {{5, 60, 5}, {50, 900, 50}}};
    bool sawTop = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 13);
        for (int t = 1; t <= 3; ++t) {
            std::int64_t v[2];
            for (int n = 1; n <= 2; ++n) {
                const Rule& r = rules[t - 1][n - 1];
                v[n - 1] = Units(e.Num(t, n).Value, 1);
                ASSERT_GE(v[n - 1], r.lo);
                ASSERT_LE(v[n - 1], r.hi);
                ASSERT_EQ(v[n - 1] % r.step, 0);
                sawTop |= t == 2 && n == 2 && v[1] == 50000;
            }
            // Task 1 is v0 percent of v1 and task 2 divides by 1000; task 3 finds the whole from a
            // percent and its part. With 25 and 1000 the result is 250; with 7 and 12000 it is 84;
            // with 15 and 450 it is 3000.
            const std::int64_t product = t == 3 ? v[1] * 100 : v[0] * v[1];
            const std::int64_t divisor = t == 1 ? 100 : t == 2 ? 1000 : v[0];
            ASSERT_EQ(product % divisor, 0) << "task " << t << ": " << v[0] << ", " << v[1];
            const std::int64_t result = product / divisor;
            ASSERT_EQ(e.Ans(t).CorrectValue, static_cast<double>(result));
            std::string want = std::to_string(result);
            // Right-aligned to five places: 84 is "   84".
            want.insert(0, want.size() < 5 ? 5 - want.size() : 0, ' ');
            ASSERT_EQ(e.Ans(t).Parts[1].CorrectText.bytes(), want);
        }
    }
    EXPECT_TRUE(sawTop);
}

TEST(Type13, ReturnSetUpMatchesSetUp) { ExpectReturnMatchesSetUp(13); }

TEST(Type13, PlacedLinesOfFixedTasks) {
    Engine e(AllTaskTypes(), 1);
    StartType(e, 13);
    e.RenderForPrint();
    e.SetUpScreen();
    const double values[3][2] = {{25, 1000}, {7, 12000}, {15, 450}};
    for (int t = 1; t <= 3; ++t)
        for (int n = 1; n <= 2; ++n) e.Num(t, n).Value = values[t - 1][n - 1];
    e.SetUpReturnScreen();
    e.RenderText();
    const char* want[] = {" ",
                          "  25  % af   1000 =",
                          "   7  \x89 af  12000 =",
                          " ",
                          "  15  % af et bel\xF8" "b er 450",
                          "       Bel\xF8" "bet er: "};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(e.TemplateLines[i].bytes(), want[i - 1]) << "line " << i;
        EXPECT_EQ(e.TypeArchives[13].Lines[i].bytes(), want[i - 1]) << "line " << i;
    }
    const int answerLines[] = {2, 3, 6};
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(e.Ans(t).Parts[1].Column, 40);
        EXPECT_EQ(e.Ans(t).Parts[1].Line, answerLines[t - 1]);
    }
}
