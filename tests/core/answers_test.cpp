/*
 * Tests how answers are filtered, read, stored, checked, scored and marked, screen by screen. The
 * Screen helper builds an Engine from all task types with a fixed seed and attaches a
 * RecordingCanvas. It then starts the type, sets up and renders the screen, and clears what was
 * recorded, so each test sees only the drawing its own calls cause. Most tests call SaveScreen
 * first, because ScoreScreen, DrawMarks and DrawAnswerKey judge what was saved. The last test runs
 * every type from 1 to kTypeCount and checks that its answer cases match the catalogue's answer
 * kind.
 */
#include <gtest/gtest.h>

#include <array>

#include "flow/answers.h"
#include "fractions/fraction_tasks.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::RecordingCanvas;
using ruko::testing::StartType;

namespace {

// A drawn screen of `type` with the recording canvas attached.
struct Screen {
    // The canvas is attached before StartType and rendering, so the drawing is recorded. The seed
    // defaults to 17, which keeps the drawn tasks reproducible from run to run.
    explicit Screen(int type, std::uint64_t seed = 17) : e(AllTaskTypes(), seed) {
        e.TargetCanvas = &cv;
        StartType(e, type);
        e.SetUpScreen();
        e.RenderScreen();
        cv.clear();
    }
    // Task slots are counted from 1, as are parts, so this is the correct text of task t's first
    // part.
    Str correct(int t) { return e.AnswerSlots[t].Parts[1].CorrectText; }
    Engine e;
    RecordingCanvas cv;
};

}  // namespace

// A want of 0 means the key is refused. Type 1 box 1 turns ',' into '.', keeps key 8, and refuses
// letters, '+', blank and '\r'. Type 3 takes 'k' in box 3, blank in box 2 and '\xF8' in box 1.
// Type 20 box 1 takes a, + and y but not c, and its box 2 refuses a.
TEST(AnswerKeys, FilterByTypeAndBox) {
    struct Case { int type, box; char key, want; };
    const Case cases[] = {
        {1, 1, '7', '7'},   {1, 1, ',', '.'},   {1, 2, '.', '.'},   {1, 1, '-', '-'},
        {1, 1, 8, 8},       {1, 1, 'A', 0},     {1, 1, 'K', 0},     {1, 1, '+', 0},
        {1, 1, ' ', 0},     {1, 1, '\r', 0},    {3, 2, ' ', ' '},   {3, 3, 'k', 'k'},
        {3, 1, '\xF8', '\xF8'}, {3, 1, 'K', 0}, {1, 1, 'k', 0},     {20, 1, 'a', 'a'},
        {20, 1, '+', '+'},  {20, 1, 'y', 'y'},  {20, 1, 'c', 0},    {20, 2, 'a', 0},
        {19, 1, 'x', 0},
    };
    // The key is printed as an int so that control keys such as 8 stay readable in the failure
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(FilterAnswerKey(*AllTaskTypes()[c.type], c.box, c.key), c.want)
            << "type " << c.type << " box " << c.box << " key " << int(c.key);
}

// A one-digit øre count is padded, so "12 kr 5 \xF8re" gives 12.05. A zero øre count, whether "0"
// or "00", leaves just "12". The øre word may be left out ("12 kr 50" gives 12.50), and blanks
// anywhere are dropped.
TEST(AnswerText, NormaliseRemovesBlanksAndReadsKroner) {
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {"12 kr 50 \xF8re", "12.50"}, {"12 kr 5 \xF8re", "12.05"}, {"12 kr 0 \xF8re", "12"},
        {"7 kr", "7"},                {" 3 / 4", "3/4"},           {"4.25", "4.25"},
        {"12 kr 50", "12.50"},        {"       123.25", "123.25"}, {"", ""},
        {"12 kr 00 \xF8re", "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseAnswer(c.in).bytes(), c.want) << c.in;
}

// The whole text must be one number: leading blanks, a sign, a bare leading or trailing dot and an
// exponent are fine. A trailing blank, a second dot or an exponent with no digits ("1e") fails.
TEST(AnswerText, NumericMeansANumberInFull) {
    struct Case { const char* in; bool numeric; double value; };
    const Case cases[] = {
        {"12", true, 12},    {"  -3.5", true, -3.5}, {"+4", true, 4},     {"1e3", true, 1000},
        {"2.5E-1", true, .25}, {".5", true, .5},     {"5.", true, 5},     {"", false, 0},
        {"-", false, 0},     {"12 kr", false, 0},    {"1.2.3", false, 0}, {"12 ", false, 0},
        {"1e", false, 0},    {"2a+7b", false, 0},
    };
    for (const auto& c : cases) {
        // The value is preset to -99 so that a numeric result which never wrote v would show. It
        // is only checked when the text is numeric.
        double v = -99;
        EXPECT_EQ(IsNumeric(c.in, &v), c.numeric) << c.in;
        if (c.numeric) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.in;
        }
    }
}

