/*
 * Tests task type 16, a function table: a formula of one of four kinds, chosen by Num(1,1).Sign,
 * with four rows of x values whose y the pupil fills in. Local helpers read the formula back from
 * its text, evaluate it exactly in thousandths with integer arithmetic, and parse fixed-point
 * answer texts, so the answers are compared without float rounding. The tests cover random screens
 * over many seeds, the formula text of each kind, the spread of linear coefficients, rendered and
 * drawn lines, return set-up and restore, checking of typed answers, and the task sheet's answer
 * key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "flow/answers.h"
#include "output/task_sheet.h"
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

constexpr int kSeeds = 2000;
const std::string kCube = "x\xB3";
const std::string kSquare = "x\xB2";
const std::string kHeadingStart = "Udfyld     x         ";

// y = x^power (when power > 0) + linear·x + constant, read back from the
// formula text the pupil sees.
struct Formula {
    int power = 0;
    std::int64_t linear = 0;
    std::int64_t constant = 0;
};

::testing::AssertionResult ParseFormula(const std::string& text, Formula& f) {
    // Spaces are dropped first, so padding and the spaces around signs do not matter.
    std::string s;
    for (char ch : text)
        if (ch != ' ') s += ch;
    f = Formula{};
    std::size_t i = 0;
    // A power term is recognised only at the very start; anywhere later its bytes fail to parse.
    if (s.compare(0, 2, kCube) == 0) f.power = 3, i = 2;
    else if (s.compare(0, 2, kSquare) == 0) f.power = 2, i = 2;
    while (i < s.size()) {
        int sign = 1;
        // Every term after the first needs a sign. For example, "4x-3" gives linear 4, then
        // constant -3.
        if (s[i] == '+' || s[i] == '-') sign = s[i++] == '-' ? -1 : 1;
        else if (i > 0) return ::testing::AssertionFailure() << "no sign before a term in «" << text << "»";
        std::int64_t n = 0;
        std::size_t digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = 10 * n + (s[i++] - '0'), ++digits;
        if (i < s.size() && s[i] == 'x') {
            ++i;
            // A coefficient of 1 must be written as a bare x, so "1x" in the formula text counts
            // as a failure.
            if (digits > 0 && n == 1) return ::testing::AssertionFailure() << "written 1x in «" << text << "»";
            f.linear += sign * (digits ? n : 1);
        } else if (digits > 0) {
            f.constant += sign * n;
        } else {
            // A sign followed by neither digits nor x, or any other byte, cannot be read.
            return ::testing::AssertionFailure() << "cannot read «" << text << "»";
        }
    }
    return ::testing::AssertionSuccess();
}

// 1000·y at x = tenths / 10, in whole numbers.
std::int64_t YThousandths(const Formula& f, std::int64_t X) {
    std::int64_t y = 100 * f.linear * X + 1000 * f.constant;
    if (f.power == 3) y += X * X * X;
    if (f.power == 2) y += 10 * X * X;
    return y;
}

// A fixed-point text with exactly `decimals` decimals as a whole number of
// its last unit; false when the text has another form.
bool ParseFixed(const std::string& text, int decimals, std::int64_t& out) {
    // An empty or all-space text has no first non-space byte and fails.
    std::size_t i = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
    if (i == std::string::npos) return false;
    bool negative = false;
    if (text[i] == '-') negative = true, ++i;
    std::int64_t n = 0;
    // The value -1 means no point has been seen yet. A second point is neither the first point nor
    // a digit, so it fails.
    int digitsAfterPoint = -1;
    for (; i <= end; ++i) {
        if (text[i] == '.' && digitsAfterPoint < 0) digitsAfterPoint = 0;
        else if (text[i] >= '0' && text[i] <= '9') {
            n = 10 * n + (text[i] - '0');
            if (digitsAfterPoint >= 0) ++digitsAfterPoint;
        } else return false;
    }
    // Decimals 0 requires no point at all; otherwise exactly that many digits must follow the
    // point. "11.261" with 3 gives 11261, while "11.26" fails.
    if (digitsAfterPoint != (decimals == 0 ? -1 : decimals)) return false;
    out = negative ? -n : n;
    return true;
}

// Whole tenths let x values be compared exactly, for example 2.1 becomes 21.
std::int64_t Tenths(double x) { return Round(x * 10); }

}  // namespace

TEST(Type16, EveryRowAnswersTheFormulaAtItsX) {
    int kinds[4] = {};
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 16);
        const int k = e.Num(1, 1).Sign;
        ASSERT_TRUE(k >= 0 && k <= 3);
        ++kinds[k];
        const std::string formulaText = e.Ans(1).Parts[2].CorrectText.bytes();
        Formula f;
        ASSERT_TRUE(ParseFormula(formulaText, f)) << "seed " << seed;
        // Kind 0 is the cubic, kinds 1 and 2 are the square, and kind 3 is linear with no power
        // term.
        ASSERT_EQ(f.power, k == 0 ? 3 : k < 3 ? 2 : 0) << formulaText;
        ASSERT_EQ(e.TemplateLines[1].bytes(), kHeadingStart + formulaText);

        const std::int64_t x1 = Tenths(e.Num(1, 1).Value), x2 = Tenths(e.Num(2, 1).Value);
        const std::int64_t x3 = Tenths(e.Num(3, 1).Value), x4 = Tenths(e.Num(4, 1).Value);
        // Rows 1 and 2 show distinct whole x values from 2 to 10. Row 3 shows a non-whole x from
        // 2.1 to 10.9, and row 4 a whole x from -10 to -1.
        for (std::int64_t x : {x1, x2}) {
            ASSERT_EQ(x % 10, 0);
            ASSERT_TRUE(x >= 20 && x <= 100) << x;
        }
        ASSERT_NE(x1, x2) << "rows 1 and 2 show the same x, seed " << seed;
        ASSERT_NE(x3 % 10, 0) << "row 3's x is whole, seed " << seed;
        ASSERT_TRUE(x3 >= 21 && x3 <= 109) << x3;
        ASSERT_EQ(x4 % 10, 0);
        ASSERT_TRUE(x4 >= -100 && x4 <= -10) << x4;

        const std::int64_t xs[5] = {0, x1, x2, x3, x4};
        for (int r = 1; r <= 4; ++r) {
            const TAnswerSlot& a = e.Ans(r);
            // Only row 3's answer has three decimals and width 8; the other rows are whole numbers
            // in width 5.
            const int decimals = r == 3 ? 3 : 0;
            std::int64_t shown = 0;
            ASSERT_TRUE(ParseFixed(a.Parts[1].CorrectText.bytes(), decimals, shown))
                << "«" << a.Parts[1].CorrectText.bytes() << "» row " << r;
            ASSERT_EQ(a.Parts[1].CorrectText.size(), r == 3 ? 8u : 5u) << a.Parts[1].CorrectText.bytes();
            const std::int64_t want = YThousandths(f, xs[r]);
            // Whole answers are scaled to thousandths so all rows compare against YThousandths.
            ASSERT_EQ(decimals == 3 ? shown : 1000 * shown, want)
                << formulaText << " at x = " << xs[r] / 10.0 << ", seed " << seed;
            ASSERT_NEAR(a.CorrectValue, want / 1000.0, 1e-12);
        }
    }
    // Each kind must take more than an eighth of the seeds, that is, more than 250 of 2000.
    for (int k = 0; k < 4; ++k) EXPECT_GT(kinds[k], kSeeds / 8) << "kind " << k;
}

TEST(Type16, FormulaTextOfEveryKind) {
    // Fields: kind, sign of c (or t), c (or a), b; the text the pupil reads.
    struct Case { int k, sign, c, b; const char* text; };
    const Case cases[] = {
        {0, 1, 0, 0, "   x\xB3 "},  {0, -1, 2, 0, "x\xB3 - 2"},  {0, 1, 3, 0, "x\xB3 + 3"},
        {1, -1, 0, 0, "   x\xB2 "}, {1, -1, 1, 0, "x\xB2 - x"},  {1, 1, 1, 0, "x\xB2 + x"},
        {1, 1, 3, 0, "x\xB2 + 3x"}, {2, 1, 0, 0, "   x\xB2 "},  {2, -1, 3, 0, "x\xB2 - 3"},
        {3, -1, 4, 3, "4x - 3"},    {3, 1, 9, 6, "9x + 6"},    {3, 1, 3, 1, "3x + 1"},
    };
    for (const Case& c : cases) {
        bool found = false;
        // Seeds are searched until a screen of the wanted kind and coefficients appears, with up
        // to 20000 tries per case.
        for (std::uint64_t seed = 1; seed <= 20000 && !found; ++seed) {
            Engine e(AllTaskTypes(), seed);
            RenderFresh(e, 16);
            const int k = e.Num(1, 1).Sign;
            if (k != c.k) continue;
            if (k < 3) {
                // For kinds below 3, slot (1,2) holds the term's size and its Sign; the sign is
                // ignored when the size is 0. Kind 3 keeps the x coefficient in (1,2) and the
                // signed constant in (1,3).
                if (e.Num(1, 2).IntValue != c.c || (c.c != 0 && e.Num(1, 2).Sign != c.sign)) continue;
            } else if (e.Num(1, 2).IntValue != c.c || e.Num(1, 3).Sign != c.sign ||
                       e.Num(1, 3).IntValue != c.b) {
                continue;
            }
            found = true;
            EXPECT_EQ(e.Ans(1).Parts[2].CorrectText.bytes(), c.text) << "seed " << seed;
        }
        EXPECT_TRUE(found) << "no screen with formula " << c.text;
    }
}

TEST(Type16, LinearCoefficientsAreRoundedSoTheEndsComeHalfAsOften) {
    int a[11] = {}, b[8] = {};
    for (std::uint64_t seed = 1; seed <= 8000; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 16);
        if (e.Num(1, 1).Sign != 3) continue;
        const int av = e.Num(1, 2).IntValue, bv = e.Num(1, 3).IntValue;
        ASSERT_TRUE(av >= 3 && av <= 9) << av;
        ASSERT_TRUE(bv >= 1 && bv <= 6) << bv;
        ++a[av];
        ++b[bv];
    }
    for (int v = 3; v <= 9; ++v) EXPECT_GT(a[v], 0);
    // The end values of each range must each occur less than three quarters as often as a middle
    // value, a[6] or b[3].
    EXPECT_LT(a[3], 3 * a[6] / 4);
    EXPECT_LT(a[9], 3 * a[6] / 4);
    EXPECT_LT(b[1], 3 * b[3] / 4);
    EXPECT_LT(b[6], 3 * b[3] / 4);
}

TEST(Type16, RenderedTableLines) {
    Engine e(AllTaskTypes(), 1);
    RenderFresh(e, 16);
    // The formula and x values are overwritten, then SetUpReturnScreen rebuilds the lines from
    // them. Row 3's x shows one decimal, while the other rows show whole numbers.
    e.Ans(1).Parts[2].CorrectText = W("x³ + 2");
    const double xs[] = {2, 10, 2.1, -10};
    for (int r = 1; r <= 4; ++r) e.Num(r, 1).Value = xs[r - 1];
    e.SetUpReturnScreen();
    e.RenderText();
    const std::string want[] = {
        "Udfyld     x         x\xB3 + 2",
        "        " + std::string(23, '\x97'),
        "           2      ",
        "          10      ",
        "         2.1      ",
        "         -10      ",
    };
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(e.TemplateLines[i].bytes(), want[i - 1]) << "line " << i;
        EXPECT_EQ(e.TypeArchives[16].Lines[i], e.TemplateLines[i]);
    }
    EXPECT_EQ(e.Num(3, 1).Text, "  2.1");
}

// The test has two phases. First, rebuilding from cleared lines and answers must equal the first
// set-up. Then, after rendering for print and for screen, ComeBack must restore exactly what was
// shown.
TEST(Type16, ReturnSetUpAndRestoredScreenEqualTheFirst) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Engine e(AllTaskTypes(), seed);
        StartType(e, 16);
        e.SetUpScreen();
        const StrList lines = e.TemplateLines;
        const AnswerSlotArray answers = e.AnswerSlots;
        e.TemplateLines.clear();
        e.AnswerSlots = AnswerSlotArray{};
        e.TypeLayouts[16].LineCount = 0;
        e.SetUpReturnScreen();
        ASSERT_EQ(e.TemplateLines, lines);
        ASSERT_EQ(e.AnswerSlots, answers);
        ASSERT_EQ(e.TypeLayouts[16].LineCount, 6);
        ASSERT_EQ(e.AnswerSlots[3].Width, 8);
        ASSERT_EQ(e.AnswerSlots[3].Decimals, 3);

        e.RenderForPrint();
        e.RenderScreen();
        const StrList shown = e.TemplateLines;
        const AnswerSlotArray correct = e.AnswerSlots;
        ComeBack(e, 16);
        ASSERT_EQ(e.TemplateLines, shown);
        ASSERT_EQ(e.AnswerSlots, correct);
    }
}

TEST(Type16, DrawnTableWithItsRules) {
    Engine e(AllTaskTypes(), 5);
    RecordingCanvas cv;
    DrawFresh(e, cv, 16);

    // Horizontal rule under the heading, vertical rule between x and y.
    ASSERT_EQ(cv.lines.size(), 2u);
    const struct { int x1, y1, x2, y2; } rules[] = {{166, 130, 430, 130}, {270, 95, 270, 340}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cv.lines[i].x1, rules[i].x1);
        EXPECT_EQ(cv.lines[i].y1, rules[i].y1);
        EXPECT_EQ(cv.lines[i].x2, rules[i].x2);
        EXPECT_EQ(cv.lines[i].y2, rules[i].y2);
        EXPECT_EQ(cv.lines[i].width, 1);
        EXPECT_EQ(cv.lines[i].pen, kBlue);
    }

    const ruko::testing::DrawnText* heading = cv.findText(e.TemplateLines[1].bytes());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x, 54);
    EXPECT_EQ(heading->y, 95);
    EXPECT_EQ(heading->font.color, kBlue);
    for (int r = 1; r <= 4; ++r) {
        const std::string x = e.Num(r, 1).Text.bytes();
        ASSERT_EQ(x.size(), 5u);
        bool seen = false;
        for (const auto& t : cv.texts)
            if (t.text == x && t.x == 150 && t.y == 35 * (r + 2) + 60 && t.font.color == kBlue) seen = true;
        EXPECT_TRUE(seen) << "row " << r << " «" << x << "»";
    }
    // The dashes are kept for print only; no text carries them on screen.
    EXPECT_EQ(e.TemplateLines[2].bytes(), "        " + std::string(23, '\x97'));
    for (const auto& t : cv.texts) EXPECT_EQ(t.text.find('\x97'), std::string::npos);
    EXPECT_EQ(cv.texts.size(), 6u);  // type heading, formula line, four x values
    EXPECT_EQ(e.TypeArchives[16].Lines[2], e.TemplateLines[2]);
}

TEST(Type16, PlainAnswersOfThePupilAreRight) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 16);
        for (int t = 1; t <= 4; ++t) {
            std::string typed = e.Ans(t).Parts[1].CorrectText.bytes();
            // Leading spaces and trailing decimal zeros are stripped, together with a bare point,
            // so "  11.260" is typed as "11.26" and "  5.000" as "5". Each must still be judged
            // correct.
            typed.erase(0, typed.find_first_not_of(' '));
            if (typed.find('.') != std::string::npos) {
                typed.erase(typed.find_last_not_of('0') + 1);
                if (typed.back() == '.') typed.pop_back();
            }
            StoreAnswer(e, t, Str(typed));
            ASSERT_TRUE(CheckAnswer(e, t).valueCorrect) << "«" << typed << "» seed " << seed;
        }
    }
}

TEST(Type16, TaskSheetAnswerKeyIsRight) {
    const std::string heading = "Type 16:   Funktionsskema";
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Engine e(AllTaskTypes(), seed);
        TaskSheetRequest req;
        req.types = {16, 17, 18};
        const TaskSheet built = BuildTaskSheet(e, req);
        int s = -1, k = -1;
        for (int i = 0; i < built.SheetLines.count(); ++i)
            if (built.SheetLines[i].bytes() == heading) s = i;
        for (int i = 0; i < built.AnswerKeyLines.count(); ++i)
            if (built.AnswerKeyLines[i].bytes() == heading) k = i;
        ASSERT_GE(s, 0);
        ASSERT_GE(k, 0);
        // The line after the heading holds the formula, the next line is skipped, and lines s+3 to
        // s+6 hold the four x values. Row 3 has one decimal; the other rows are whole and are
        // scaled here to tenths.
        const std::string top = built.SheetLines[s + 1].bytes();
        ASSERT_EQ(top.compare(0, kHeadingStart.size(), kHeadingStart), 0) << top;
        Formula f;
        ASSERT_TRUE(ParseFormula(top.substr(kHeadingStart.size()), f));
        for (int r = 1; r <= 4; ++r) {
            std::int64_t x = 0, y = 0;
            const int d = r == 3 ? 3 : 0;
            ASSERT_TRUE(ParseFixed(built.SheetLines[s + 2 + r].bytes(), r == 3 ? 1 : 0, x))
                << "«" << built.SheetLines[s + 2 + r].bytes() << "»";
            if (r != 3) x *= 10;
            const std::string prefix = "Opgave nr. " + std::to_string(r) + ":   ";
            // Answer-key lines k+2 to k+5 start with the task number prefix, followed by y in the
            // same fixed-point form as the on-screen answers.
            const std::string key = built.AnswerKeyLines[k + 1 + r].bytes();
            ASSERT_EQ(key.compare(0, prefix.size(), prefix), 0) << key;
            ASSERT_TRUE(ParseFixed(key.substr(prefix.size()), d, y)) << key;
            EXPECT_EQ(d == 3 ? y : 1000 * y, YThousandths(f, x)) << top << " / " << key << ", seed " << seed;
        }
    }
}
