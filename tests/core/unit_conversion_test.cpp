/*
 * Tests the unit-conversion task types 4 and 5, and the answer key of the printed task sheet for
 * types 4 to 8. The random tests build fresh screens over many seeds and check each measure as an
 * integer count of its last shown decimal: it never ends in 0, it stays in range, and its answer
 * is exactly the double nearest the decimal. The fixed-value tests write numbers into the slots by
 * hand and call SetUpReturnScreen and then RenderText, so the lines are rebuilt from those numbers
 * and can be compared byte for byte. The sheet test parses the printed lines back into integer
 * units, works each answer out again with integer arithmetic, and compares it with the key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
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
// Seeds per random test; the spread checks below are fractions of it, so lowering it also lowers
// what they demand.
constexpr int kSeeds = 2000;

// A shown number counted in units of its last shown decimal.
std::int64_t Units(double value, int decimals) { return Round(value * Pow10(decimals)); }

// The answer must be the double nearest units / 10^decimals, not merely close.
void ExpectExactAnswer(const TAnswerSlot& a, std::int64_t units, int decimals) {
    // Exact double equality: a measure of 3.45 (units 345, decimals 2) must store 345 / 100
    // itself, so an answer reached by other arithmetic that lands one step off fails here.
    EXPECT_EQ(a.CorrectValue, static_cast<double>(units) / Pow10(decimals));
    EXPECT_EQ(a.Decimals, decimals);
    // The answer text must be exactly what Fmt prints for the stored value at the slot's width, so
    // the shown text and the value checked against input cannot disagree.
    EXPECT_EQ(a.Parts[1].CorrectText, Fmt(a.CorrectValue, a.Width, decimals));
}

// Turns '=' and ',' into spaces and splits on whitespace, so "Omskriv   345   cm til m:" gives the
// five words Omskriv, 345, cm, til, m:. A trailing '=' vanishes but a colon stays on its word.
std::vector<std::string> Tokens(std::string s) {
    for (char& c : s)
        if (c == '=' || c == ',') c = ' ';
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
}  // namespace

// ---- type 4 ---------------------------------------------------------------------

TEST(Type4, MeasuresNeverEndIn0AndAnswersAreExact) {
    // lo and hi bound the measure in units of its last decimal. The answer is measure units ×
    // scale, read at answerDecimals: for "km til m:", 3.4 is 34 units at one decimal, and 34 × 100
    // = 3400 at no decimals gives 3400.
    struct Form { const char* units; std::int64_t lo, hi; int decimals, answerDecimals; std::int64_t scale; };
    // Measure in units of its last decimal; answer = measure × scale in units of the answer's.
    const Form forms[4] = {{"cm til m:", 11, 499, 0, 2, 1},
                           {"m til cm:", 101, 999, 2, 0, 1},
                           {"m til km:", 101, 99999, 0, 3, 1},
                           {"km til m:", 11, 99, 1, 0, 100}};
    // seen counts each form over all tasks of all seeds; allThreeAlike becomes true once any seed
    // gives its three tasks the same form.
    int seen[4] = {};
    bool allThreeAlike = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 4);
        ASSERT_EQ(e.TypeLayouts[4].LineCount, 4);
        ASSERT_EQ(e.TemplateLines.count(), 6);
        ASSERT_EQ(e.TemplateLines[1], " ");
        for (int t = 1; t <= 3; ++t) {
            const TNumberSlot& s = e.Num(t, 1);
            // The first number's IntValue selects the form and indexes forms, so it must lie in
            // 0..3.
            ASSERT_GE(s.IntValue, 0);
            ASSERT_LE(s.IntValue, 3);
            const Form& f = forms[s.IntValue];
            ++seen[s.IntValue];
            ASSERT_EQ(s.Decimals, f.decimals);
            const std::int64_t u = Units(s.Value, f.decimals);
            // The last shown digit is never 0: 3.40 m would be 340 units and fail.
            ASSERT_NE(u % 10, 0) << s.Value;
            ASSERT_GE(u, f.lo);
            ASSERT_LE(u, f.hi);
            ASSERT_EQ(s.Value, static_cast<double>(u) / Pow10(f.decimals));
            ExpectExactAnswer(e.Ans(t), u * f.scale, f.answerDecimals);
            ASSERT_EQ(e.Ans(t).Width, 7);
            ASSERT_EQ(e.Ans(t).Parts[1].Column, 45);
            ASSERT_EQ(e.Ans(t).Parts[1].Line, t + 1);
            // Word 1 is the measure as Fmt prints it at width 1, and words 2 to 4 are the unit
            // phrase of the form.
            const std::vector<std::string> words = Tokens(e.TemplateLines[t + 1].bytes());
            ASSERT_EQ(words.size(), 5u) << e.TemplateLines[t + 1].bytes();
            EXPECT_EQ(words[1], Fmt(s.Value, 1, f.decimals).bytes());
            EXPECT_EQ(words[2] + " " + words[3] + " " + words[4], f.units);
        }
        const int c = e.Num(1, 1).IntValue;
        // Once true, the flag stays true; if the forms were drawn with distinct values forced per
        // task, it could never be set.
        allThreeAlike |= e.Num(2, 1).IntValue == c && e.Num(3, 1).IntValue == c;
    }
    // Each form must come up more than kSeeds / 2 = 1000 times out of 3 × 2000 = 6000 task draws.
    for (int c = 0; c < 4; ++c) EXPECT_GT(seen[c], kSeeds / 2) << "form " << c;
    EXPECT_TRUE(allThreeAlike) << "each task draws its own unit pair";
}

// The numbers are overwritten after RenderForPrint, so SetUpReturnScreen and RenderText must lay
// out the hand-set values and draw no new ones; the strings fix the exact spacing around each
// value.
TEST(Type4, NumbersGoIntoColumn9OfTheirLine) {
    struct Case { int form; double value; const char* line; };
    const Case cases[] = {{0, 345, "Omskriv   345   cm til m:"},
                          {1, 3.45, "Omskriv  3.45   m til cm:"},
                          {2, 12345, "Omskriv  12345  m til km:"},
                          {3, 3.4, "Omskriv   3.4   km til m:"}};
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        StartType(e, 4);
        e.RenderForPrint();
        for (int t = 1; t <= 3; ++t) {
            e.Num(t, 1).IntValue = c.form;
            e.Num(t, 1).Value = c.value;
        }
        e.SetUpReturnScreen();
        e.RenderText();
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(e.TemplateLines[t + 1].bytes(), c.line) << c.line;
        EXPECT_EQ(e.TypeArchives[4].Lines[4].bytes(), c.line);
        EXPECT_TRUE(e.TypeArchives[4].Lines[5].empty());
    }
}

TEST(Type4, DrawsTheTaskLinesButNotTheBlankFirstLine) {
    Engine e(AllTaskTypes(), 5);
    RecordingCanvas cv;
    DrawFresh(e, cv, 4);
    std::vector<const ruko::testing::DrawnText*> lines;
    for (const auto& t : cv.texts)
        if (t.y >= e.RowY(1)) lines.push_back(&t);
    ASSERT_EQ(lines.size(), 3u);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(lines[t - 1]->x, 54);
        EXPECT_EQ(lines[t - 1]->y, e.RowY(t + 1));
        EXPECT_EQ(lines[t - 1]->text, e.TemplateLines[t + 1].bytes());
        EXPECT_EQ(lines[t - 1]->font.color, kBlue);
    }
}

// ---- type 5 ---------------------------------------------------------------------

TEST(Type5, EveryKindKeepsItsConditions) {
    // seenKind counts kind a once per seed, and seenInstruction counts b only for the first task
    // of kind 1. The three flags record that each singular word form was printed at least once.
    int seenKind[3] = {};
    int seenInstruction[2] = {};
    bool singularHour = false, singularMinute = false, singularSecond = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Engine e(AllTaskTypes(), seed);
        RenderFresh(e, 5);
        ASSERT_EQ(e.TypeLayouts[5].LineCount, 6);
        ASSERT_EQ(e.TemplateLines.count(), 7);
        // The kind and the instruction choice are stored in task 1's slots only, yet they govern
        // both tasks of the screen.
        const int a = e.Num(1, 1).IntValue;
        const int b = e.Num(1, 2).IntValue;
        ASSERT_TRUE(a >= 0 && a <= 2);
        ASSERT_TRUE(b == 0 || b == 1);
        ++seenKind[a];
        for (int t = 1; t <= 2; ++t) {
            const TNumberSlot& s = e.Num(t, 1);
            const TAnswerSlot& ans = e.Ans(t);
            ASSERT_EQ(ans.Parts[1].Column, 40);
            ASSERT_EQ(ans.Parts[1].Line, 3 * t);
            const std::string& instruction = e.TemplateLines[3 * t - 1].bytes();
            const std::string& measure = e.TemplateLines[3 * t].bytes();
            const std::int64_t u = Units(s.Value, s.Decimals);
            ASSERT_NE(u % 10, 0) << s.Value;
            if (a == 0) {
                ASSERT_EQ(instruction, "Omskriv til g:");
                ASSERT_GE(u, 101);
                ASSERT_LE(u, 999);
                // Kilograms to grams: 3.45 kg is 345 units at two decimals and must give 3450 g,
                // that is u × 10 at no decimals.
                ExpectExactAnswer(ans, u * 10, 0);
            } else if (a == 1 && t == 1) {
                ASSERT_EQ(instruction, b == 0 ? "Omskriv til liter:" : "Omskriv til dm\xB3:");
                ++seenInstruction[b];
                ASSERT_GE(u, 11);
                ASSERT_LE(u, 9999);
                // Task 1 of kind 1 has u whole cubic units, and the answer is u read at three
                // decimals: 2345 gives 2.345.
                ExpectExactAnswer(ans, u, 3);
            } else if (a == 1) {
                ASSERT_EQ(instruction, "Omskriv til cm\xB3:");
                ASSERT_GE(u, 101);
                ASSERT_LE(u, 20099);
                // Task 2 of kind 1 has its measure at up to three decimals, and the answer is the
                // same units at no decimals: 12.345 gives 12345.
                ExpectExactAnswer(ans, u, 0);
            } else {
                ASSERT_EQ(instruction, t == 1 ? "Omskriv til minutter:" : "Omskriv til sekunder:");
                ASSERT_GE(u, 61);
                ASSERT_LE(u, 591);
                // Time: u is the total in the smaller unit, so "2 timer 35 minutter" is u = 155
                // and the answer is 155.
                ExpectExactAnswer(ans, u, 0);
                // "h big-unit m small-unit": never 0 left over, units agree with counts.
                const std::vector<std::string> w = Tokens(measure);
                ASSERT_EQ(w.size(), 4u) << measure;
                const std::int64_t h = std::stoll(w[0]), m = std::stoll(w[2]);
                ASSERT_EQ(h * 60 + m, u) << measure;
                ASSERT_GE(h, 1);
                ASSERT_GE(m, 1) << measure;
                const char* big[2][2] = {{"timer", "time"}, {"minutter", "minut"}};
                const char* small[2][2] = {{"minutter", "minut"}, {"sekunder", "sekund"}};
                // Both word tables are indexed by [task - 1][count == 1], so a count of 1 picks
                // the singular at index 1: h = 1 on task 1 must print "time".
                ASSERT_EQ(w[1], big[t - 1][h == 1]) << measure;
                ASSERT_EQ(w[3], small[t - 1][m == 1]) << measure;
                singularHour |= t == 1 && h == 1;
                // A single minute can appear as the small unit of task 1 or as the big unit of
                // task 2.
                singularMinute |= m == 1 || (t == 2 && h == 1);
                singularSecond |= t == 2 && m == 1;
                ASSERT_EQ(measure.back(), '=');
            }
        }
    }
    // Each kind must come up more than kSeeds / 4 = 500 times out of 2000 screens.
    for (int a = 0; a < 3; ++a) EXPECT_GT(seenKind[a], kSeeds / 4);
    EXPECT_GT(seenInstruction[0], 0);
    EXPECT_GT(seenInstruction[1], 0);
    EXPECT_TRUE(singularHour && singularMinute && singularSecond);
}

TEST(Type5, MeasureLinesForFixedValues) {
    struct Case {
        int kind, instruction;
        double v1, v2;
        const char *line2, *line3, *line5, *line6;
    };
    const Case cases[] = {
        {0, 0, 3.45, 3.05, "Omskriv til g:", "           3.45 kg =", "Omskriv til g:", "       3 kg 50 g  ="},
        {0, 1, 9.99, 3.45, "Omskriv til g:", "           9.99 kg =", "Omskriv til g:", "       3 kg 450 g  ="},
        {0, 0, 1.01, 1.01, "Omskriv til g:", "           1.01 kg =", "Omskriv til g:", "       1 kg 10 g  ="},
        {1, 0, 2345, 12.345, "Omskriv til liter:", "           2345 cm\xB3 =", "Omskriv til cm\xB3:",
         "         12.345 dm\xB3 ="},
        {1, 1, 11, 0.101, "Omskriv til dm\xB3:", "             11 cm\xB3 =", "Omskriv til cm\xB3:",
         "          0.101 dm\xB3 ="},
        {2, 0, 155, 591, "Omskriv til minutter:", "2 timer 35 minutter   =", "Omskriv til sekunder:",
         "9 minutter 51 sekunder="},
        {2, 1, 61, 121, "Omskriv til minutter:", "1 time 1 minut     =", "Omskriv til sekunder:",
         "2 minutter 1 sekund   ="},
        {2, 0, 71, 61, "Omskriv til minutter:", "1 time 11 minutter    =", "Omskriv til sekunder:",
         "1 minut 1 sekund     ="},
    };
    for (const Case& c : cases) {
        Engine e(AllTaskTypes(), 1);
        StartType(e, 5);
        e.RenderForPrint();
        e.SetUpScreen();
        e.Num(1, 1).IntValue = c.kind;
        e.Num(1, 2).IntValue = c.instruction;
        e.Num(1, 1).Value = c.v1;
        e.Num(2, 1).Value = c.v2;
        e.SetUpReturnScreen();
        e.RenderText();
        EXPECT_EQ(e.TemplateLines[1], " ");
        EXPECT_EQ(e.TemplateLines[2].bytes(), c.line2);
        EXPECT_EQ(e.TemplateLines[3].bytes(), c.line3);
        EXPECT_EQ(e.TemplateLines[4], " ");
        EXPECT_EQ(e.TemplateLines[5].bytes(), c.line5);
        EXPECT_EQ(e.TemplateLines[6].bytes(), c.line6);
        EXPECT_EQ(e.TypeArchives[5].Lines[6].bytes(), c.line6);
    }
}

TEST(Type5, DrawsAllSixLinesBlankOnesToo) {
    Engine e(AllTaskTypes(), 8);
    RecordingCanvas cv;
    DrawFresh(e, cv, 5);
    std::vector<ruko::testing::DrawnText> lines;
    for (const auto& t : cv.texts)
        if (t.y >= e.RowY(1)) lines.push_back(t);
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(lines[i - 1].x, e.ColX(1));
        EXPECT_EQ(lines[i - 1].y, 35 * i + 60);
        EXPECT_EQ(lines[i - 1].text, e.TemplateLines[i].bytes());
        EXPECT_EQ(lines[i - 1].font.color, kBlue);
        EXPECT_TRUE(lines[i - 1].font.bold);
    }
    EXPECT_EQ(lines[0].text, " ");
}

// ---- both types -----------------------------------------------------------------

TEST(UnitConversion, ReturnSetUpAndArchivedScreenRebuildTheSameScreen) {
    // For each type and seed, the lines, answer slots and task setups after SetUpScreen are kept;
    // the lines and the layout's LineCount are then cleared, and SetUpReturnScreen must rebuild
    // all three from the numbers alone.
    for (int type : {4, 5}) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            Engine e(AllTaskTypes(), seed);
            StartType(e, type);
            e.SetUpScreen();
            const StrList lines = e.TemplateLines;
            const AnswerSlotArray answers = e.AnswerSlots;
            const TaskSetupArray numbers = e.TaskSetups;
            e.TemplateLines.clear();
            e.TypeLayouts[type].LineCount = 0;
            e.SetUpReturnScreen();
            ASSERT_EQ(e.TemplateLines, lines) << "type " << type << " seed " << seed;
            ASSERT_EQ(e.AnswerSlots, answers) << "type " << type << " seed " << seed;
            ASSERT_EQ(e.TaskSetups, numbers) << "type " << type << " seed " << seed;

            // Coming back in a test: slots restored, return set-up, no new numbers.
            e.RenderForPrint();
            e.RenderScreen();
            const StrList shown = e.TemplateLines;
            // The archived numbers have to be back in TaskSetups before SetUpReturnScreen, which
            // builds the screen from them.
            e.TypeArchives[type].Fresh = 0;
            e.TaskSetups = e.TypeArchives[type].Numbers;
            e.SetUpReturnScreen();
            e.RenderScreen();
            ASSERT_EQ(e.TemplateLines, shown) << "type " << type << " seed " << seed;
        }
    }
}

// ---- the task sheet of types 4 to 8 ------------------------------------------------
// Every answer on the key is worked out again from the numbers as the sheet shows them.

namespace {

// A shown decimal kept exactly, without doubles: "12.345" is units 12345 with decimals 3.
struct Dec {
    std::int64_t units;  // value × 10^decimals
    int decimals;
};

// Every character other than '.' must be a digit; leading zeros add nothing to units, so "0.101"
// is 101 at three decimals.
Dec ParseDec(const std::string& s) {
    Dec d{0, 0};
    bool after = false;
    for (char c : s) {
        if (c == '.') { after = true; continue; }
        EXPECT_TRUE(c >= '0' && c <= '9') << s;
        d.units = d.units * 10 + (c - '0');
        if (after) ++d.decimals;
    }
    return d;
}

// Integer power of ten; n of zero or less gives 1.
std::int64_t Pow10i(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// num / den × 10^shift as a count of units of the answer's last decimal; must be exact.
std::int64_t Exact(std::int64_t num, std::int64_t den, int shift) {
    // A positive shift scales the numerator and a negative one the denominator. 345 cm to m is
    // Exact(345, 100, 2) = 34500 / 100 = 345, printed as 3.45; 3.45 m to cm is Exact(34500, 1, -2)
    // = 345.
    if (shift >= 0) num *= Pow10i(shift);
    else den *= Pow10i(-shift);
    // A remainder fails the test, but the truncated quotient is still returned, so the later
    // comparison also reports.
    EXPECT_EQ(num % den, 0) << num << "/" << den << " is no short decimal";
    return num / den;
}

// Pads with zeros so that at least one digit stands before the point: Text(5, 3) pads "5" to
// "0005" and returns "0.005".
std::string Text(std::int64_t units, int decimals) {
    std::string s = std::to_string(units);
    if (decimals == 0) return s;
    if (static_cast<int>(s.size()) <= decimals)
        s = std::string(static_cast<std::size_t>(decimals) + 1 - s.size(), '0') + s;
    const std::size_t point = s.size() - static_cast<std::size_t>(decimals);
    return s.substr(0, point) + "." + s.substr(point);
}

// Strips spaces only; a line of spaces gives the empty string.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The lines of a type's block: after its heading, up to the next heading.
std::vector<std::string> Block(const StrList& list, int type, const std::string& skipPrefix = "") {
    // The heading must be "Type N:" followed by three spaces, so a different number cannot match.
    // Collecting stops at the next line that starts with "Type ", and a non-empty skipPrefix keeps
    // only the lines that begin with it.
    const std::string head = "Type " + std::to_string(type) + ":   ";
    std::vector<std::string> out;
    bool inside = false;
    for (const Str& l : list.items()) {
        const std::string& b = l.bytes();
        if (b.rfind("Type ", 0) == 0) {
            if (inside) break;
            inside = b.rfind(head, 0) == 0;
            continue;
        }
        if (inside && (skipPrefix.empty() || b.rfind(skipPrefix, 0) == 0)) out.push_back(b);
    }
    return out;
}

// The answers a type's sheet block asks for, as exact texts.
std::vector<std::string> ExpectedAnswers(int type, const std::vector<std::string>& b) {
    std::vector<std::string> out;
    // Lines are numbered from 1 and read with at(), so a block that is too short throws instead of
    // reading past its end.
    auto line = [&b](int i) { return b.at(static_cast<std::size_t>(i - 1)); };
    if (type == 4) {
        for (int i = 2; i <= 4; ++i) {
            const auto w = Tokens(line(i));
            EXPECT_EQ(w.size(), 5u) << line(i);
            if (w.size() != 5u) return out;
            const Dec x = ParseDec(w[1]);
            EXPECT_NE(x.units % 10, 0) << line(i);
            const std::string pair = w[2] + " " + w[4];
            // The pair skips the word "til": cm to m divides by 100 and is printed at two
            // decimals.
            if (pair == "cm m:") out.push_back(Text(Exact(x.units, 100, 2 - x.decimals), 2));
            else if (pair == "m cm:") out.push_back(Text(Exact(x.units * 100, 1, -x.decimals), 0));
            else if (pair == "m km:") out.push_back(Text(Exact(x.units, 1000, 3 - x.decimals), 3));
            else if (pair == "km m:") out.push_back(Text(Exact(x.units * 1000, 1, -x.decimals), 0));
            else ADD_FAILURE() << line(i);
        }
    } else if (type == 5) {
        for (int t = 1; t <= 2; ++t) {
            // The last word of the instruction line, such as "g:", must match the unit found on
            // the measure line.
            const std::string target = Tokens(line(3 * t - 1)).back();
            const auto w = Tokens(line(3 * t));
            if (w.size() == 2 && w[1] == "kg") {
                EXPECT_EQ(target, "g:");
                const Dec x = ParseDec(w[0]);
                out.push_back(Text(Exact(x.units * 1000, 1, -x.decimals), 0));
            } else if (w.size() == 4 && w[1] == "kg") {
                EXPECT_EQ(target, "g:");
                EXPECT_NE(w[2][0], '0') << "grams without leading zeros: " << line(3 * t);
                EXPECT_LT(std::stoll(w[2]), 1000);
                out.push_back(Text(std::stoll(w[0]) * 1000 + std::stoll(w[2]), 0));
            } else if (w.size() == 2 && w[1] == "cm\xB3") {
                EXPECT_TRUE(target == "liter:" || target == "dm\xB3:") << target;
                const Dec x = ParseDec(w[0]);
                out.push_back(Text(Exact(x.units, 1000, 3 - x.decimals), 3));
            } else if (w.size() == 2 && w[1] == "dm\xB3") {
                EXPECT_EQ(target, "cm\xB3:");
                const Dec x = ParseDec(w[0]);
                out.push_back(Text(Exact(x.units * 1000, 1, -x.decimals), 0));
            } else if (w.size() == 4 && (w[1] == "time" || w[1] == "timer")) {
                EXPECT_EQ(target, "minutter:");
                out.push_back(Text(std::stoll(w[0]) * 60 + std::stoll(w[2]), 0));
            } else if (w.size() == 4 && (w[1] == "minut" || w[1] == "minutter")) {
                EXPECT_EQ(target, "sekunder:");
                out.push_back(Text(std::stoll(w[0]) * 60 + std::stoll(w[2]), 0));
            } else {
                ADD_FAILURE() << line(3 * t);
            }
        }
    } else if (type == 6 || type == 7) {
        const auto w = Tokens(line(3));
        EXPECT_TRUE(w.size() == 1 || w.size() == 2) << line(3);
        const std::int64_t whole = w.size() == 2 ? std::stoll(w[0]) : 0;
        const std::string& frac = w.back();
        const auto slash = frac.find('/');
        const std::int64_t n = std::stoll(frac.substr(0, slash)), d = std::stoll(frac.substr(slash + 1));
        EXPECT_EQ(Gcd(n, d), 1) << line(3) << " is not in lowest terms";
        EXPECT_LT(n, d);
        const auto x = Tokens(line(5));
        if (type == 6) {
            EXPECT_EQ(line(1), "Omskriv til decimaltal:");
            // 3/4 gives Exact(3, 4, 2) = 300 / 4 = 75, printed as 0.75.
            out.push_back(Text(Exact(whole * d + n, d, 2), 2));
            EXPECT_EQ(x.size(), 2u);
            EXPECT_EQ(x.back(), "%");
            // The digits of the percent are read as hundredths: "45 %" gives 0.45.
            out.push_back(Text(ParseDec(x[0]).units, 2));
        } else {
            EXPECT_EQ(line(1), "Omskriv til % :");
            out.push_back(Text(Exact((whole * d + n) * 100, d, 0), 0));
            EXPECT_EQ(x.size(), 1u);
            const Dec v = ParseDec(x[0]);
            // A decimal becomes a whole percent: 0.45 is 45 units at two decimals, and Exact(4500,
            // 1, -2) = 45.
            out.push_back(Text(Exact(v.units * 100, 1, -v.decimals), 0));
        }
    } else if (type == 8) {
        std::int64_t sum = 0, k = 0;
        for (const std::string& w : Tokens(line(3))) {
            if (w == "og") continue;
            sum += std::stoll(w);
            ++k;
        }
        EXPECT_GE(k, 2);
        out.push_back(Text(Exact(sum, k, 1), 1));
    }
    return out;
}

}  // namespace

// Builds one sheet per seed for types 4 to 8 and keeps only the key lines that begin with "Opgave
// nr. ". Key line t must start with "Opgave nr. t:   ", and its trimmed rest must equal the answer
// worked out again from the sheet block, in the same order.
TEST(TaskSheet, EveryAnswerOnTheKeyOfTypes4To8IsRight) {
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        Engine e(AllTaskTypes(), seed);
        TaskSheetRequest req;
        req.types = {4, 5, 6, 7, 8};
        req.name = "t";
        const TaskSheet built = BuildTaskSheet(e, req);
        for (int type : req.types) {
            const std::vector<std::string> key = Block(built.AnswerKeyLines, type, "Opgave nr. ");
            const std::vector<std::string> want = ExpectedAnswers(type, Block(built.SheetLines, type));
            ASSERT_EQ(key.size(), want.size()) << "type " << type << " seed " << seed;
            for (std::size_t t = 0; t < key.size(); ++t) {
                const std::string prefix = "Opgave nr. " + std::to_string(t + 1) + ":   ";
                ASSERT_EQ(key[t].rfind(prefix, 0), 0u) << key[t];
                ASSERT_EQ(Trim(key[t].substr(prefix.size())), want[t])
                    << "type " << type << " seed " << seed << " task " << t + 1;
            }
        }
    }
}