// The same slot is reused so that each store must overwrite the last. "12 kr" is finished but not
// numeric, so the earlier 12.5 drops to 0. A blank-only entry counts as unfinished, yet its raw
// text is kept.
TEST(StoreAnswer, SetsTextFinishedAndValue) {
    Engine e(AllTaskTypes(), 1);
    StoreAnswer(e, 2, "12.5");
    EXPECT_EQ(e.AnswerSlots[2].Finished, 1);
    EXPECT_DOUBLE_EQ(e.AnswerSlots[2].EnteredValue, 12.5);
    StoreAnswer(e, 2, "12 kr");
    EXPECT_EQ(e.AnswerSlots[2].EnteredValue, 0);
    EXPECT_EQ(e.AnswerSlots[2].Finished, 1);
    StoreAnswer(e, 2, " ");
    EXPECT_EQ(e.AnswerSlots[2].Finished, 0);
    EXPECT_EQ(e.AnswerSlots[2].Parts[1].EnteredText, " ");
}

// Each case writes its own correct text and value into slot 1 of a type 3 screen, so the drawn
// task does not matter. An answer is right if its value matches or its normalised text matches.
// For text answers, value and form are expected to agree.
TEST(CheckAnswer, TextAndValueComparison) {
    Screen s(3);
    struct Case { const char* correct; double value; const char* entered; bool right; };
    const Case cases[] = {
        {"        12.50", 12.5, "12.5", true},           // values agree
        {"        12.50", 12.5, "12 kr 50 \xF8re", true}, // texts agree after normalising
        {"        12.50", 12.5, "12 kr 50", true},
        {"        12.05", 12.05, "12 kr 5 \xF8re", true},
        {"        12.50", 12.5, "12 kr 5 \xF8re", false}, // differs, and not numeric
        {"        12.50", 12.5, "12.49", false},
        {"        12.00", 12, "12", true},
        {"        12.00", 12, "12 kr", true},           // whole kroner written with "kr"
        {"       124.00", 124, "124 kr 0 \xF8re", true},
        {"        12.25", 12.25, "12 kr 52 \xF8re", false},
    };
    for (const auto& c : cases) {
        TAnswerSlot& a = s.e.AnswerSlots[1];
        a.Parts[1].CorrectText = c.correct;
        a.CorrectValue = c.value;
        StoreAnswer(s.e, 1, c.entered);
        const CheckResult r = CheckAnswer(s.e, 1);
        EXPECT_EQ(r.valueCorrect, c.right) << c.entered;
        EXPECT_EQ(r.formCorrect, c.right) << c.entered;
        EXPECT_FALSE(r.partMissing);
    }
}

// Type 3: what a pupil writes with "kr" is judged by the amount it spells.
TEST(CheckAnswer, Type3AmountsAreReadAsTheyAreMeant) {
    // A "kr" answer is right only when the amount it spells equals the correct one. So "123 kr 500
    // \xF8re", a moved decimal point such as "1.24 kr" for 124, a sign, or words out of order all
    // fail. An overlong number must not match by chance.
    Screen s(3);
    struct Case { const char* entered; double correct; bool right; };
    const Case cases[] = {
        // meant correctly
        {"124 kr", 124.00, true},           {"124kr", 124.00, true},
        {"124 kr 0 \xF8re", 124.00, true},   {"124 kr 00 \xF8re", 124.00, true},
        {"123.50 kr", 123.50, true},        {"123,50 kr", 123.50, true},
        {"123.5 kr", 123.50, true},         {"123 kr 50 \xF8re", 123.50, true},
        {"123 kr 50", 123.50, true},        {"123 kr. 50 \xF8re", 123.50, true},
        {"12 kr 5 \xF8re", 12.05, true},     {"123 kr 25 \xF8re", 123.25, true},
        {"124", 124.00, true},              {"123.5", 123.50, true},
        // wrong, though an earlier rule let them through
        {"123 kr 500 \xF8re", 123.50, false}, {"123 kr 150 \xF8re", 124.50, false},
        {"1.24 kr", 124.00, false},          {"12.4 kr", 124.00, false},
        {"0.124 kr", 124.00, false},         {"124.000 kr", 124.00, false},
        {"12.3 kr 50 \xF8re", 123.50, false}, {"123.00 kr 50 \xF8re", 123.50, false},
        {"1.2.3 kr 5.0", 123.50, false},      {"12 kr 5 \xF8re", 12.50, false},
        {"12 kr 50 \xF8re", 12.05, false},    {"-124 kr", 124.00, false},
        {"124 kr \xF8re", 124.00, false},     {"kr 124", 124.00, false},
        {"124 kr 50 kr", 124.50, false},     {"124 kr 5 \xF8re 5", 124.05, false},
        {"99999999999999999999 kr", 124.00, false},
    };
    for (const auto& c : cases) {
        TAnswerSlot& a = s.e.AnswerSlots[1];
        // Fmt with width 13 and 2 decimals gives the padded form seen above: 124 becomes "
        // 124.00".
        a.Parts[1].CorrectText = Fmt(c.correct, 13, 2);
        a.CorrectValue = c.correct;
        StoreAnswer(s.e, 1, c.entered);
        EXPECT_EQ(CheckAnswer(s.e, 1).valueCorrect, c.right) << c.entered << " against " << c.correct;
    }
}

