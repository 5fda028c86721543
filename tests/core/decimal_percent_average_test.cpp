/*
 * Checks types 6 and 7 and type 8. In types 6 and 7, task 1 turns a mixed number into a decimal
 * value and task 2 rescales a given number. Type 8 averages two to six whole numbers. Random seeds
 * check ranges and exact answers, and fixed values written into the number slots check the rebuilt
 * template and archive lines. A recording canvas checks pixel places, font and fraction bar. The
 * last test checks that the return set-up and ComeBack both rebuild the same screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::ComeBack;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;
using ruko::testing::StartType;

namespace {
// 2000 seeds give a usable share for each count and for a whole part of 0.
constexpr int kSeeds = 2000;

// Fails the test when v has a fractional part, then truncates it to an integer.
std::int64_t Whole(double v) {
    EXPECT_EQ(v, static_cast<double>(static_cast<std::int64_t>(v))) << v << " is not whole";
    return static_cast<std::int64_t>(v);
}

// An engine with a drawn screen of `type` on a recording canvas.
void SetMixed(Engine& e, int w, int n, int d, double task2) {
    e.Num(1, 1).IntValue = w;
    e.Num(1, 2).IntValue = n;
    e.Num(1, 3).IntValue = d;
    e.Num(2, 1).Value = task2;
}
}  // namespace

// ---- types 6 and 7 ----------------------------------------------------------------

TEST(Types6And7, FractionsInLowestTermsAndExactAnswers) {
    for (int type : {6, 7}) {
        int properFractions = 0;
        bool sawOneHalf = false;
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            Engine e(AllTaskTypes(), seed);
            RenderFresh(e, type);
            const std::int64_t w = e.Num(1, 1).IntValue;
            const std::int64_t n = e.Num(1, 2).IntValue;
            const std::int64_t d = e.Num(1, 3).IntValue;
            ASSERT_GE(w, 0);
            ASSERT_LE(w, 9);
            // Every allowed denominator divides 100, so 100 * (w * d + n) always divides by d. For
            // 2 3/4 that is 1100 / 4 = 275.
            ASSERT_TRUE(d == 2 || d == 4 || d == 5 || d == 10) << d;
            ASSERT_GE(n, 1);
            ASSERT_LT(n, d);
            // The fraction is always proper and in lowest terms, so 2/4 never appears.
            ASSERT_EQ(Gcd(n, d), 1) << n << "/" << d;
            properFractions += w == 0;
            sawOneHalf |= n == 1 && d == 2;

            const std::int64_t hundredths = 100 * (w * d + n);
            ASSERT_EQ(hundredths % d, 0);
            const double x = e.Num(2, 1).Value;
            const TAnswerSlot& a1 = e.Ans(1);
            const TAnswerSlot& a2 = e.Ans(2);
            if (type == 6) {
                // In type 6, task 2 is a whole percent from 2 to 250, answered as a decimal: 45
                // gives 0.45.
                const std::int64_t pct = Whole(x);
                ASSERT_GE(pct, 2);
                ASSERT_LE(pct, 250);
                ASSERT_EQ(a1.CorrectValue, static_cast<double>(hundredths / d) / 100);
                ASSERT_EQ(a2.CorrectValue, static_cast<double>(pct) / 100);
                // Both answers are five wide with two decimals.
                ASSERT_EQ(a1.Parts[1].CorrectText, Fmt(a1.CorrectValue, 5, 2));
                ASSERT_EQ(a2.Parts[1].CorrectText, Fmt(a2.CorrectValue, 5, 2));
                if (w == 0) {
                    ASSERT_LT(a1.CorrectValue, 1);
                }
            } else {
                // In type 7, task 2 is a value in hundredths from 0.01 to 4.99, answered as whole
                // hundredths: 4.99 gives 499. Task 1 answers 1 4/5 with 100 * 9 / 5 = 180.
                const std::int64_t cents = Round(x * 100);
                ASSERT_EQ(x, static_cast<double>(cents) / 100);
                ASSERT_GE(cents, 1);
                ASSERT_LE(cents, 499);
                ASSERT_EQ(a1.CorrectValue, static_cast<double>(hundredths / d));
                ASSERT_EQ(a2.CorrectValue, static_cast<double>(cents));
                ASSERT_EQ(a1.Parts[1].CorrectText, Fmt(a1.CorrectValue, 5, 0));
                ASSERT_EQ(a2.Parts[1].CorrectText, Fmt(a2.CorrectValue, 5, 0));
                if (w == 0) {
                    ASSERT_LT(a1.CorrectValue, 100);
                }
            }
            for (int t = 1; t <= 2; ++t) {
                ASSERT_EQ(e.Ans(t).Parts[1].Column, 40);
                ASSERT_EQ(e.Ans(t).Parts[1].Line, 2 * t + 1);
            }
            const std::string frac = std::to_string(n) + "/" + std::to_string(d) + "  = ";
            ASSERT_EQ(e.TemplateLines[3].bytes(),
                      w == 0 ? "       " + frac : "      " + std::to_string(w) + " " + frac);
        }
        // W is 0 in a quarter of the screens, not thrown away and drawn again.
        EXPECT_GT(properFractions, kSeeds / 5) << "type " << type;
        EXPECT_LT(properFractions, kSeeds * 3 / 10) << "type " << type;
        EXPECT_TRUE(sawOneHalf);
    }
}

TEST(Types6And7, RenderedLinesForFixedValues) {
    struct Case {
        int type, w, n, d;
        double task2;
        const char *line1, *line3, *line5;
    };
    // The rows cover the extremes 250 and 2 percent, 0.01 and 4.99, a two-digit denominator and a
    // zero whole part.
    const Case cases[] = {
        {6, 2, 3, 4, 45, "Omskriv til decimaltal:", "      2 3/4  = ", "        45 % = "},
        {6, 0, 1, 2, 250, "Omskriv til decimaltal:", "       1/2  = ", "       250 % = "},
        {6, 9, 7, 10, 2, "Omskriv til decimaltal:", "      9 7/10  = ", "         2 % = "},
        {7, 0, 3, 10, 0.01, "Omskriv til % :", "       3/10  = ", "        0.01 = "},
        {7, 1, 4, 5, 4.99, "Omskriv til % :", "      1 4/5  = ", "        4.99 = "},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        StartType(e, c.type);
        e.RenderForPrint();
        e.SetUpScreen();
        SetMixed(e, c.w, c.n, c.d, c.task2);
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[1].bytes(), c.line1);
        EXPECT_EQ(e.TemplateLines[2], " ");
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.line3);
        EXPECT_EQ(e.TemplateLines[4], " ");
        EXPECT_EQ(e.TemplateLines[5].bytes(), c.line5);
        EXPECT_EQ(e.TypeArchives[c.type].Lines[5].bytes(), c.line5);
        EXPECT_TRUE(e.TypeArchives[c.type].Lines[6].empty());
    }
}

TEST(Types6And7, DrawsTheMixedNumberWithABarAtItsPixelPlaces) {
    struct Case {
        int type, w, n, d;
        double task2;
        int dx;                   // x of the denominator
        const char* line3;        // archived, not drawn
        int line5x;
        const char* line5;
    };
    // W in column 18 of line 3 (x 190, y 165); N and D two columns on (x 222),
    // a two-digit D one column on (x 214); "=" eight columns on (x 254).
    const Case cases[] = {
        {6, 2, 3, 4, 45, 222, "      2 3/4  = ", 94, "        45 % = "},
        {7, 0, 3, 10, 0.01, 214, "       3/10  = ", 102, "       0.01 = "},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 3);
        RecordingCanvas cv;
        DrawFresh(e, cv, c.type);
        SetMixed(e, c.w, c.n, c.d, c.task2);
        // Clears the first drawing, so that only the redraw with the overwritten values is
        // counted.
        cv.clear();
        e.DrawScreen();

        struct Want { int x, y; std::string text; };
        // The heading is at 54,95. The whole part is drawn only when above 0. N sits above D, at y
        // 155 and 174, and W and "=" sit between them at y 165.
        std::vector<Want> want = {{54, 95, c.type == 6 ? "Omskriv til decimaltal:" : "Omskriv til % :"}};
        if (c.w > 0) want.push_back({190, 165, std::to_string(c.w)});
        want.push_back({222, 155, std::to_string(c.n)});
        want.push_back({c.dx, 174, std::to_string(c.d)});
        want.push_back({254, 165, "="});
        want.push_back({c.line5x, 235, c.line5});
        ASSERT_EQ(cv.texts.size(), want.size()) << "type " << c.type;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(cv.texts[i].x, want[i].x) << want[i].text;
            EXPECT_EQ(cv.texts[i].y, want[i].y) << want[i].text;
            EXPECT_EQ(cv.texts[i].text, want[i].text);
            EXPECT_EQ(cv.texts[i].font.color, kBlue);
            EXPECT_EQ(cv.texts[i].font, (Font{"Courier New", 16, true, kBlue}));
        }
        // One bar from x 214 to 246 at y 175, two pixels wide, for a one-digit and a two-digit
        // denominator alike.
        ASSERT_EQ(cv.lines.size(), 1u);
        const auto& bar = cv.lines[0];
        EXPECT_EQ(bar.x1, 214);
        EXPECT_EQ(bar.x2, 246);
        EXPECT_EQ(bar.y1, 175);
        EXPECT_EQ(bar.y2, 175);
        EXPECT_EQ(bar.width, 2);
        EXPECT_EQ(bar.pen, kBlue);
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.line3);
        EXPECT_EQ(e.TypeArchives[c.type].Lines[3].bytes(), c.line3);
        EXPECT_EQ(e.TypeArchives[c.type].Lines[5].bytes(), c.line5);
    }
}

// ---- type 8 -----------------------------------------------------------------------

TEST(Type8, AverageNeverHasTwoDecimals) {
    int seenCount[7] = {};
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 8);
        // Slot 1's integer holds the count k, while the values of slots 1..k hold the numbers
        // themselves.
        const int k = e.Num(1, 1).IntValue;
        ASSERT_GE(k, 2);
        ASSERT_LE(k, 6);
        ++seenCount[k];
        std::int64_t sum = 0;
        std::vector<std::string> shown;
        for (int i = 1; i <= k; ++i) {
            const std::int64_t v = Whole(e.Num(1, i).Value);
            ASSERT_GE(v, 5);
            ASSERT_LE(v, 19);
            sum += v;
            shown.push_back(std::to_string(v));
        }
        // The sum times ten divides by k, so the average has at most one decimal. Five numbers
        // summing to 47 give 470 / 5 = 94, shown as 9.4; four summing to 47 never appear.
        ASSERT_EQ(sum * 10 % k, 0) << "sum " << sum << " of " << k;
        const TAnswerSlot& a = e.Ans(1);
        ASSERT_EQ(a.CorrectValue, static_cast<double>(sum * 10 / k) / 10);
        ASSERT_EQ(a.Parts[1].CorrectText, Fmt(a.CorrectValue, 4, 1));
        ASSERT_EQ(a.Parts[1].Column, 40);
        ASSERT_EQ(a.Parts[1].Line, 5);

        std::string want = "   " + shown[0];
        // ",  " separates numbers and " og  " precedes the last one: 12, 7, 15 becomes "   12,  7
        // og  15".
        for (int i = 1; i < k; ++i) want += (i == k - 1 ? " og  " : ",  ") + shown[static_cast<std::size_t>(i)];
        ASSERT_EQ(e.TemplateLines[3].bytes(), want);
        ASSERT_EQ(e.TemplateLines[1].bytes(), "Find gennemsnit af ");
        ASSERT_EQ(e.TemplateLines[5].bytes(), "           Gennemsnit :");
    }
    // Each count from 2 to 6 must appear in over a tenth of the seeds.
    for (int k = 2; k <= 6; ++k) EXPECT_GT(seenCount[k], kSeeds / 10) << k;
}

TEST(Type8, NumbersAreJoinedWithCommasAndOg) {
    struct Case { std::vector<double> values; const char* line3; };
    const Case cases[] = {
        {{8, 13}, "   8 og  13"},
        {{12, 7, 15}, "   12,  7 og  15"},
        {{12, 7, 15, 10}, "   12,  7,  15 og  10"},
        {{5, 6, 7, 8, 9, 19}, "   5,  6,  7,  8,  9 og  19"},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 2);
        StartType(e, 8);
        e.RenderForPrint();
        e.SetUpScreen();
        // The count goes into slot 1's integer before the values are read back.
        e.Num(1, 1).IntValue = static_cast<int>(c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) e.Num(1, static_cast<int>(i) + 1).Value = c.values[i];
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.line3);
        EXPECT_EQ(e.TypeArchives[8].Lines[3].bytes(), c.line3);
    }
}

TEST(Type8, DrawsAllFiveLinesBlankOnesToo) {
    Engine e(AllTaskTypes(), 4);
    RecordingCanvas cv;
    DrawFresh(e, cv, 8);
    std::vector<ruko::testing::DrawnText> lines;
    for (const auto& t : cv.texts)
        if (t.y >= e.RowY(1)) lines.push_back(t);
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(lines[i - 1].x, 54);
        EXPECT_EQ(lines[i - 1].y, 35 * i + 60);
        EXPECT_EQ(lines[i - 1].text, e.TemplateLines[i].bytes());
        EXPECT_EQ(lines[i - 1].font.color, kBlue);
    }
    EXPECT_EQ(lines[1].text, " ");
    EXPECT_EQ(lines[2].text, e.Num(1, 1).Text.bytes());
}

// ---- all three --------------------------------------------------------------------

TEST(DecimalPercentAverage, ReturnSetUpAndArchivedScreenRebuildTheSameScreen) {
    for (int type : {6, 7, 8}) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            Engine e(AllTaskTypes(), seed);
            StartType(e, type);
            e.SetUpScreen();
            const StrList lines = e.TemplateLines;
            const AnswerSlotArray answers = e.AnswerSlots;
            const TaskSetupArray numbers = e.TaskSetups;
            // Clears the lines and line count so the return set-up must rebuild five layout lines
            // and a seven-entry template.
            e.TemplateLines.clear();
            e.TypeLayouts[type].LineCount = 0;
            e.SetUpReturnScreen();
            ASSERT_EQ(e.TypeLayouts[type].LineCount, 5);
            ASSERT_EQ(e.TemplateLines.count(), 7);
            ASSERT_EQ(e.TemplateLines, lines) << "type " << type << " seed " << seed;
            ASSERT_EQ(e.AnswerSlots, answers) << "type " << type << " seed " << seed;
            ASSERT_EQ(e.TaskSetups, numbers) << "type " << type << " seed " << seed;

            e.RenderForPrint();
            e.RenderScreen();
            const StrList shown = e.TemplateLines;
            // After a full render, ComeBack must leave the same template lines that the render
            // showed.
            ComeBack(e, type);
            ASSERT_EQ(e.TemplateLines, shown) << "type " << type << " seed " << seed;
        }
    }
}
