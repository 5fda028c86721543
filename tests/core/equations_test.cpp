/*
 * Checks the generated equation tasks of types 17 and 18 by reading their printed text back and
 * testing each solution with exact integer arithmetic. Trim and ParseHundredths turn answer texts
 * into whole hundredths. ParseSide and SolvesInHundredths read a linear equation and test it at
 * that value. Field, SignedAfter and SignedBefore rebuild the expected type 17 line from its
 * number slots. ParseTerm, ParseFractionEquation and SolvesFractions handle the type 18 fraction
 * forms, and SetType18 writes chosen numbers into the slots so a given layout can be rendered.
 * Most tests loop over many seeds and count how often each case occurs, so every branch must be
 * hit at least once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// The per-seed loops depend on this count being large enough to reach every counted case, and the
// type 18 balance check compares each layout's count against kSeeds / 6.
constexpr int kSeeds = 2000;
// These are the answer prompt lines under each equation; on a task sheet four blanks follow them.
const std::string kXLine = "                 x =";
const std::string kYLine = "                 y =";

// Only the blank character is stripped, not tabs. An empty or all-blank string gives "", otherwise
// the span from the first to the last non-blank is kept.
std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A fixed-point text with exactly two decimals, in hundredths.
bool ParseHundredths(const std::string& text, std::int64_t& out) {
    const std::string s = Trim(text);
    const std::size_t dot = s.find('.');
    // Exactly two characters must follow the dot: for "-1.80" the dot is at 2 and the size is 5,
    // so 5 - 2 = 3. Plus signs and exponents are never accepted.
    if (s.empty() || dot == std::string::npos || s.size() - dot != 3) return false;
    // After an optional minus, the digits on both sides of the dot are read as one integer, so
    // "-1.80" gives n = 180 and out = -180.
    std::size_t i = s[0] == '-' ? 1 : 0;
    std::int64_t n = 0;
    for (; i < s.size(); ++i) {
        if (i == dot) continue;
        if (s[i] < '0' || s[i] > '9') return false;
        n = 10 * n + (s[i] - '0');
    }
    out = s[0] == '-' ? -n : n;
    return true;
}

// ---- type 17: coef·v + cons on each side, read back from the text ----------

struct Side {
    std::int64_t coef = 0;
    std::int64_t cons = 0;
};

// Blanks are removed first, so " 3 -  6y" becomes "3-6y". Each term is an optional sign, then
// digits, then optionally the variable, and like terms are summed into coef and cons.
bool ParseSide(const std::string& text, char var, Side& out) {
    std::string s;
    for (char ch : text)
        if (ch != ' ') s += ch;
    out = Side{};
    bool anyVar = false;
    std::size_t i = 0;
    while (i < s.size()) {
        int sign = 1;
        // Only the first term may be unsigned; a later term without a sign, as in "3y2", makes the
        // side unreadable.
        if (s[i] == '+' || s[i] == '-') sign = s[i++] == '-' ? -1 : 1;
        else if (i > 0) return false;
        std::int64_t n = 0;
        std::size_t digits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) n = 10 * n + (s[i] - '0');
        if (i < s.size() && s[i] == var) {
            ++i;
            // A bare variable counts as coefficient 1, so "x-2x" gives coef -1.
            out.coef += sign * (digits ? n : 1);
            anyVar = true;
        } else if (digits) {
            out.cons += sign * n;
        } else {
            // A sign followed by neither digits nor the variable, such as a trailing "-", is
            // rejected.
            return false;
        }
    }
    // A side made only of constants fails, so both sides of any accepted equation must contain the
    // variable.
    return anyVar;
}

::testing::AssertionResult SolvesInHundredths(const std::string& equation, char var,
                                              std::int64_t hundredths) {
    const std::size_t eq = equation.find('=');
    Side l, r;
    if (eq == std::string::npos || equation.find('=', eq + 1) != std::string::npos ||
        !ParseSide(equation.substr(0, eq), var, l) || !ParseSide(equation.substr(eq + 1), var, r))
        return ::testing::AssertionFailure() << "cannot read «" << equation << "»";
    // Equal coefficients leave no single solution, so the value cannot be checked.
    if (l.coef == r.coef) return ::testing::AssertionFailure() << "equal coefficients in «" << equation << "»";
    // Multiplying the whole equation by 100 keeps the check in integers. For "2x - 13 = 7x - 4" at
    // -180: 2·(-180) - 1300 = -1660 and 7·(-180) - 400 = -1660.
    if (l.coef * hundredths + 100 * l.cons != r.coef * hundredths + 100 * r.cons)
        return ::testing::AssertionFailure() << hundredths / 100.0 << " does not solve «" << equation << "»";
    return ::testing::AssertionSuccess();
}

// The equation text of a type 17 task, written out from its slots.
std::string Field(const TNumberSlot& s) {
    char b[8];
    // %2d pads a one-digit value to two characters, so 5 becomes " 5" and 13 stays "13".
    std::snprintf(b, sizeof b, "%2d", static_cast<int>(s.Value));
    return b;
}
std::string SignedAfter(const TNumberSlot& s) {
    // A zero constant is left out and only a blank remains. Any Sign that is not above 0 prints as
    // minus.
    return s.Value == 0 ? " " : (s.Sign > 0 ? " + " : " - ") + Field(s);
}
std::string SignedBefore(const TNumberSlot& s, int termSign) {
    // With a zero constant only the following term's sign is kept: a negative term gets the lone
    // minus " - ", a positive one a blank.
    if (s.Value == 0) return termSign < 0 ? " - " : " ";
    // Otherwise the constant comes first and the term's sign follows as an operator, so 3 before a
    // negative term gives " 3 - ".
    return Field(s) + (termSign > 0 ? " + " : " - ");
}

// ---- type 18: the one-line form ------------------------------------------------

struct Term {
    std::int64_t n = 0;
    bool x = false;
    // n is the written number, and x tells whether it multiplies the unknown; "2x" at 5 is 10, a
    // plain "2" stays 2.
    std::int64_t At(std::int64_t xv) const { return x ? n * xv : n; }
};

bool ParseTerm(const std::string& text, Term& t) {
    t = Term{};
    std::size_t i = 0;
    // Leading digits are read first; an empty text or text with no digits and no x is rejected at
    // the end.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) t.n = 10 * t.n + (text[i] - '0');
    const bool digits = i > 0;
    if (i < text.size() && text[i] == 'x') {
        t.x = true;
        ++i;
        // "1x" is refused because the expected text writes a coefficient of 1 as a bare "x".
        if (digits && t.n == 1) return false;  // a coefficient 1 is never written
        if (!digits) t.n = 1;
    }
    return i == text.size() && (digits || t.x);
}

// N1 / D1 [± b] = N2 / D2  or  N1 / D1 ± b = c
struct FractionEquation {
    // d2 defaults to 1, so a right side that is just the constant c is checked as c / 1.
    Term n1, d1, n2, d2{1, false};
    // This is the signed constant after the first fraction, and 0 when there is none.
    std::int64_t added = 0;
    bool twoFractions = false;
};

bool ParseFractionEquation(const std::string& line, FractionEquation& f) {
    f = FractionEquation{};
    // The separators must carry one blank on each side; "x/9=4/9" would not be read.
    const std::size_t eq = line.find(" = ");
    if (eq == std::string::npos) return false;
    std::string left = line.substr(0, eq);
    const std::string right = line.substr(eq + 3);
    const std::size_t bar = left.find(" / ");
    if (bar == std::string::npos || !ParseTerm(left.substr(0, bar), f.n1)) return false;
    std::string den = left.substr(bar + 3);
    const std::size_t plus = den.find(" + "), minus = den.find(" - ");
    // If both " + " and " - " appear, plus is taken; at most one added constant is read.
    const std::size_t op = plus != std::string::npos ? plus : minus;
    if (op != std::string::npos) {
        Term b;
        // The added constant must be a plain number; an x there makes the line unreadable.
        if (!ParseTerm(den.substr(op + 3), b) || b.x) return false;
        f.added = op == plus ? b.n : -b.n;
        den = den.substr(0, op);
    }
    if (!ParseTerm(den, f.d1)) return false;
    const std::size_t bar2 = right.find(" / ");
    f.twoFractions = bar2 != std::string::npos;
    if (f.twoFractions) return ParseTerm(right.substr(0, bar2), f.n2) && ParseTerm(right.substr(bar2 + 3), f.d2);
    // A single right side must be a constant, never a term in x.
    return ParseTerm(right, f.n2) && !f.n2.x;
}

::testing::AssertionResult SolvesFractions(const std::string& line, std::int64_t x) {
    FractionEquation f;
    if (!ParseFractionEquation(line, f)) return ::testing::AssertionFailure() << "cannot read «" << line << "»";
    const std::int64_t n1 = f.n1.At(x), d1 = f.d1.At(x), n2 = f.n2.At(x), d2 = f.d2.At(x);
    if (d1 == 0 || d2 == 0) return ::testing::AssertionFailure() << "x = " << x << " divides by 0 in «" << line << "»";
    // This is the equation n1/d1 + added = n2/d2 cross-multiplied. For "x / 6 - 4 = 3" at 42: (42
    // - 24)·1 = 18 and 3·6 = 18.
    if ((n1 + f.added * d1) * d2 != n2 * d1)
        return ::testing::AssertionFailure() << x << " does not solve «" << line << "»";
    // Only the written numbers are compared, with any x ignored, so "3x / 4" counts as 3 over 4.
    // The single-fraction layout is not checked.
    if (f.twoFractions && (Gcd(f.n1.n, f.d1.n) != 1 || Gcd(f.n2.n, f.d2.n) != 1))
        return ::testing::AssertionFailure() << "a fraction not in lowest terms: «" << line << "»";
    return ::testing::AssertionSuccess();
}

// Task 1 of a type 18 screen from plain integers, as generation leaves it.
void SetType18(Engine& e, int w, const std::vector<int>& values, int sign = 1) {
    // Num(3, 1).IntValue carries the layout 0 to 2, and the values fill task 1's slots 1, 2, … in
    // order. In layout 2 the Sign on slot 2 picks + or - before the added constant, as the cases
    // below show.
    e.Num(3, 1).IntValue = w;
    int n = 1;
    for (int v : values) {
        TNumberSlot& s = e.Num(1, n++);
        s.Value = v;
        s.IntValue = v;
        s.Text = IntStr(v);
    }
    e.Num(1, 2).Sign = sign;
}

}  // namespace

// ---- type 17 ---------------------------------------------------------------------

TEST(Type17, EverySolutionSolvesItsEquationWithAtMostTwoDecimals) {
    // Each counter records how many seeds reached one case, and the EXPECT_GT checks at the end
    // require every case to appear.
    int zero = 0, fractional = 0, variants[2] = {}, loneMinus = 0, zeroConstant = 0, inexact = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 17);
        for (int t = 1; t <= 2; ++t) {
            const char var = t == 1 ? 'x' : 'y';
            const TAnswerSlot& a = e.Ans(t);
            std::int64_t u = 0;
            // The printed answer must have exactly two decimals, and it must agree with
            // CorrectValue to within rounding.
            ASSERT_TRUE(ParseHundredths(a.Parts[1].CorrectText.bytes(), u)) << a.Parts[1].CorrectText.bytes();
            ASSERT_NEAR(a.CorrectValue * 100, static_cast<double>(u), 1e-9);
            const std::string eq = e.TemplateLines[t == 1 ? 2 : 5].bytes();
            ASSERT_TRUE(SolvesInHundredths(eq, var, u)) << "seed " << seed;
            ASSERT_EQ(eq.find(t == 1 ? 'y' : 'x'), std::string::npos) << eq;
            zero += u == 0;
            fractional += u % 100 != 0;
            // 100 · 1.1 is not 110 in floating point: a test of the decimals
            // made there would never let these solutions through.
            for (std::int64_t lost : {110, 220, 230, 440, 460}) inexact += u == lost || u == -lost;
            // A lone minus stands either right after "= " or at the very start of the line, and
            // comes from SignedBefore with a zero constant.
            if (eq.find("=  - ") != std::string::npos || eq.rfind(" - ", 0) == 0) ++loneMinus;
            if (e.Num(t, 2).Value == 0 || e.Num(t, 4).Value == 0) ++zeroConstant;
        }
        ASSERT_TRUE(e.Num(3, 1).Sign == 0 || e.Num(3, 1).Sign == 1);
        // Num(3, 1).Sign selects which of the two y-equation layouts was used, and after the check
        // above it indexes variants directly.
        ++variants[e.Num(3, 1).Sign];
        ASSERT_EQ(e.TemplateLines[3].bytes(), kXLine);
        ASSERT_EQ(e.TemplateLines[6].bytes(), kYLine);
        ASSERT_EQ(e.TemplateLines[4].bytes(), " ");
    }
    EXPECT_GT(zero, 0);
    EXPECT_GT(fractional, 0);
    EXPECT_GT(inexact, 0);
    EXPECT_GT(variants[0], 0);
    EXPECT_GT(variants[1], 0);
    EXPECT_GT(loneMinus, 0);
    EXPECT_GT(zeroConstant, 0);
}

TEST(Type17, EquationTextsKeepTheirTwoCharacterFields) {
    bool tenSeen = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 17);
        auto s = [&e](int n) -> const TNumberSlot& { return e.Num(1, n); };
        const std::string want1 =
            Field(s(1)) + "x " + SignedAfter(s(2)) + " = " + Field(s(3)) + "x " + SignedAfter(s(4));
        ASSERT_EQ(e.TemplateLines[2].bytes(), want1) << "seed " << seed;
        ASSERT_EQ(s(1).Sign, 1);
        ASSERT_EQ(s(3).Sign, 1);

        auto y = [&e](int n) -> const TNumberSlot& { return e.Num(2, n); };
        // c is what stands before y's coefficient: the constant and an operator, a lone minus, or
        // a blank.
        const std::string c = SignedBefore(y(2), y(1).Sign);
        const std::string want2 =
            e.Num(3, 1).Sign == 0
                ? c + Field(y(1)) + "y  = " + Field(y(3)) + "y " + SignedAfter(y(4))
                : c + Field(y(1)) + "y  = " + SignedBefore(y(4), y(3).Sign) + Field(y(3)) + "y ";
        ASSERT_EQ(e.TemplateLines[5].bytes(), want2) << "seed " << seed;
        ASSERT_EQ(y(2).Sign, 1);
        // Seeing a 10 proves that the %2d field can fill both characters with a coefficient.
        tenSeen = tenSeen || want1.find("10x") != std::string::npos;
    }
    EXPECT_TRUE(tenSeen);
}

TEST(Equations, TaskSheetOfSeedOneReadsAsWorkedByHand) {
    Engine e(AllTaskTypes(), 1);
    TaskSheetRequest req;
    req.types = {16, 17, 18};
    const TaskSheet built = BuildTaskSheet(e, req);
    const std::vector<std::string> sheet = {
        "Type 17:   Ligninger 1",
        " L\xF8s ligningerne:",
        " 2x  - 13 =  7x  -  4",   // -5x = 9
        kXLine + "    ",
        " ",
        " 3 -  6y  =  -  9y ",     // 3y = -3, the lone minus kept
        kYLine + "    ",
    };
    const std::vector<std::string> key = {"Opgave nr. 1:   -1.80", "Opgave nr. 2:   -1.00"};
    // The type 17 block is found by its heading in both lists, because its position depends on how
    // many lines type 16 takes.
    int s = -1, k = -1;
    for (int i = 0; i < built.SheetLines.count(); ++i)
        if (built.SheetLines[i].bytes() == sheet[0]) s = i;
    for (int i = 0; i < built.AnswerKeyLines.count(); ++i)
        if (built.AnswerKeyLines[i].bytes() == sheet[0]) k = i;
    ASSERT_GE(s, 0);
    ASSERT_GE(k, 0);
    for (std::size_t i = 0; i < sheet.size(); ++i) EXPECT_EQ(built.SheetLines[s + static_cast<int>(i)].bytes(), sheet[i]);
    // Answer key lines start two lines below the heading.
    for (std::size_t i = 0; i < key.size(); ++i) EXPECT_EQ(built.AnswerKeyLines[k + 2 + static_cast<int>(i)].bytes(), key[i]);
    int s18 = -1;
    for (int i = 0; i < built.SheetLines.count(); ++i)
        if (built.SheetLines[i].bytes() == "Type 18:   Ligninger 2") s18 = i;
    ASSERT_GE(s18, 0);
    // x / 9 = 4 / 9 is solved by 4.
    EXPECT_EQ(built.SheetLines[s18 + 3].bytes(), "x / 9 = 4 / 9");
}

TEST(Type17, DrawsAllSixLinesFromColumnThree) {
    Engine e(AllTaskTypes(), 3);
    RecordingCanvas cv;
    DrawFresh(e, cv, 17);
    ASSERT_EQ(cv.texts.size(), 7u);  // type heading + six lines
    for (int k = 1; k <= 6; ++k) {
        const auto& t = cv.texts[static_cast<std::size_t>(k)];
        EXPECT_EQ(t.text, e.TemplateLines[k].bytes());
        EXPECT_EQ(t.x, 70);
        EXPECT_EQ(t.y, 35 * k + 60);
        EXPECT_EQ(t.font.color, kBlue);
        EXPECT_EQ(e.TypeArchives[17].Lines[k], e.TemplateLines[k]);
    }
    // Type 17 draws no fraction bars.
    EXPECT_TRUE(cv.lines.empty());
}

// ---- type 18 ---------------------------------------------------------------------

TEST(Type18, SolutionIsWholeAndFractionsAreInLowestTerms) {
    int variants[3] = {}, notPositive = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 18);
        const int w = e.Num(3, 1).IntValue;
        // IntValue of slot (3, 1) is the type 18 layout: 0 for two fractions, 1 for x in the first
        // denominator, 2 for one fraction plus a constant.
        ASSERT_TRUE(w >= 0 && w <= 2);
        ++variants[w];
        const double x = e.Ans(1).CorrectValue;
        const std::int64_t xi = Round(x);
        ASSERT_EQ(x, static_cast<double>(xi)) << "not whole, seed " << seed;
        std::int64_t shown = 0;
        ASSERT_TRUE(ParseHundredths(e.Ans(1).Parts[1].CorrectText.bytes(), shown));
        // The answer text must be the whole number with ".00", e.g. "4.00" for 4.
        ASSERT_EQ(shown, 100 * xi);
        const std::string line = e.TemplateLines[3].bytes();
        ASSERT_TRUE(SolvesFractions(line, xi)) << "seed " << seed;
        FractionEquation f;
        ParseFractionEquation(line, f);
        ASSERT_EQ(f.twoFractions, w != 2) << line;
        // Only layout 1 puts x in the first denominator.
        ASSERT_EQ(f.d1.x, w == 1) << line;
        notPositive += xi <= 0;
        ASSERT_EQ(e.TemplateLines[1].bytes(), " L\xF8s ligningen:");
        ASSERT_EQ(e.TemplateLines[2].bytes(), " ");
        ASSERT_EQ(e.TemplateLines[4].bytes(), " ");
        ASSERT_EQ(e.TemplateLines[5].bytes(), kXLine);
    }
    // Each layout must turn up in more than a sixth of the seeds, so none of the three is rare.
    for (int w = 0; w < 3; ++w) EXPECT_GT(variants[w], kSeeds / 6) << "variant " << w;
    EXPECT_GT(notPositive, 0);
}

TEST(Type18, OneLineFormsOfTheThreeLayouts) {
    struct Case { int w; std::vector<int> values; int sign; const char* line; };
    const Case cases[] = {
        {0, {3, 4, 9, 2}, 1, "3x / 4 = 9 / 2"},
        {0, {1, 4, 3, 2}, 1, "x / 4 = 3 / 2"},
        {0, {7, 10, 1, 5}, 1, "7x / 10 = 1 / 5"},
        {1, {4, 1, 2, 3}, 1, "4 / x = 2 / 3"},
        {1, {3, 2, 5, 7}, 1, "3 / 2x = 5 / 7"},
        {2, {6, 4, 3}, -1, "x / 6 - 4 = 3"},
        {2, {3, 5, 5}, 1, "x / 3 + 5 = 5"},
        {2, {10, 10, 10}, 1, "x / 10 + 10 = 10"},
    };
    for (const Case& c : cases) {
        // The seed only provides an engine; the slots are overwritten next.
        Engine e(AllTaskTypes(), 2);
        RenderFresh(e, 18);
        SetType18(e, c.w, c.values, c.sign);
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.line);
        EXPECT_EQ(e.TypeArchives[18].Lines[3], e.TemplateLines[3]);
        EXPECT_EQ(e.TemplateLines[5].bytes(), kXLine);
    }
}

TEST(Type18, StackedFractionsOnScreen) {
    struct Piece { const char* text; int x, y; };
    struct Case {
        int w;
        std::vector<int> values;
        int sign;
        std::vector<Piece> pieces;  // in drawing order, after lines 1 and 5
        int bars;
    };
    // Column 13 is x = 150, the second fraction's column 26 x = 262; line 3 is y = 165.
    const Case cases[] = {
        {0, {3, 4, 9, 2}, 1, {{"3x", 150, 155}, {"4", 157, 174}, {" = ", 206, 165}, {"9", 262, 155}, {"2", 262, 174}}, 2},
        {0, {1, 10, 3, 10}, 1, {{"x", 157, 155}, {"10", 150, 174}, {" = ", 206, 165}, {"3", 269, 155}, {"10", 262, 174}}, 2},
        {1, {3, 2, 5, 7}, 1, {{"3", 157, 155}, {"2x", 150, 174}, {" = ", 206, 165}, {"5", 262, 155}, {"7", 262, 174}}, 2},
        {1, {10, 1, 10, 3}, 1, {{"10", 150, 155}, {"x", 157, 174}, {" = ", 206, 165}, {"10", 262, 155}, {"3", 269, 174}}, 2},
        {2, {6, 4, 3}, -1, {{"x", 150, 155}, {"6", 150, 174}, {" - 4 = 3", 206, 165}}, 1},
        {2, {10, 2, 9}, 1, {{"x", 157, 155}, {"10", 150, 174}, {" + 2 = 9", 206, 165}}, 1},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 4);
        RenderFresh(e, 18);
        SetType18(e, c.w, c.values, c.sign);
        // The hand-set slots are saved into the archive, marked as not fresh, before the screen is
        // rendered from it.
        e.TypeArchives[18].Fresh = 0;
        e.SaveToArchive(18);
        RecordingCanvas cv;
        e.TargetCanvas = &cv;
        e.RenderForScreen();
        e.SetUpReturnScreen();
        e.RenderScreen();

        ASSERT_EQ(cv.texts.size(), 3 + c.pieces.size());
        EXPECT_EQ(cv.texts[1].text, " L\xF8s ligningen:");
        EXPECT_EQ(cv.texts[1].x, 54);
        EXPECT_EQ(cv.texts[1].y, 95);
        EXPECT_EQ(cv.texts[2].text, kXLine);
        EXPECT_EQ(cv.texts[2].x, 70);
        EXPECT_EQ(cv.texts[2].y, 235);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const auto& t = cv.texts[i + 3];
            EXPECT_EQ(t.text, c.pieces[i].text) << e.TemplateLines[3].bytes();
            EXPECT_EQ(t.x, c.pieces[i].x) << "«" << t.text << "» in " << e.TemplateLines[3].bytes();
            EXPECT_EQ(t.y, c.pieces[i].y) << "«" << t.text << "»";
            EXPECT_EQ(t.font.color, kBlue);
        }
        ASSERT_EQ(cv.lines.size(), static_cast<std::size_t>(c.bars));
        // Each bar runs from 8 pixels left of its fraction's column to 40 pixels right of it, 142
        // to 190 for column 150.
        const int barX[2][2] = {{142, 190}, {254, 302}};
        for (int b = 0; b < c.bars; ++b) {
            EXPECT_EQ(cv.lines[b].x1, barX[b][0]);
            EXPECT_EQ(cv.lines[b].x2, barX[b][1]);
            EXPECT_EQ(cv.lines[b].y1, 175);
            EXPECT_EQ(cv.lines[b].y2, 175);
            EXPECT_EQ(cv.lines[b].width, 2);
            EXPECT_EQ(cv.lines[b].pen, kBlue);
        }
        // The equation stays in the lines for print, but is not drawn as one text.
        EXPECT_EQ(cv.findText(e.TemplateLines[3].bytes()), nullptr);
        EXPECT_EQ(e.TypeArchives[18].Lines[3], e.TemplateLines[3]);
    }
}

// ---- both types ---------------------------------------------------------------------

TEST(Equations, ReturnSetUpAndRestoredScreenEqualTheFirst) {
    for (int type : {17, 18}) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            Engine e(AllTaskTypes(), seed);
            StartType(e, type);
            e.SetUpScreen();
            const StrList lines = e.TemplateLines;
            const AnswerSlotArray answers = e.AnswerSlots;
            const int lineCount = e.TypeLayouts[type].LineCount;
            // Lines, answers and line count are cleared so the return setup must rebuild them from
            // the task numbers alone.
            e.TemplateLines.clear();
            e.AnswerSlots = AnswerSlotArray{};
            e.TypeLayouts[type].LineCount = 0;
            e.SetUpReturnScreen();
            ASSERT_EQ(e.TemplateLines, lines) << "type " << type;
            ASSERT_EQ(e.AnswerSlots, answers) << "type " << type;
            ASSERT_EQ(e.TypeLayouts[type].LineCount, lineCount);
            // Type 17 has six lines: prompt, two equations, two answer lines and a blank; type 18
            // has five.
            ASSERT_EQ(lineCount, type == 17 ? 6 : 5);

            e.RenderForPrint();
            e.RenderScreen();
            const StrList shown = e.TemplateLines;
            const AnswerSlotArray correct = e.AnswerSlots;
            // Coming back after printing and screen rendering must give the screen exactly as it
            // was last shown.
            ComeBack(e, type);
            ASSERT_EQ(e.TemplateLines, shown) << "type " << type;
            ASSERT_EQ(e.AnswerSlots, correct) << "type " << type;
        }
    }
}

TEST(Equations, PlainAnswersOfThePupilAreRight) {
    for (int type : {17, 18}) {
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Engine e(AllTaskTypes(), seed);
            RenderFresh(e, type);
            for (int t = 1; t <= TasksPerScreen(type); ++t) {
                std::string typed = Trim(e.Ans(t).Parts[1].CorrectText.bytes());
                // Trailing zeros and then a bare dot are removed, as a pupil would type: "-1.80"
                // becomes "-1.8", and "4.00" becomes "4." and then "4".
                typed.erase(typed.find_last_not_of('0') + 1);
                if (typed.back() == '.') typed.pop_back();
                StoreAnswer(e, t, Str(typed));
                ASSERT_TRUE(CheckAnswer(e, t).valueCorrect) << "«" << typed << "» type " << type;
            }
        }
    }
}

TEST(Equations, TaskSheetAnswerKeyIsRight) {
    const std::string h17 = "Type 17:   Ligninger 1", h18 = "Type 18:   Ligninger 2";
    auto find = [](const StrList& l, const std::string& h) {
        for (int i = 0; i < l.count(); ++i)
            if (l[i].bytes() == h) return i;
        return -1;
    };
    auto answer = [](const StrList& key, int at, int task, std::int64_t& out) {
        const std::string prefix = "Opgave nr. " + std::to_string(task) + ":   ";
        const std::string line = key[at].bytes();
        // The key line must start "Opgave nr. N:   " with three blanks, and the rest must be a
        // two-decimal number.
        return line.compare(0, prefix.size(), prefix) == 0 && ParseHundredths(line.substr(prefix.size()), out);
    };
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Engine e(AllTaskTypes(), seed);
        TaskSheetRequest req;
        req.types = {16, 17, 18};
        const TaskSheet built = BuildTaskSheet(e, req);
        const int s17 = find(built.SheetLines, h17), k17 = find(built.AnswerKeyLines, h17);
        const int s18 = find(built.SheetLines, h18), k18 = find(built.AnswerKeyLines, h18);
        // Every heading must be found after the first line of its list.
        ASSERT_TRUE(s17 > 0 && k17 > 0 && s18 > 0 && k18 > 0);
        std::int64_t u = 0;
        ASSERT_TRUE(answer(built.AnswerKeyLines, k17 + 2, 1, u));
        EXPECT_TRUE(SolvesInHundredths(built.SheetLines[s17 + 2].bytes(), 'x', u)) << "seed " << seed;
        ASSERT_TRUE(answer(built.AnswerKeyLines, k17 + 3, 2, u));
        EXPECT_TRUE(SolvesInHundredths(built.SheetLines[s17 + 5].bytes(), 'y', u)) << "seed " << seed;
        ASSERT_EQ(Trim(built.SheetLines[s17 + 3].bytes()), "x =");
        ASSERT_EQ(Trim(built.SheetLines[s17 + 6].bytes()), "y =");

        ASSERT_TRUE(answer(built.AnswerKeyLines, k18 + 2, 1, u));
        ASSERT_EQ(u % 100, 0) << "not whole, seed " << seed;
        // A type 18 answer is whole, so u / 100 is the exact solution that is checked.
        EXPECT_TRUE(SolvesFractions(built.SheetLines[s18 + 3].bytes(), u / 100)) << "seed " << seed;
        ASSERT_EQ(Trim(built.SheetLines[s18 + 5].bytes()), "x =");
    }
}