// The lambda writes the correct and entered kinds and the three parts (array index p-1 to part p),
// then checks slot 1. A fraction uses parts 1 and 2. A mixed number {1,3,4} is 1 3/4.
TEST(CheckAnswer, FractionForms) {
    Engine e(AllTaskTypes(), 1);
    e.TypeSequence[e.CurrentPos] = 9;  // a fraction screen on display
    TAnswerSlot& a = e.AnswerSlots[1];
    auto set = [&](AnswerForm kind, std::array<int, 3> correct, AnswerForm entKind, std::array<int, 3> entered) {
        a.Kind = kind;
        a.EnteredKind = entKind;
        for (int p = 1; p <= 3; ++p) {
            a.Parts[p].CorrectNumber = correct[static_cast<std::size_t>(p - 1)];
            a.Parts[p].EnteredNumber = entered[static_cast<std::size_t>(p - 1)];
        }
        return CheckAnswer(e, 1);
    };
    CheckResult r = set(AnswerForm::Fraction, {1, 2, 0}, AnswerForm::Fraction, {1, 2, 0});  // 1/2 as 1/2
    EXPECT_TRUE(r.valueCorrect && r.formCorrect);
    // 2/4 and 1/2 have the same value, but only the reduced form the task asked for counts as the
    // right form.
    r = set(AnswerForm::Fraction, {1, 2, 0}, AnswerForm::Fraction, {2, 4, 0});  // 2/4 for 1/2: value only
    EXPECT_TRUE(r.valueCorrect);
    EXPECT_FALSE(r.formCorrect);
    r = set(AnswerForm::Fraction, {3, 4, 0}, AnswerForm::Mixed, {0, 3, 4});  // 0 3/4 for 3/4: value only
    EXPECT_TRUE(r.valueCorrect);
    EXPECT_FALSE(r.formCorrect);
    r = set(AnswerForm::Mixed, {1, 3, 4}, AnswerForm::Mixed, {1, 3, 4});
    EXPECT_TRUE(r.valueCorrect && r.formCorrect);
    // A zero denominator is reported as a missing part instead of being divided by.
    r = set(AnswerForm::Fraction, {3, 4, 0}, AnswerForm::Fraction, {3, 0, 0});  // denominator 0: part missing, no division
    EXPECT_TRUE(r.partMissing);
    EXPECT_FALSE(r.valueCorrect);
    // An entered kind of None is still judged, and even matching numbers then count as wrong.
    r = set(AnswerForm::Whole, {5, 0, 0}, AnswerForm::None, {5, 0, 0});  // no kind chosen: wrong, but judged
    EXPECT_FALSE(r.valueCorrect);
}

// ScoreScreen results are indexed [type][task]. The correct text scores right and "1" scores
// wrong. Both the empty box and the blank-only box count as skipped.
TEST(ScoreScreen, SkippedRightAndWrong) {
    Screen s(1);
    const std::array<Str, 4> boxes = {s.correct(1), "1", "", " "};
    SaveScreen(s.e, boxes);
    ScoreScreen(s.e);
    EXPECT_EQ(s.e.TaskResults[1][1], TaskResult::Right);
    EXPECT_EQ(s.e.TaskResults[1][2], TaskResult::Wrong);
    EXPECT_EQ(s.e.TaskResults[1][3], TaskResult::Skipped);
    EXPECT_EQ(s.e.TaskResults[1][4], TaskResult::Skipped);
    // Saving also archives the answers.
    EXPECT_EQ(s.e.TypeArchives[1].Answers[2].Parts[1].EnteredText, "1");
}

