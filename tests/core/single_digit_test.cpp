/*
 * Checks task types 14 and 15 and a task sheet's answer key, mostly over 2000 seeded engines.
 * Expected answers are recomputed as whole units of 10^-decimals with Units and Decimal, so no
 * check depends on the engine's own number formatting. Type 14 builds expressions from single
 * digits and signs; its tests cover digit ranges, positive values, answer texts, the column of the
 * equal signs, zeros left out of a line, exact lines for fixed digits and rebuilding a screen on
 * return. Type 15 multiplies or divides a decimal by a power of ten, and its tests check the
 * numbers, the moved decimal point and the widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "output/task_sheet.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;
using ruko::testing::StartType;

namespace {
// Each sweep runs this many seeds; the sets and flags gathered over them must reach every listed
// value.
constexpr int kSeeds = 2000;

// n of 0 or less gives 1.
std::int64_t Ipow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// A value that must be a whole number of units of 10^-decimals, as that number.
std::int64_t Units(double v, int decimals) {
    // Example: 3.25 with 2 decimals scales to 325.0 and gives 325. A scaled value more than 1e-6
    // from a whole number records a failure but still returns the rounded count.
    const double scaled = v * static_cast<double>(Ipow10(decimals));
    const double whole = std::round(scaled);
    EXPECT_NEAR(scaled, whole, 1e-6) << v;
    return static_cast<std::int64_t>(whole);
}

// units of 10^-decimals as fixed-point text right-aligned to `width`, built
// from the digits alone so that it does not lean on Fmt.
std::string Decimal(std::int64_t units, int decimals, std::size_t width) {
    // Example: units 5, decimals 2, width 5: "5" is zero-padded to "005" so one digit stays before
    // the point, then becomes "0.05" and " 0.05". Text already wider than width is left as it is.
    std::string s = std::to_string(units);
    if (decimals > 0) {
        const auto d = static_cast<std::size_t>(decimals);
        if (s.size() < d + 1) s.insert(0, d + 1 - s.size(), '0');
        s.insert(s.size() - d, ".");
    }
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

int NumbersOf14(int t) { return t == 3 ? 6 : 4; }

// Value of a type 14 task from its digits and signs.
std::int64_t Value14(const TTaskSetup& s, int t) {
    // Task 1 is a + b·c + d with the signs of numbers 2 and 4, task 2 is a + b(c - d) with only
    // number 2's sign, and task 3 is a(c - d) + b(e - f) with no signs. Example: 9, 2, 6, 3 with a
    // minus on 2 gives 9 - 2·3 = 3.
    auto v = [&s](int n) { return static_cast<std::int64_t>(s[n].IntValue); };
    if (t == 1) return v(1) + s[2].Sign * v(2) * v(3) + s[4].Sign * v(4);
    if (t == 2) return v(1) + s[2].Sign * v(2) * (v(3) - v(4));
    return v(1) * (v(3) - v(4)) + v(2) * (v(5) - v(6));
}

// Signs must hold at least as many entries as digits, since both are read with the same index.
void SetDigits14(Engine& e, int t, std::vector<int> digits, std::vector<int> signs) {
    for (int n = 1; n <= static_cast<int>(digits.size()); ++n) {
        e.Num(t, n).IntValue = digits[static_cast<std::size_t>(n - 1)];
        e.Num(t, n).Sign = signs[static_cast<std::size_t>(n - 1)];
    }
}
}  // namespace

// ---- type 14 -----------------------------------------------------------------

TEST(Type14, DigitsInRangePositiveValuesAndAlignedEqualSigns) {
    struct Range { int lo, hi; };
    // Rows are tasks 1 to 3 and columns numbers 1 to 6, each an inclusive range; the {0, 0}
    // entries lie past NumbersOf14 and are never read.
    const Range ranges[3][6] = {
        {{1, 9}, {1, 9}, {1, 9}, {1, 9}, {0, 0}, {0, 0}},
        {{1, 9}, {2, 9}, {0, 9}, {1, 9}, {0, 0}, {0, 0}},
        {{2, 9}, {2, 9}, {0, 9}, {1, 9}, {0, 9}, {1, 9}},
    };
    // The digits in the order the line shows them.
    const std::vector<int> order[3] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 3, 4, 2, 5, 6}};
    // Task 3's line reads a(c - d) + b(e - f), which gives the order 1, 3, 4, 2, 5, 6 above. These
    // two record across all seeds whether task 3 ever passes 99 and whether any zero digit was
    // left out of a line.
    std::int64_t largest3 = 0;
    bool sawLeftOutZero = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 14);
        // Task t stands on template line t + 1; every task line must match the length of task 3's
        // line, which puts all the equal signs in one column.
        const std::size_t length = e.TemplateLines[4].size();
        for (int t = 1; t <= 3; ++t) {
            const TTaskSetup& s = e.TaskSetups[t];
            for (int n = 1; n <= NumbersOf14(t); ++n) {
                ASSERT_GE(s[n].IntValue, ranges[t - 1][n - 1].lo);
                ASSERT_LE(s[n].IntValue, ranges[t - 1][n - 1].hi);
                ASSERT_TRUE(s[n].Sign == 1 || s[n].Sign == -1);
            }
            const std::int64_t v = Value14(s, t);
            ASSERT_GT(v, 0) << "seed " << seed << " task " << t;
            ASSERT_EQ(e.Ans(t).CorrectValue, static_cast<double>(v));
            // The answer is the value right-aligned in two places, so 3 becomes " 3"; a
            // three-digit task 3 value is not padded.
            ASSERT_EQ(e.Ans(t).Parts[1].CorrectText.bytes(), Decimal(v, 0, 2));
            if (t == 1) {
                ASSERT_LE(v, 99);
            }
            if (t == 3) largest3 = std::max(largest3, v);

            const std::string& line = e.TemplateLines[t + 1].bytes();
            ASSERT_EQ(line.size(), length) << "the \"=\" signs stand in one column, seed " << seed;
            ASSERT_EQ(line.substr(line.size() - 2), " =");
            // No '0' may appear on a line, and the digits 1 to 9 read off it in order must equal
            // the nonzero digits in display order, so a zero digit is dropped rather than shown.
            ASSERT_EQ(line.find('0'), std::string::npos) << line;
            std::string shown, want;
            for (char c : line)
                if (c >= '1' && c <= '9') shown += c;
            for (int n : order[t - 1]) {
                if (s[n].IntValue > 0) want += static_cast<char>('0' + s[n].IntValue);
                else sawLeftOutZero = true;
            }
            ASSERT_EQ(shown, want) << line;
        }
    }
    EXPECT_TRUE(sawLeftOutZero);
    EXPECT_GT(largest3, 99) << "task 3 reaches three-digit answers";
}

TEST(Type14, LinesOfFixedTasks) {
    struct Case {
        std::vector<int> d1, s1, d2, s2, d3;
        const char* line2;
        const char* line3;
        const char* line4;
    };
    const Case cases[] = {
        // 7 + 3·4 - 5 = 14, 9 - 2(6 - 3) = 3, 4(5 - 2) + 3(7 - 1) = 30
        {{7, 3, 4, 5}, {1, 1, 1, -1}, {9, 2, 6, 3}, {1, -1, 1, 1}, {4, 3, 5, 2, 7, 1},
         "7 + 3\xB7" "4 - 5         =", "9 - 2(6 - 3)        =", "4(5 - 2) + 3(7 - 1) ="},
        // Zeros opening a bracket are left out.
        {{1, 2, 3, 4}, {-1, 1, 1, -1}, {9, 2, 0, 3}, {1, 1, 1, 1}, {4, 3, 0, 2, 0, 1},
         "1 + 2\xB7" "3 - 4    =", "9 + 2(- 3)     =", "4(-2) + 3(- 1) ="},
        {{9, 9, 9, 9}, {1, -1, 1, 1}, {1, 9, 9, 9}, {1, -1, 1, 1}, {9, 9, 9, 1, 9, 1},
         "9 - 9\xB7" "9 + 9         =", "1 - 9(9 - 9)        =", "9(9 - 1) + 9(9 - 1) ="},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        StartType(e, 14);
        e.RenderForPrint();
        // The digits are written after SetUpScreen has picked its own, so SetUpReturnScreen builds
        // the lines from the fixed digits before RenderText draws them.
        e.SetUpScreen();
        SetDigits14(e, 1, c.d1, c.s1);
        SetDigits14(e, 2, c.d2, c.s2);
        SetDigits14(e, 3, c.d3, {1, 1, 1, 1, 1, 1});
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[1], " ");
        EXPECT_EQ(e.TemplateLines[2].bytes(), c.line2);
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.line3);
        EXPECT_EQ(e.TemplateLines[4].bytes(), c.line4);
        EXPECT_EQ(e.TypeArchives[14].Lines[4].bytes(), c.line4);
        EXPECT_TRUE(e.TypeArchives[14].Lines[5].empty());
    }
}

TEST(Type14, DrawsTheThreeLinesFromColumn1) {
    Engine e(AllTaskTypes(), 3);
    RecordingCanvas cv;
    DrawFresh(e, cv, 14);
    ASSERT_EQ(cv.texts.size(), 4u);  // the heading and three lines
    // Text 0 is the heading; the task lines start at x 54 and lie 35 apart from y 130, and each
    // answer sits at column 40 of line t + 1.
    for (int t = 1; t <= 3; ++t) {
        const auto& d = cv.texts[static_cast<std::size_t>(t)];
        EXPECT_EQ(d.x, 54);
        EXPECT_EQ(d.y, 95 + 35 * t);
        EXPECT_EQ(d.text, e.TemplateLines[t + 1].bytes());
        EXPECT_EQ(d.font.color, kBlue);
        EXPECT_EQ(e.Ans(t).Parts[1].Column, 40);
        EXPECT_EQ(e.Ans(t).Parts[1].Line, t + 1);
    }
}

TEST(Type14And15, ReturnSetUpMatchesSetUp) {
    for (int type : {14, 15}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Engine e(AllTaskTypes(), seed);
            StartType(e, type);
            e.SetUpScreen();
            const StrList lines = e.TemplateLines;
            const AnswerSlotArray answers = e.AnswerSlots;
            const TaskSetupArray numbers = e.TaskSetups;
            // The lines and line count are cleared, so SetUpReturnScreen must rebuild the lines,
            // answers and numbers exactly as SetUpScreen left them and set the count to 4.
            e.TemplateLines.clear();
            e.TypeLayouts[type].LineCount = 0;
            // Type 14 leaves its answer places to the archive; type 15 rewrites them.
            if (type == 15)
                for (int t = 1; t <= 2; ++t) e.SetAnswer(t, 0, 0, 0, 0);
            e.SetUpReturnScreen();
            ASSERT_EQ(e.TemplateLines, lines) << "type " << type;
            ASSERT_EQ(e.AnswerSlots, answers) << "type " << type;
            ASSERT_EQ(e.TaskSetups, numbers) << "type " << type;
            ASSERT_EQ(e.TypeLayouts[type].LineCount, 4);
        }
    }
}

// ---- type 15 -----------------------------------------------------------------

TEST(Type15, NumbersNeverEndIn0AndAnswersMoveTheDecimalPoint) {
    std::set<int> decimals[2], powers[2];
    // The flags record a number printed with a leading blank and one wider than its width of d +
    // 3.
    bool sawLeadingBlank = false, sawWideNumber = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 15);
        for (int t = 1; t <= 2; ++t) {
            const TNumberSlot& x = e.Num(t, 1);
            const TNumberSlot& p = e.Num(t, 2);
            const int d = x.Decimals;
            ASSERT_GE(d, 2 - t);
            ASSERT_LE(d, 4 - t);
            decimals[t - 1].insert(d);
            ASSERT_EQ(x.Width, d + 3);
            const std::int64_t units = Units(x.Value, d);
            // A unit count not divisible by 10 means the last shown decimal is not 0. Values run
            // from 1 to below 100 for task 1 and below 10000 for task 2, so task 2's numbers can
            // outgrow width d + 3.
            ASSERT_NE(units % 10, 0) << x.Value;
            ASSERT_GE(units, Ipow10(d));
            ASSERT_LT(units, (t == 1 ? 100 : 10000) * Ipow10(d));
            ASSERT_EQ(x.Text.bytes(), Decimal(units, d, static_cast<std::size_t>(d + 3)));
            sawLeadingBlank |= x.Text[0] == ' ';
            sawWideNumber |= static_cast<int>(x.Text.size()) > d + 3;

            // The power is found by rounding log10, and must then be exactly 10, 100 or 1000,
            // written in k + 1 characters.
            const int k = static_cast<int>(std::lround(std::log10(p.Value)));
            ASSERT_GE(k, 1);
            ASSERT_LE(k, 3);
            powers[t - 1].insert(k);
            ASSERT_EQ(p.Value, static_cast<double>(Ipow10(k)));
            ASSERT_EQ(p.Width, k + 1);
            ASSERT_EQ(p.Text.bytes(), std::to_string(Ipow10(k)));

            const TAnswerSlot& a = e.Ans(t);
            std::string want;
            if (t == 1) {
                // Multiplying keeps max(d - k, 0) decimals. Example: 3.25 (d 2, 325 units) times
                // 10 (k 1) gives ad 1 and au = 325·100/100 = 325, so "32.5" right-aligned in 2 + 3
                // + 1 + 1 = 7 places; the division must come out exact.
                const int ad = std::max(d - k, 0);
                ASSERT_EQ(a.Decimals, ad);
                ASSERT_EQ(a.Width, d + 3 + ad + k);
                // units · 10^k / 10^d, in units of 10^-ad
                const std::int64_t au = units * Ipow10(k + ad) / Ipow10(d);
                ASSERT_EQ(units * Ipow10(k + ad) % Ipow10(d), 0);
                want = Decimal(au, ad, static_cast<std::size_t>(a.Width));
                ASSERT_EQ(e.TemplateLines[2].bytes(), x.Text.bytes() + " \xB7 " + p.Text.bytes() + "  =");
            } else {
                // Dividing keeps the same units and adds k decimals: 3.25 : 100 gives Decimal(325,
                // 4, 7), that is " 0.0325".
                ASSERT_EQ(a.Decimals, d + k);
                ASSERT_EQ(a.Width, d + k + 3);
                want = Decimal(units, d + k, static_cast<std::size_t>(a.Width));
                ASSERT_EQ(e.TemplateLines[4].bytes(), x.Text.bytes() + " : " + p.Text.bytes() + "  =");
            }
            ASSERT_EQ(a.Parts[1].CorrectText.bytes(), want) << x.Value << " and 10^" << k;
        }
    }
    EXPECT_EQ(decimals[0], (std::set<int>{1, 2, 3}));
    EXPECT_EQ(decimals[1], (std::set<int>{0, 1, 2}));
    EXPECT_EQ(powers[0], (std::set<int>{1, 2, 3}));
    EXPECT_EQ(powers[1], (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(sawLeadingBlank);
    EXPECT_TRUE(sawWideNumber);
}

TEST(Type15, DrawsBothLinesAtColumn3) {
    Engine e(AllTaskTypes(), 8);
    RecordingCanvas cv;
    DrawFresh(e, cv, 15);
    ASSERT_EQ(cv.texts.size(), 3u);
    EXPECT_EQ(cv.texts[1].x, 70);
    EXPECT_EQ(cv.texts[1].y, 130);
    EXPECT_EQ(cv.texts[1].text, e.TemplateLines[2].bytes());
    EXPECT_EQ(cv.texts[2].x, 70);
    EXPECT_EQ(cv.texts[2].y, 200);
    EXPECT_EQ(cv.texts[2].text, e.TemplateLines[4].bytes());
    EXPECT_EQ(e.Ans(1).Parts[1].Column, 35);
    EXPECT_EQ(e.Ans(2).Parts[1].Line, 4);
}

// ---- the answer key of a task sheet with types 10, 12, 13, 14 and 15 ---------

namespace {
// The answer of task t of `type`, recomputed from its archived numbers.
std::string ExpectedAnswer(const Engine& e, int type, int t) {
    const TTaskSetup& s = e.TypeArchives[type].Numbers[t];
    // Each case recomputes the answer in whole units with integer division. Type 10 gives n·a/b
    // for task 1 and n·b/a otherwise; type 12 sums the first t + 1 numbers in hundredths, the
    // first always added, so 2.50 and 1.25 with a minus give 125, " 1.25"; type 13 gives a·b/100,
    // a·b/1000 or b·100/a; the default case serves type 15 as in its own test.
    switch (type) {
        case 10: {
            const std::int64_t n = s[1].IntValue, a = s[2].IntValue, b = s[3].IntValue;
            return Decimal(t == 1 ? n * a / b : n * b / a, 0, 5);
        }
        case 12: {
            std::int64_t sum = 0;
            for (int n = 1; n <= t + 1; ++n) sum += (n == 1 ? 1 : s[n].Sign) * Units(s[n].Value, 2);
            return Decimal(sum, 2, 5);
        }
        case 13: {
            const std::int64_t a = Units(s[1].Value, 0), b = Units(s[2].Value, 0);
            return Decimal(t == 1 ? a * b / 100 : t == 2 ? a * b / 1000 : b * 100 / a, 0, 5);
        }
        case 14:
            return Decimal(Value14(s, t), 0, 2);
        default: {
            const int d = s[1].Decimals;
            const std::int64_t units = Units(s[1].Value, d);
            const int k = static_cast<int>(std::lround(std::log10(s[2].Value)));
            if (t == 2) return Decimal(units, d + k, static_cast<std::size_t>(d + k + 3));
            const int ad = std::max(d - k, 0);
            return Decimal(units * Ipow10(k + ad) / Ipow10(d), ad, static_cast<std::size_t>(d + 3 + ad + k));
        }
    }
}
}  // namespace

TEST(TaskSheet, AnswerKeyOfTheseTypesIsRightOverManySheets) {
    const std::vector<int> types = {10, 12, 13, 14, 15};
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        TaskSheetRequest req;
        req.types = types;
        req.name = "7.b";
        const TaskSheet built = BuildTaskSheet(e, req);
        const auto& key = built.AnswerKeyLines.items();
        for (int type : types) {
            const Str heading = TypeBlockHeading(e, type);
            const auto at = std::find(key.begin(), key.end(), heading);
            ASSERT_NE(at, key.end()) << "type " << type;
            for (int t = 1; t <= TasksPerScreen(type); ++t) {
                // Each block is found by its heading; task t's line sits t + 1 lines below it,
                // with one line between the heading and task 1, and reads "Opgave nr. t:", three
                // blanks and the answer.
                const auto index = static_cast<std::size_t>(at - key.begin()) + 1 + static_cast<std::size_t>(t);
                ASSERT_LT(index, key.size());
                const std::string want = "Opgave nr. " + std::to_string(t) + ":   " + ExpectedAnswer(e, type, t);
                ASSERT_EQ(key[index].bytes(), want) << "seed " << seed << " type " << type;
            }
        }
    }
}
