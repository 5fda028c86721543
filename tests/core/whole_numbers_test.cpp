/*
 * Runs the engine over many seeds for task types 1 to 3 and checks each generated screen against
 * the conditions its numbers and answers must meet. Type 1 is four whole-number tasks (sum,
 * difference, product, division without remainder), type 2 is rounding decimals, and type 3 is
 * rounding amounts to a step of 25 or 100 hundredths. Each test builds an Engine from AllTaskTypes
 * with a seed and calls RenderFresh before it reads Num, Ans or TemplateLines. Some tests then
 * overwrite a number and call SetUpReturnScreen followed by PlaceNumbers or RenderText, which
 * rebuilds the lines without drawing new numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "tasktypes/whole_numbers.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::RenderFresh;

namespace {
// Each seed builds a fresh engine, so this count sets how much work each sweep does.
constexpr int kSeeds = 2000;

// Records a non-fatal failure when v has a fractional part, then truncates: 12.0 gives 12, while
// 12.5 is reported and returns 12.
std::int64_t Whole(double v) {
    EXPECT_EQ(v, std::floor(v)) << v << " is not whole";
    return static_cast<std::int64_t>(v);
}
}  // namespace

TEST(Type1, EveryTaskKeepsItsConditions) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 1);
        // a and b read the first and second number slots of task t, and ans reads its correct
        // value, all through Whole.
        auto a = [&](int t) { return Whole(e.Num(t, 1).Value); };
        auto b = [&](int t) { return Whole(e.Num(t, 2).Value); };
        auto ans = [&](int t) { return Whole(e.Ans(t).CorrectValue); };
        ASSERT_EQ(ans(1), a(1) + b(1));
        // The sum must lie strictly between 100 and 9999.
        ASSERT_GT(ans(1), 100);
        ASSERT_LT(ans(1), 9999);
        ASSERT_EQ(ans(2), a(2) - b(2));
        ASSERT_GT(ans(2), 0) << "seed " << seed;
        const auto a3 = a(3), b3 = b(3);
        ASSERT_EQ(ans(3), a3 * b3);
        // The product has one of two shapes: two two-digit factors with the second at most 51, or
        // a factor from 101 to 501 times a digit from 2 to 9. For example, 23 * 45 has the first
        // shape, 250 * 7 the second, and 12 * 7 neither.
        const bool twoDigits = a3 >= 11 && a3 <= 99 && b3 >= 11 && b3 <= 51;
        const bool bigTimesDigit = a3 >= 101 && a3 <= 501 && b3 >= 2 && b3 <= 9;
        ASSERT_TRUE(twoDigits || bigTimesDigit) << a3 << " * " << b3;
        // Division must come out even, and the answer times the divisor gives the dividend back:
        // 84 : 7 gives 12, and 12 * 7 = 84.
        ASSERT_EQ(a(4) % b(4), 0) << a(4) << " : " << b(4);
        ASSERT_EQ(ans(4) * b(4), a(4));
        for (int t = 1; t <= 4; ++t) {
            // Answer part 1 of each task holds the correct value formatted with width 5 and no
            // decimals, placed at column 25 of template line t + 1.
            ASSERT_EQ(e.Ans(t).Parts[1].CorrectText, Fmt(e.Ans(t).CorrectValue, 5, 0));
            ASSERT_EQ(e.Ans(t).Parts[1].Column, 25);
            ASSERT_EQ(e.Ans(t).Parts[1].Line, t + 1);
        }
    }
}

TEST(Type1, RenderedLinesShowTheTasks) {
    Engine e(AllTaskTypes(), 7);
    RenderFresh(e, 1);
    EXPECT_EQ(e.TemplateLines.count(), 7);
    EXPECT_EQ(e.TemplateLines[1], " ");
    const char ops[] = {'+', '-', '\xB7', ':'};
    for (int t = 1; t <= 4; ++t) {
        const std::string want = Fmt(e.Num(t, 1).Value, 4, 0).bytes() + " " + ops[t - 1] + " " +
                                 Fmt(e.Num(t, 2).Value, 4, 0).bytes() + " = ";
        EXPECT_EQ(e.TemplateLines[t + 1].bytes(), want);
    }
}

TEST(Type2, ShownNumbersNeverEndIn0Or5AndRoundCorrectly) {
    // Counts the screens for each rounding target d, so the sweep can show that all three targets
    // occur.
    int seenD[3] = {0, 0, 0};
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 2);
        // The target d is read from IntValue of task 1's first slot and applies to both tasks on
        // the screen.
        const int d = e.Num(1, 1).IntValue;
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 2);
        ++seenD[d];
        for (int t = 1; t <= 2; ++t) {
            const TNumberSlot& s = e.Num(t, 1);
            ASSERT_TRUE(s.Decimals == d + 1 || s.Decimals == d + 2);
            // Work in integer units of the last shown decimal.
            const std::int64_t units = Round(s.Value * Pow10(s.Decimals));
            // The last shown digit is never 0 or 5, so the rounded value can never land exactly
            // halfway.
            ASSERT_NE(units % 10, 0) << s.Value;
            ASSERT_NE(units % 10, 5) << s.Value;
            const std::int64_t scale = static_cast<std::int64_t>(Pow10(s.Decimals - d));
            // With 3.47, Decimals 2 and d 1: units is 347, scale is 10, and want is (347 + 5) / 10
            // = 35, so the answer must be 3.5.
            const std::int64_t want = (units + scale / 2) / scale;  // never a tie
            ASSERT_EQ(Round(e.Ans(t).CorrectValue * Pow10(d)), want) << s.Value;
            ASSERT_EQ(e.Ans(t).Decimals, d);
            ASSERT_EQ(e.Ans(t).Parts[1].CorrectText, Fmt(e.Ans(t).CorrectValue, 6, d));
        }
        const char* line1[] = {"Til helt tal:                 ", "Til \xE9n decimal:               ",
                               "Til to decimaler:             "};
        ASSERT_EQ(e.TemplateLines[1].bytes(), line1[d]);
        ASSERT_EQ(e.TemplateLines[1].size(), 30u);
    }
    EXPECT_GT(seenD[0], 0);
    EXPECT_GT(seenD[1], 0);
    EXPECT_GT(seenD[2], 0);
}

TEST(Type2, WholeNumberRoundingWithOneDecimalGivesXPlusOne) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 2);
        // Only screens that round to whole numbers are checked. Within them, only numbers shown
        // with one decimal are looked at.
        if (e.Num(1, 1).IntValue != 0) continue;
        for (int t = 1; t <= 2; ++t) {
            const TNumberSlot& s = e.Num(t, 1);
            if (s.Decimals != 1) continue;
            const std::int64_t tenth = Round(s.Value * 10) % 10;
            ASSERT_TRUE((tenth >= 6 && tenth <= 9) || (tenth >= 1 && tenth <= 4)) << s.Value;
            // x is chosen so the answer is x + 1. For 7.8 the tenth is 8 and x is 7, so the answer
            // is 8. For 7.3, x is 6 and the answer is 7.
            const double x = tenth >= 6 ? std::floor(s.Value) : std::floor(s.Value) - 1;
            ASSERT_EQ(e.Ans(t).CorrectValue, x + 1) << s.Value;
        }
    }
}

TEST(Type2, LineShowsTheNumberInColumn14) {
    Engine e(AllTaskTypes(), 3);
    RenderFresh(e, 2);
    e.Num(1, 1).Value = 12.345;
    e.Num(1, 1).Decimals = 3;
    e.SetUpReturnScreen();
    e.PlaceNumbers();
    EXPECT_EQ(e.TemplateLines[3].bytes(), "  1)          12.345  =");
}

TEST(Type3, RoundingExamples) {
    struct Case { double amount; int step; double want; };
    // The step is in hundredths: 25 rounds to the nearest 0.25 and 100 to a whole krone. For
    // example, 123.37 is 0.12 from 123.25 and 0.13 from 123.50, and 999.99 rounds up across to
    // 1000.00.
    const Case cases[] = {{123.37, 25, 123.25}, {123.37, 100, 123.00}, {123.38, 25, 123.50},
                          {123.38, 100, 123.00}, {123.63, 25, 123.75}, {123.63, 100, 124.00},
                          {999.99, 100, 1000.00}, {100.12, 25, 100.00}, {100.13, 25, 100.25}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundAmountToStep(c.amount, c.step), c.want) << c.amount;
}

TEST(Type3, AmountsAndAnswersOverManyScreens) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 3);
        for (int t = 1; t <= 3; ++t) {
            const TNumberSlot& s = e.Num(t, 1);
            const std::int64_t ore = Round(s.Value * 100);
            // Amounts in hundredths are never multiples of 5, so remainders of 12.5 or 50 cannot
            // occur and rounding never ties. The range runs from 100.00 to 999.01.
            ASSERT_NE(ore % 5, 0) << s.Value;
            ASSERT_GE(ore, 10000);
            ASSERT_LE(ore, 99901);
            // IntValue 0 selects step 25 and anything else selects 100. The same step is also
            // stored in Decimals.
            const int step = s.IntValue == 0 ? 25 : 100;
            ASSERT_EQ(s.Decimals, step);
            // For 12337 hundredths with step 25: (12337 + 12) / 25 = 493, and 493 * 25 = 12325,
            // which is 123.25.
            const std::int64_t want = (ore + step / 2) / step * step;  // never a tie
            ASSERT_EQ(Round(e.Ans(t).CorrectValue * 100), want);
            const Str& text = e.Ans(t).Parts[1].CorrectText;
            // The answer text is 13 bytes with the point at index 10.
            ASSERT_EQ(text.size(), 13u);
            ASSERT_EQ(text[10], '.') << "two decimals also for whole kroner";
            const char* instr = s.IntValue == 0 ? "Til n\xE6rmeste 25 \xF8re:      "
                                                : "Til n\xE6rmeste hele kroner: ";
            ASSERT_EQ(e.TemplateLines[2 * t - 1].bytes(), instr);
        }
    }
}

TEST(Type3, AmountLineReadsInKronerAndOre) {
    Engine e(AllTaskTypes(), 4);
    RenderFresh(e, 3);
    e.Num(1, 1).Value = 123.45;
    e.Num(2, 1).Value = 100.07;
    e.SetUpReturnScreen();
    e.RenderText();
    // The hundredths are always shown as two digits, so 7 appears as 07.
    EXPECT_EQ(e.TemplateLines[2].bytes(), "   123 kr 45 \xF8re   =");
    EXPECT_EQ(e.TemplateLines[4].bytes(), "   100 kr 07 \xF8re   =");
    // The type-3 archive keeps the same amount line as the template.
    EXPECT_EQ(e.TypeArchives[3].Lines[2], e.TemplateLines[2]);
}