TEST(Marks, KontrolDrawsOkAndFejlBesideTheAnswersAndSecondPressBlanks) {
    Screen s(1);
    // The mark column here is 246+100+5 = 351.
    const int markX = 246 + 100 + 5;
    // Task 4 is saved as the normalised form of its correct text and must still be marked OK.
    SaveScreen(s.e, {s.correct(1), "1", "", NormaliseAnswer(s.correct(4))});
    // Whatever the brush was left at (the window's face colour when it is
    // first shown), the marks stand on the white frame.
    s.cv.setBrushColor(kButtonFace);
    DrawMarks(s.e, markX);
    // Marks go to tasks 1, 2 and 4. Task t stands on line t+1, so task 1's mark is at y = 35*2+60
    // = 130.
    ASSERT_EQ(s.cv.texts.size(), 3u);  // the empty task gets no mark
    for (const auto& t : s.cv.texts) EXPECT_EQ(t.brush, kWhite) << t.text;
    const struct { int line; const char* text; Color colour; } want[] = {
        {2, "OK", kBlue}, {3, "Fejl", kRed}, {5, "OK", kBlue}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.cv.texts[i].x, markX);
        EXPECT_EQ(s.cv.texts[i].y, 35 * want[i].line + 60);
        EXPECT_EQ(s.cv.texts[i].text, want[i].text);
        EXPECT_EQ(s.cv.texts[i].font.color, want[i].colour);
        EXPECT_EQ(s.cv.texts[i].font.pointSize, 16);
        EXPECT_FALSE(s.cv.texts[i].font.bold);
    }
    // Once marks are drawn, a second DrawMarks writes four blanks over every task's place,
    // including the unmarked empty one.
    s.e.Mode.MarksDrawn();
    s.cv.clear();
    DrawMarks(s.e, markX);
    ASSERT_EQ(s.cv.texts.size(), 4u);
    for (const auto& t : s.cv.texts) EXPECT_EQ(t.text, "    ");
}

TEST(Marks, FacitShowsNormalisedCorrectTextsOfAnsweredTasks) {
    Screen s(3);
    SaveScreen(s.e, {"1", "", "2"});
    // The key column is 246+145+91 = 482. Its frame starts at y 90, with the heading one pixel
    // lower.
    const int keyX = 246 + 145 + 91;
    DrawAnswerKey(s.e, keyX);
    EXPECT_TRUE(s.e.Mode.MarksShown());
    ASSERT_FALSE(s.cv.rects.empty());
    EXPECT_EQ(s.cv.rects[0].x1, keyX);
    EXPECT_EQ(s.cv.rects[0].y1, 90);
    const auto* heading = s.cv.findText("Facit:");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->y, 91);
    const auto* first = s.cv.findText(NormaliseAnswer(s.correct(1)).bytes());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 35 * 2 + 60);
    // Task 2 was left empty, so its correct answer must not appear in the key.
    EXPECT_EQ(s.cv.findText(NormaliseAnswer(s.correct(2)).bytes()), nullptr) << "unanswered";
    EXPECT_NE(s.cv.findText(NormaliseAnswer(s.correct(3)).bytes()), nullptr);
}

// ClearMarks returns false and draws nothing while no marks are shown. Once shown, it erases one
// rectangle from x 347 to 690 and clears the flag.
TEST(Marks, ClearMarksErasesOnlyWhenShown) {
    Screen s(1);
    EXPECT_FALSE(ClearMarks(s.e, 347));
    EXPECT_TRUE(s.cv.rects.empty());
    s.e.Mode.MarksDrawn();
    EXPECT_TRUE(ClearMarks(s.e, 347));
    EXPECT_FALSE(s.e.Mode.MarksShown());
    ASSERT_EQ(s.cv.rects.size(), 1u);
    EXPECT_EQ(s.cv.rects[0].x1, 347);
    EXPECT_EQ(s.cv.rects[0].x2, 690);
}

