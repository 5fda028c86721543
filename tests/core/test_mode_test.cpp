// The test selection, the result list, and output of a test's screens that a
// range error stops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/exercise_flow.h"
#include "flow/test_mode.h"
#include "output/screen_output.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::RecordingCanvas;

namespace {

// Reads the engine's sequence from position 1 up to TypeCount, so a count of zero gives an empty
// vector that compares directly with an expected list.
std::vector<int> Sequence(const Engine& e) {
    std::vector<int> s;
    for (int p = 1; p <= e.TypeCount; ++p) s.push_back(e.TypeSequence[p]);
    return s;
}

// Turns each Str into its raw bytes, so the expected lines can be plain string literals compared
// element by element.
std::vector<std::string> Bytes(const std::vector<Str>& lines) {
    std::vector<std::string> out;
    for (const Str& s : lines) out.push_back(s.bytes());
    return out;
}

}  // namespace

// ---- the selection --------------------------------------------------------------

TEST(TestSelection, TicksBecomeTheTestInAscendingOrder) {
    // One row per selection: the types ticked in order, those unticked afterwards, whether Ok
    // should accept, and the sequence it should leave in the engine.
    struct Case {
        const char* what;
        std::vector<int> tick, untick;
        bool ok;
        std::vector<int> sequence;
    };
    const Case cases[] = {
        {"17, then 3, then 9", {17, 3, 9}, {}, true, {3, 9, 17}},
        {"the first and the last", {20, 1}, {}, true, {1, 20}},
        {"one ticked and unticked again", {5, 6}, {5}, true, {6}},
        {"nothing", {}, {}, false, {}},
        {"everything unticked again", {4, 12}, {12, 4}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(AllTaskTypes(), 1);
        // What an earlier test left must not come back.
        e.TypeCount = 7;
        // Positions 1 to 7 hold types 11 to 17, so any leftover would show up as those numbers
        // instead of the expected list.
        for (int p = 1; p <= 7; ++p) e.TypeSequence[p] = p + 10;
        TestSelection s;
        for (int k : c.tick) s.setTicked(k, true);
        for (int k : c.untick) s.setTicked(k, false);
        // Ok is called before Sequence reads the engine; even when Ok refuses, the case expects an
        // empty sequence, so the stale 11 to 17 must not survive a refusal.
        EXPECT_EQ(s.Ok(e), c.ok);
        EXPECT_EQ(Sequence(e), c.sequence);
    }
}

TEST(TestSelection, AllTypesThenCancelStartsNoTestButKeepsTheTicks) {
    Engine e(AllTaskTypes(), 1);
    TestSelection s;
    // Ticking type 7 first shows that TickAll still yields each type exactly once, 1 to
    // kTypeCount, in ascending order.
    s.setTicked(7, true);
    s.TickAll(e);
    std::vector<int> all;
    for (int k = 1; k <= kTypeCount; ++k) all.push_back(k);
    EXPECT_EQ(Sequence(e), all);

    // Cancel zeroes the engine's count, yet the selection still holds every tick, checked type by
    // type.
    s.Cancel(e);
    EXPECT_EQ(e.TypeCount, 0);
    for (int k = 1; k <= kTypeCount; ++k) EXPECT_TRUE(s.ticked(k)) << "type " << k;

    // The next opening finds them ticked; "OK" takes all twenty.
    EXPECT_TRUE(s.Ok(e));
    EXPECT_EQ(Sequence(e), all);
}

TEST(TestSelection, TypesOutsideOneToTwentyAreRangeErrors) {
    TestSelection s;
    // 0 and 21 sit just outside 1 to 20, so both bounds are covered; ticked(-1) checks the reading
    // side, cast to void since only the throw matters.
    EXPECT_THROW(s.setTicked(0, true), RangeError);
    EXPECT_THROW(s.setTicked(21, true), RangeError);
    EXPECT_THROW((void)s.ticked(-1), RangeError);
}

// ---- the result list ------------------------------------------------------------

TEST(ResultList, LinesOfTheTestedTypesAndTheTotals) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> marks;  // type, its marks in task order
        std::vector<std::string> typeLines, totals;
    };
    // Each mark string is read left to right as tasks 1, 2 and so on: "10-1" plus "1" makes five
    // tasks, three right, one wrong, one skipped.
    const Case cases[] = {
        {"types 1 and 8",
         {{1, "10-1"}, {8, "1"}},
         {"     1            1  0  -  1  ", "     8            1  "},
         {" 5 opgaver i testen.", " 3 blev besvaret korrekt", " 1 blev sprunget over", " 1 blev besvaret forkert"}},
        // One-task types list one mark, type 16 four; two-digit types keep the column.
        {"types 16, 18, 19, 20",
         {{16, "0-01"}, {18, "0"}, {19, "-"}, {20, "1"}},
         {"    16            0  -  0  1  ", "    18            0  ", "    19            -  ", "    20            1  "},
         {" 7 opgaver i testen.", " 2 blev besvaret korrekt", " 2 blev sprunget over", " 3 blev besvaret forkert"}},
        {"fraction types, untouched", {{9, "--"}, {11, "--"}},
         {"     9            -  -  ", "    11            -  -  "},
         {" 4 opgaver i testen.", " 0 blev besvaret korrekt", " 4 blev sprunget over", " 0 blev besvaret forkert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(AllTaskTypes(), 1);
        // The archive is reset and a test started and ended before any marks are written, and
        // TypeCount is zeroed so the sequence holds only the case's types.
        e.ResetArchive();
        e.Mode.StartTest();
        e.Mode.EndTest();
        e.TypeCount = 0;
        for (const auto& [type, marks] : c.marks) {
            e.TypeSequence[++e.TypeCount] = type;
            for (std::size_t t = 0; t < marks.size(); ++t) {
                const char m = marks[t];
                ASSERT_TRUE(m == '1' || m == '0' || m == '-') << m;
                // Tasks are numbered from 1 in TaskResults, hence t + 1.
                e.TaskResults[type][static_cast<int>(t) + 1] =
                    m == '1' ? TaskResult::Right : m == '0' ? TaskResult::Wrong : TaskResult::Skipped;
            }
        }
        // A position other than the start is set and checked afterwards, so building the list must
        // not move it.
        e.CurrentPos = 2;
        // Expected layout: a blank line, the header, a blank, one line per type, the "Test:" line
        // and a blank, then the four totals.
        std::vector<std::string> want{" ", " Type nr.         Point", " "};
        want.insert(want.end(), c.typeLines.begin(), c.typeLines.end());
        want.insert(want.end(), {"Test:  ", " "});
        want.insert(want.end(), c.totals.begin(), c.totals.end());
        EXPECT_EQ(Bytes(BuildResultList(e)), want);
        EXPECT_EQ(e.CurrentPos, 2);
    }
}

// ---- output stopped by a range error ----------------------------------------------

// Output reads the archived screens and the live one; a broken index on the
// way stops it and must leave the screen on display as it was, or the window
// would go on with another type's numbers and answers.
TEST(OutputAfterRangeError, TheScreenOnDisplayIsPutBack) {
    struct Case {
        const char* what;
        // reach brings the flow to the screen of interest and breaks one index; run is the output
        // call expected to throw.
        std::function<void(ExerciseFlow&, Engine&)> reach;
        std::function<void(Engine&)> run;
    };
    // Ticks go on a fresh TestSelection and are committed to the engine by Ok before the flow
    // starts the chosen test; Ok's result is not checked here.
    auto startTest = [](ExerciseFlow& f, Engine& e, std::vector<int> types) {
        f.BeginTestSelection();
        TestSelection s;
        for (int k : types) s.setTicked(k, true);
        s.Ok(e);
        f.StartChosenTest();
    };
    // As "Udskriv" asks for it: an ended test whole, a training screen alone.
    auto output = [](Engine& e) {
        BuildOutputList(e, e.Mode.TestMode() ? OutputScope::WholeTest : OutputScope::ScreenOnDisplay, e.AnswerSlots);
    };
    const Case cases[] = {
        {"ended test on its second type, that screen's answer line broken",
         [&](ExerciseFlow& f, Engine& e) {
             // Types 1, 9, 3; one step forward leaves type 9 on display when the test ends, and
             // slot 2 of that screen is then broken.
             startTest(f, e, {1, 9, 3});
             f.NextTestType();
             f.EndTest();
             e.AnswerSlots[2].Parts[1].Line = 7;
         },
         output},
        {"ended test on a text screen, an earlier fraction type on the way",
         [&](ExerciseFlow& f, Engine& e) {
             // Forward twice to 17 and back to 14, ending there; the broken line sits in type 17's
             // archive, so output passes type 9 before reaching it.
             startTest(f, e, {9, 14, 17});
             f.NextTestType();
             f.NextTestType();
             f.PreviousTestType();
             f.EndTest();
             e.TypeArchives[17].Answers[1].Parts[1].Line = 0;
         },
         output},
        {"training screen with its own answer line broken",
         [&](ExerciseFlow& f, Engine& e) {
             // Training on type 13 with "25" typed and saved, then slot 3 of the live screen
             // broken.
             f.ChooseTraining(13);
             f.AnswerTextChanged(1, "25");
             f.SaveScreen();
             e.AnswerSlots[3].Parts[1].Line = 9;
         },
         output},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingCanvas cv;
        Engine e(AllTaskTypes(), 3);
        // Output draws on a recording canvas, so no window is needed.
        e.TargetCanvas = &cv;
        ExerciseFlow flow(e);
        c.reach(flow, e);
        // Snapshot taken after reach and before run; each of these must read the same once the
        // throw has passed.
        const int pos = e.CurrentPos, type = e.CurrentType();
        const bool fraction = e.FractionMode();
        const TaskSetupArray setups = e.TaskSetups;
        const AnswerSlotArray answers = e.AnswerSlots;

        // EXPECT_THROW catches the RangeError, so the checks below see the engine exactly as the
        // throw left it.
        EXPECT_THROW(c.run(e), RangeError);
        EXPECT_EQ(e.CurrentPos, pos);
        EXPECT_EQ(e.CurrentType(), type);
        EXPECT_EQ(e.FractionMode(), fraction);
        EXPECT_TRUE(e.TaskSetups == setups);
        EXPECT_TRUE(e.AnswerSlots == answers);
    }
}