// Every type's answer cases must be those of its answer kind in the catalogue:
// a fraction type left with the text cases would judge, score and print its
// answers by Parts[1] alone. On a fresh screen of each type, the correct
// answers entered as that kind is entered score right, nothing entered scores
// skipped, and the printed key says what the key on screen says.
TEST(AnswerCases, FollowTheCataloguesAnswerKindForAllTwentyTypes) {
    // Counts the fraction tasks whose last part was tested, so the loop cannot pass without
    // testing any.
    int multiPart = 0;
    for (int type = 1; type <= kTypeCount; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        // The seed is 100+type, so each type draws its own reproducible tasks.
        Screen s(type, 100 + static_cast<std::uint64_t>(type));
        const TaskType& c = *AllTaskTypes()[type];
        const bool fraction = TaskCatalogue(type).answerKind == AnswerKind::Fraction;
        // The boxes array has four entries, so every type is assumed to have at most four tasks
        // per screen.
        const int tasks = TasksPerScreen(type);

        SaveScreen(s.e, {"", "", "", ""});
        ScoreScreen(s.e);
        for (int t = 1; t <= tasks; ++t) EXPECT_EQ(s.e.TaskResults[type][t], TaskResult::Skipped) << "task " << t;

        std::array<Str, 4> boxes;
        for (int t = 1; t <= tasks; ++t) {
            TAnswerSlot& a = s.e.AnswerSlots[t];
            // Fraction answers are written into the slot's parts directly, in the correct kind and
            // marked finished. Text types instead pass their correct text through SaveScreen. The
            // test expects the directly set parts to survive the save of empty boxes.
            if (fraction) {
                a.EnteredKind = a.Kind;
                a.Finished = 1;
                for (int p = 1; p <= PartCount(a.Kind); ++p) {
                    a.Parts[p].EnteredNumber = a.Parts[p].CorrectNumber;
                    a.Parts[p].EnteredText = a.Parts[p].CorrectText;
                }
            } else {
                boxes[static_cast<std::size_t>(t - 1)] = a.Parts[1].CorrectText;
            }
        }
        SaveScreen(s.e, boxes);
        ScoreScreen(s.e);
        for (int t = 1; t <= tasks; ++t) {
            EXPECT_EQ(s.e.TaskResults[type][t], TaskResult::Right) << "task " << t;
            const CheckResult r = CheckAnswer(s.e, t);
            EXPECT_TRUE(r.valueCorrect && r.formCorrect && !r.partMissing) << "task " << t;
            // The screen's key shows the normalised form of the printed one.
            const Str printed = c.printedAnswer(s.e, t);
            // On a text screen the key shown is the normalised printed answer. On a fraction
            // screen it is the printed answer itself, which must also equal CorrectAnswerText at
            // width 255.
            EXPECT_EQ(c.keyText(s.e, t), fraction ? printed : NormaliseAnswer(printed)) << "task " << t;
            if (fraction) {
                EXPECT_EQ(printed, CorrectAnswerText(s.e, t, 255)) << "task " << t;
            }
        }
        // A fraction answer is judged and skipped by all its parts: a wrong or
        // missing last part is what Parts[1] alone would not see.
        for (int t = 1; fraction && t <= tasks; ++t) {
            TAnswerSlot& a = s.e.AnswerSlots[t];
            const int last = PartCount(a.Kind);
            // A one-part kind's last part is Parts[1], which the earlier checks already covered.
            if (last < 2) continue;
            // Number and text are changed together so the part stays consistent, and the task must
            // then score wrong.
            a.Parts[last].EnteredNumber += 1;
            a.Parts[last].EnteredText = IntStr(a.Parts[last].EnteredNumber);
            ScoreScreen(s.e);
            EXPECT_EQ(s.e.TaskResults[type][t], TaskResult::Wrong) << "task " << t << " with a wrong last part";
            // The number is left off by one, but an empty last text makes the task count as
            // skipped rather than wrong.
            a.Parts[last].EnteredText = Str();
            ScoreScreen(s.e);
            EXPECT_EQ(s.e.TaskResults[type][t], TaskResult::Skipped) << "task " << t << " without its last part";
            ++multiPart;
        }
        // A fraction screen's key stands in the fraction mark column whatever
        // the (hidden) text boxes say; a text screen's key follows its boxes.
        EXPECT_EQ(c.keyColumn(123), fraction ? kFractionMarks.keyX : 123);
    }
    // Fails if no screen had a fraction or mixed-number task with two or more parts.
    EXPECT_GT(multiPart, 0) << "no fraction or mixed number among the screens";
}
