// The exercise flow as the window drives it: what the window shows in each
// state, moving through a test and back, ending it, and clicks on the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "flow/answers.h"
#include "flow/exercise_flow.h"
#include "flow/test_mode.h"
#include "fractions/fraction_tasks.h"
#include "output/printout.h"
#include "support/editor_keyboard.h"
#include "support/recording_canvas.h"
#include "support/str_printer.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::RecordingCanvas;

namespace {
StrList ListOf(const std::vector<Str>& lines) {
    StrList l;
    for (const Str& line : lines) l.add(line);
    return l;
}

constexpr char kEnter = 13;

// The exercise window around a flow: it follows the focus the flow and the
// fraction editor ask for, and types as the pupil does.
struct Window : ruko::testing::EditorKeyboard {
    explicit Window(std::uint64_t seed = 7) : e(AllTaskTypes(), seed), flow(e) { e.TargetCanvas = &cv; }

    // "Test", the types ticked, "OK".
    void startTest(const std::vector<int>& types) {
        flow.BeginTestSelection();
        for (int k : types) selection.setTicked(k, true);
        ASSERT_TRUE(selection.Ok(e));
        flow.StartChosenTest();
        follow();
    }
    void next() {
        flow.NextTestType();
        follow();
    }
    void previous() {
        flow.PreviousTestType();
        follow();
    }
    void click(int x, int y) {
        flow.PictureMouseUp(x, y);
        follow();
    }

    // Text typed into task t's box, then Enter.
    void answer(int t, const Str& text) {
        flow.AnswerTextChanged(t, text);
        flow.AnswerKey(t, kEnter);
    }

    void keys(std::string_view s) { EditorKeyboard::keys(flow.editor(), s); }
    void follow() { EditorKeyboard::follow(flow.editor()); }

    // Every task of the screen on display answered as the key has it.
    void answerAllRight() {
        const int type = e.CurrentType();
        if (!IsFractionType(type)) {
            for (int t = 1; t <= TasksPerScreen(type); ++t) answer(t, NormaliseAnswer(e.AnswerSlots[t].Parts[1].CorrectText));
            return;
        }
        // The editor moves on from task 1 to task 2 by itself.
        for (int t = 1; t <= TasksPerScreen(type); ++t) {
            ASSERT_EQ(flow.editor().CurrentTask(), t);
            const TAnswerSlot& a = e.AnswerSlots[t];
            auto n = [&a](int p) { return std::to_string(a.Parts[p].CorrectNumber); };
            if (a.Kind == AnswerForm::Whole) keys(n(1) + "\r");
            else if (a.Kind == AnswerForm::Fraction) keys("b" + n(1) + "\r" + n(2) + "\r");
            else keys(n(1) + "b" + n(2) + "\r" + n(3) + "\r");
        }
    }

    const ButtonView& button(int k) const { return flow.view().buttons[static_cast<std::size_t>(k)]; }
    const AnswerBoxView& box(int t) const { return flow.view().answerBoxes[static_cast<std::size_t>(t - 1)]; }
    const EditorBox& editorBox(int k) const { return flow.editor().view().boxes[static_cast<std::size_t>(k - 1)]; }
    bool anyBoxVisible() const {
        for (int t = 1; t <= 4; ++t)
            if (box(t).visible) return true;
        for (int k = 1; k <= 3; ++k)
            if (editorBox(k).visible) return true;
        return false;
    }
    // The middle of where part `part` of task t's fraction answer is drawn.
    std::array<int, 2> partMiddle(int t, int part) const {
        const TAnswerPart& p = e.AnswerSlots[t].Parts[part];
        return {e.ColX(p.Column) + p.BoxWidth / 2, e.RowY(p.Line) + p.BoxHeight / 2};
    }

    RecordingCanvas cv;
    Engine e;
    TestSelection selection;
    ExerciseFlow flow;
};

// The marks of a type's tasks as the result list prints them, for instance "10-".
std::string Results(const Engine& e, int type) {
    std::string s;
    for (int t = 1; t <= TasksPerScreen(type); ++t) s += ResultMark(e.TaskResults[type][t]);
    return s;
}

}  // namespace

// ---- the states of the window --------------------------------------------------

TEST(FlowWindow, StatesShowTheirButtonsMenusAndLabel) {
    const char* const kTrainingHint = "Udskrift af opgaverne i denne opgavetype";
    const char* const kTestHint = "Udskrift af de stillede opgaver i testen";
    struct Row {
        const char* state;
        std::function<void(Window&)> enter;
        bool shown;
        const char* label;  // UTF-8
        bool trainingGroup, testGroup;
        bool b1;
        const char* hint;
        bool b13;
        bool prev, next;  // 14 and 6 in training, 9 and 10 in a test
        bool b7, b8;      // looked at only where the test group shows
        bool fraction, b11, b12;
        bool entry;
        bool menuPrint, menuTest, menuPrintTasks;
        bool testMode, testEnded;
    };
    const Row rows[] = {
        {"hidden", [](Window&) {}, false, "", false, false, false, "Udskriv", false, false, false, false, false,
         false, false, false, false, false, true, true, false, false},
        {"training, type 1", [](Window& w) { w.flow.ChooseTraining(1); }, true, "Træning", true, false, true,
         kTrainingHint, true, false, true, false, false, false, false, false, true, true, true, false, false, false},
        {"training, type 20", [](Window& w) { w.flow.ChooseTraining(20); }, true, "Træning", true, false, true,
         kTrainingHint, true, true, false, false, false, false, false, false, true, true, true, false, false, false},
        {"training, fraction type 9", [](Window& w) { w.flow.ChooseTraining(9); }, true, "Træning", true, false,
         true, kTrainingHint, true, true, true, false, false, true, true, false, true, true, true, false, false,
         false},
        {"training after an ended test",
         [](Window& w) {
             w.startTest({3, 9});
             w.flow.EndTest();
             w.flow.ChooseTraining(11);
         },
         true, "Træning", true, false, true, kTrainingHint, true, true, true, false, false, true, true, false, true,
         true, true, false, false, false},
        {"test, position 1 of 3", [](Window& w) { w.startTest({3, 9, 12}); }, true, "Test", false, true, false,
         kTestHint, true, false, true, true, false, false, false, false, true, false, false, false, true, false},
        {"test, position 2 of 3, fraction type",
         [](Window& w) {
             w.startTest({3, 9, 12});
             w.next();
         },
         true, "Test", false, true, false, kTestHint, true, true, true, true, false, true, true, false, true, false,
         false, false, true, false},
        {"test, position 3 of 3",
         [](Window& w) {
             w.startTest({3, 9, 12});
             w.next();
             w.next();
         },
         true, "Test", false, true, false, kTestHint, true, true, false, true, false, false, false, false, true,
         false, false, false, true, false},
        // No box is open on a fraction screen come back to, so no fraction can be started.
        {"test, back at the fraction type",
         [](Window& w) {
             w.startTest({3, 9, 12});
             w.next();
             w.next();
             w.previous();
         },
         true, "Test", false, true, false, kTestHint, true, true, true, true, false, true, false, false, true, false,
         false, false, true, false},
        {"test of one type, started from training",
         [](Window& w) {
             w.flow.ChooseTraining(4);
             w.startTest({1});
         },
         true, "Test", false, true, false, kTestHint, true, false, false, true, false, false, false, false, true,
         false, false, false, true, false},
        {"test ended on a text type",
         [](Window& w) {
             w.startTest({3, 9, 12});
             w.flow.EndTest();
         },
         true, "Test", false, true, true, kTestHint, true, false, false, false, true, false, false, false, false,
         true, true, false, true, true},
        {"test ended on a fraction type",
         [](Window& w) {
             w.startTest({3, 9, 12});
             w.next();
             w.flow.EndTest();
         },
         true, "Test", false, true, true, kTestHint, true, false, false, false, true, true, false, false, false,
         true, true, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        Window w;
        r.enter(w);
        const WindowView& v = w.flow.view();
        EXPECT_EQ(v.shown, r.shown);
        EXPECT_EQ(v.label, W(r.label));
        for (int k : {3, 4, 5, 14, 6}) EXPECT_EQ(w.button(k).visible, r.trainingGroup) << "SpeedButton" << k;
        for (int k : {7, 8, 9, 10}) EXPECT_EQ(w.button(k).visible, r.testGroup) << "SpeedButton" << k;
        EXPECT_EQ(v.trainingBevel, r.trainingGroup || !r.shown);
        EXPECT_EQ(v.testBevel, r.testGroup);
        if (r.trainingGroup) {
            for (int k : {3, 4, 5}) EXPECT_TRUE(w.button(k).enabled) << "SpeedButton" << k;
        }
        EXPECT_EQ(w.button(1).visible, r.shown);
        EXPECT_EQ(w.button(1).enabled, r.b1);
        EXPECT_EQ(v.printHint, r.hint);
        EXPECT_EQ(w.button(13).enabled, r.b13);
        const int prev = r.testGroup ? 9 : 14, next = r.testGroup ? 10 : 6;
        EXPECT_EQ(w.button(prev).enabled, r.prev) << "previous type";
        EXPECT_EQ(w.button(next).enabled, r.next) << "next type";
        if (r.testGroup) {
            EXPECT_EQ(w.button(7).enabled, r.b7);
            EXPECT_EQ(w.button(8).enabled, r.b8);
        }
        EXPECT_EQ(v.fractionBevel, r.fraction);
        EXPECT_EQ(w.button(11).visible, r.fraction);
        EXPECT_EQ(w.button(12).visible, r.fraction);
        if (r.fraction) {
            EXPECT_EQ(w.flow.editor().view().button11Enabled, r.b11);
            EXPECT_EQ(w.flow.editor().view().button12Enabled, r.b12);
        }
        EXPECT_EQ(w.e.Mode.EditingAllowed(), r.entry);
        for (int t = 1; t <= 4; ++t) {
            if (w.box(t).visible) {
                EXPECT_EQ(w.box(t).enabled, r.entry) << "answer box " << t;
            }
        }
        for (int k = 1; k <= 3; ++k) {
            if (w.editorBox(k).visible) {
                EXPECT_EQ(w.editorBox(k).enabled, r.entry) << "fraction box " << k;
            }
        }
        EXPECT_EQ(v.menuPrint, r.menuPrint) << "Udskriv";
        EXPECT_EQ(v.menuTest, r.menuTest) << "Test";
        EXPECT_EQ(v.menuPrintTasks, r.menuPrintTasks) << "Print opgaver";
        EXPECT_EQ(w.e.Mode.TestMode(), r.testMode);
        EXPECT_EQ(w.e.Mode.TestEnded(), r.testEnded);
    }
}

// ---- moving through a test ------------------------------------------------------

TEST(FlowTestNavigation, ComingBackRestoresNumbersAndAnswers) {
    Window w;
    w.startTest({3, 9, 12});
    auto nav = [&w] { return std::array<bool, 2>{w.button(9).enabled, w.button(10).enabled}; };

    // Position 1, type 3: task 1 right, task 2 wrong in kroner and øre, task 3
    // left empty; only task 1 is entered, the others are taken as they stand.
    ASSERT_EQ(w.e.CurrentType(), 3);
    const TaskSetupArray numbers3 = w.e.TaskSetups;
    const auto lines3 = w.e.TypeArchives[3].Lines;
    const Str right = NormaliseAnswer(w.e.AnswerSlots[1].Parts[1].CorrectText);
    const Str wrong = W("999 kr 5 øre");
    w.answer(1, right);
    w.flow.AnswerTextChanged(2, wrong);
    EXPECT_EQ(nav(), (std::array<bool, 2>{false, true}));

    w.next();
    ASSERT_EQ(w.e.CurrentType(), 9);
    EXPECT_EQ(nav(), (std::array<bool, 2>{true, true}));
    EXPECT_EQ(Results(w.e, 3), "10-");
    const TaskSetupArray numbers9 = w.e.TaskSetups;
    w.keys("5b3\r4\r");  // task 1 as a mixed number
    w.keys("7\r");       // task 2 as a whole number

    w.previous();
    ASSERT_EQ(w.e.CurrentType(), 3);
    EXPECT_EQ(nav(), (std::array<bool, 2>{false, true}));
    EXPECT_EQ(w.e.TaskSetups, numbers3);
    EXPECT_EQ(w.e.TypeArchives[3].Lines, lines3);
    EXPECT_EQ(w.box(1).text, right);
    EXPECT_EQ(w.box(2).text, wrong);
    EXPECT_EQ(w.box(3).text, Str());
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(w.box(t).visible && w.box(t).enabled) << "box " << t;
    EXPECT_FALSE(w.box(4).visible);
    EXPECT_EQ(w.box(1).width, 145);
    EXPECT_EQ(w.flow.view().focusBox, 1);

    w.cv.clear();
    w.next();
    ASSERT_EQ(w.e.CurrentType(), 9);
    EXPECT_EQ(nav(), (std::array<bool, 2>{true, true}));
    EXPECT_EQ(w.e.TaskSetups, numbers9);
    const TAnswerSlot& a1 = w.e.AnswerSlots[1];
    const TAnswerSlot& a2 = w.e.AnswerSlots[2];
    EXPECT_EQ(a1.EnteredKind, AnswerForm::Mixed);
    EXPECT_EQ(a1.Parts[1].EnteredText, "  5");
    EXPECT_EQ(a1.Parts[2].EnteredText, " 3");
    EXPECT_EQ(a1.Parts[3].EnteredText, " 4");
    EXPECT_EQ(a2.EnteredKind, AnswerForm::Whole);
    EXPECT_EQ(a2.Parts[1].EnteredText, "  7");
    // The answers are drawn again, each at its part's place.
    for (const auto& [t, part] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 1}}) {
        const TAnswerPart& p = w.e.AnswerSlots[t].Parts[part];
        const int x = w.e.ColX(p.Column), y = w.e.RowY(p.Line) - (p.PartSize == 1 ? 3 : 0);
        bool drawn = false;
        for (const auto& d : w.cv.texts) drawn = drawn || (d.x == x && d.y == y && d.text == p.EnteredText.bytes());
        EXPECT_TRUE(drawn) << "task " << t << " part " << part;
    }
    // The boxes are not: task 3's box of type 3 must not stay over the picture.
    EXPECT_FALSE(w.anyBoxVisible());

    w.next();
    ASSERT_EQ(w.e.CurrentType(), 12);
    EXPECT_EQ(nav(), (std::array<bool, 2>{true, false}));
    for (int t = 1; t <= 2; ++t) EXPECT_EQ(w.box(t).text, Str()) << "a first visit starts empty";
}

// Coming back to a fraction screen opens no box: the pupil clicks the part
// to change. Every text box of the screen before goes, however many it had.
TEST(FlowTestNavigation, BackAtAFractionScreenNoBoxIsOpenAndClicksPickTasks) {
    struct Case {
        const char* how;
        std::initializer_list<int> types;
        std::vector<char> moves;  // 'n' next, 'p' previous; ends on type 9
    };
    const Case cases[] = {
        {"forward, from three boxes of type 3", {3, 9}, {'n', 'p', 'n'}},
        {"back, from four boxes of type 16", {9, 16}, {'n', 'p'}},
        {"back, from four boxes of type 1", {1, 9, 16}, {'n', 'n', 'p'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Window w;
        w.startTest(c.types);
        bool typed = false;
        for (char m : c.moves) {
            if (w.e.CurrentType() == 9 && !typed) {
                w.keys("5b3\r4\r");
                typed = true;
            }
            if (w.e.CurrentType() == 16 || w.e.CurrentType() == 1 || w.e.CurrentType() == 3) {
                ASSERT_TRUE(w.box(3).visible) << "the text screen shows its third box";
            }
            if (m == 'n') w.next();
            else w.previous();
        }
        ASSERT_EQ(w.e.CurrentType(), 9);
        EXPECT_FALSE(w.anyBoxVisible());
        EXPECT_FALSE(w.flow.editor().view().button11Enabled);
        EXPECT_FALSE(w.flow.editor().view().button12Enabled);
        EXPECT_TRUE(w.flow.editor().TaskPickAllowed());
        EXPECT_EQ(w.e.AnswerSlots[1].Parts[1].EnteredText, "  5") << "task 1's whole number is kept";

        // A click on task 2's place chooses task 2 and opens its box.
        const auto at2 = w.partMiddle(2, 1);
        w.click(at2[0], at2[1]);
        EXPECT_EQ(w.flow.editor().CurrentTask(), 2);
        EXPECT_TRUE(w.editorBox(1).visible && w.editorBox(1).enabled);
        EXPECT_EQ(w.focus, 1);
        EXPECT_EQ(w.e.AnswerSlots[1].Parts[1].EnteredText, "  5");
    }
}

// ---- clicks on the picture ------------------------------------------------------

TEST(FlowPicture, AClickOnATextScreenDoesNothing) {
    struct Case {
        const char* screen;
        std::function<void(Window&)> enter;
    };
    const Case cases[] = {
        {"training, type 1", [](Window& w) { w.flow.ChooseTraining(1); }},
        // Moving on from a fraction type leaves every answer slot a whole-number
        // answer, which a click would otherwise open.
        {"training, type 10 after type 9",
         [](Window& w) {
             w.flow.ChooseTraining(9);
             w.flow.NextTrainingType();
         }},
        {"test, type 16 after type 11",
         [](Window& w) {
             w.startTest({11, 16});
             w.next();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Window w;
        c.enter(w);
        w.follow();
        ASSERT_FALSE(w.e.FractionMode());
        const FractionEditorView before = w.flow.editor().view();
        const auto boxes = w.flow.view().answerBoxes;
        const int task = w.flow.editor().CurrentTask();
        for (int i = 1; i <= 4; ++i) {
            // Over each task row, and over where the text answer lies.
            const TAnswerPart& p = w.e.AnswerSlots[i].Parts[1];
            for (const std::array<int, 2>& at : {std::array<int, 2>{300, 96 * i + 60},
                                                 std::array<int, 2>{w.e.ColX(p.Column) + 2, w.e.RowY(p.Line) + 2}}) {
                w.click(at[0], at[1]);
                const FractionEditorView& after = w.flow.editor().view();
                EXPECT_EQ(after.boxes, before.boxes) << "at " << at[0] << "," << at[1];
                EXPECT_EQ(after.button11Enabled, before.button11Enabled);
                EXPECT_EQ(after.button12Enabled, before.button12Enabled);
                EXPECT_EQ(after.focusSerial, before.focusSerial);
                EXPECT_FALSE(after.reminder.shown);
            }
        }
        EXPECT_EQ(w.flow.view().answerBoxes, boxes);
        EXPECT_EQ(w.flow.editor().CurrentTask(), task);
        EXPECT_FALSE(w.flow.editor().MouseUsed());
    }
}

// ---- ending a test --------------------------------------------------------------

TEST(FlowEndTest, NothingCanBeAnsweredAnyMore) {
    // On a text screen: the boxes take nothing, and what the window may still
    // report changes neither the answer nor what a printout stores.
    {
        Window w;
        w.startTest({1, 9});
        w.answer(1, "12");
        w.flow.EndTest();
        const AnswerSlotArray answers = w.e.AnswerSlots;
        const TTypeArchive archive = w.e.TypeArchives[1];
        const auto results = w.e.TaskResults[1];
        for (int t = 1; t <= 4; ++t) {
            EXPECT_FALSE(w.box(t).enabled) << "box " << t;
            w.flow.AnswerTextChanged(t, "345");
            EXPECT_EQ(w.flow.AnswerKey(t, kEnter), 0);
            EXPECT_EQ(w.flow.AnswerKey(t, '7'), 0) << "box " << t;
        }
        EXPECT_EQ(w.e.AnswerSlots, answers);
        w.flow.SaveScreen();  // as printing the screen does
        EXPECT_EQ(w.e.TypeArchives[1].Answers, archive.Answers);
        EXPECT_EQ(w.box(1).text, "12");
        EXPECT_EQ(w.e.TaskResults[1], results);
    }
    // On a fraction screen: the boxes are disabled and a click opens none.
    {
        Window w;
        w.startTest({3, 9});
        w.next();
        w.keys("5b3\r4\r");
        w.flow.EndTest();
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(w.editorBox(k).enabled) << "fraction box " << k;
        EXPECT_FALSE(w.flow.editor().view().button11Enabled);
        EXPECT_FALSE(w.flow.editor().view().button12Enabled);
        const AnswerSlotArray answers = w.e.AnswerSlots;
        const auto boxes = w.flow.editor().view().boxes;
        const int task = w.flow.editor().CurrentTask();
        for (int t = 1; t <= 2; ++t) {
            for (int part = 1; part <= 3; ++part) {
                if (w.e.AnswerSlots[t].Parts[part].BoxWidth == 0) continue;
                const auto at = w.partMiddle(t, part);
                w.click(at[0], at[1]);
                EXPECT_EQ(w.flow.editor().view().boxes, boxes) << "task " << t << " part " << part;
                EXPECT_EQ(w.flow.editor().CurrentTask(), task);
            }
        }
        EXPECT_FALSE(w.flow.editor().view().reminder.shown);
        EXPECT_EQ(w.e.AnswerSlots, answers);
    }
}

TEST(FlowEndTest, EndingScoresTheScreenOnDisplayAndTheRestStaySkipped) {
    Window w;
    w.startTest({1, 8, 16});
    // Type 1: tasks 1 and 2 right, task 3 wrong, task 4 empty.
    for (int t = 1; t <= 2; ++t) w.answer(t, NormaliseAnswer(w.e.AnswerSlots[t].Parts[1].CorrectText));
    w.answer(3, NormaliseAnswer(w.e.AnswerSlots[3].Parts[1].CorrectText) + "9");
    w.flow.EndTest();

    const std::vector<Str> list = BuildResultList(w.e);
    ASSERT_EQ(list.size(), 3u + 3 + 2 + 4);
    EXPECT_EQ(list[3], "     1            1  1  0  -  ");
    EXPECT_EQ(list[4], "     8            -  ");
    EXPECT_EQ(list[5], "    16            -  -  -  -  ");
    EXPECT_EQ(list[8], " 9 opgaver i testen.");
    EXPECT_EQ(list[9], " 2 blev besvaret korrekt");
    EXPECT_EQ(list[10], " 6 blev sprunget over");
    EXPECT_EQ(list[11], " 1 blev besvaret forkert");

    // "Vis testResultat" again: the same list, nothing scored anew.
    EXPECT_EQ(BuildResultList(w.e), list);
    EXPECT_EQ(w.e.CurrentPos, 1);
}

TEST(FlowEndTest, TwentyTypesAllAnsweredRight) {
    Window w(11);
    w.flow.BeginTestSelection();
    w.selection.TickAll(w.e);
    ASSERT_TRUE(w.selection.Ok(w.e));
    w.flow.StartChosenTest();
    w.follow();
    for (int p = 1; p <= 20; ++p) {
        ASSERT_EQ(w.e.CurrentPos, p);
        SCOPED_TRACE("type " + std::to_string(w.e.CurrentType()));
        w.answerAllRight();
        if (p < 20) w.next();
    }
    w.flow.EndTest();

    const std::vector<Str> list = BuildResultList(w.e);
    ASSERT_EQ(list.size(), 3u + 20 + 2 + 4);
    for (int p = 1; p <= 20; ++p) {
        const std::string line = list[static_cast<std::size_t>(2 + p)].bytes();
        const std::string marks = line.substr(18);  // after the type and its twelve blanks
        EXPECT_EQ(marks.find_first_of("0-"), std::string::npos) << line;
        EXPECT_EQ(marks.size(), 3u * static_cast<std::size_t>(TasksPerScreen(p))) << line;
    }
    EXPECT_EQ(list[25], "44 opgaver i testen.");
    EXPECT_EQ(list[26], "44 blev besvaret korrekt");
    EXPECT_EQ(list[27], " 0 blev sprunget over");
    EXPECT_EQ(list[28], " 0 blev besvaret forkert");
}

// "Udskriv" after a test ended early: every tested type in test order; a
// screen the pupil had on display as a copy of it showed it then, and a type
// never reached only as its heading and a line that says so, never with tasks
// the pupil did not see (not even a training screen of it from before the test).
TEST(FlowEndTest, PrintoutOfAnEndedTestShowsOnlyWhatWasOnDisplay) {
    struct Case {
        const char* how;
        std::vector<int> trained;  // training screens answered before the test
        std::vector<int> types;
        std::string moves;  // 'n' next, 'p' previous, then "Slut testen"
    };
    std::vector<int> all;
    for (int k = 1; k <= kTypeCount; ++k) all.push_back(k);
    const Case cases[] = {
        {"ended at the first position", {}, {1, 2, 3}, ""},
        {"ended in the middle, on a fraction screen", {}, {3, 9, 12, 16}, "n"},
        {"ended back at the start after returns", {}, {5, 8, 11, 13, 18}, "nnpp"},
        {"types trained before the test, never reached", {2, 11}, {1, 2, 11}, ""},
        {"a type trained before the test, reached in it", {12}, {6, 12, 20}, "n"},
        // The page breaks of a full test stand before types 5, 9, 13 and 17,
        // reached or not.
        {"all twenty, ended at position 6", {}, all, "nnnnn"},
    };
    const Str notReached = W("    Opgavetypen blev ikke nået i testen.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Window w(5);
        // On a first visit: task 1 answered wrong, or a fraction answer typed.
        auto answerSome = [&w] {
            if (IsFractionType(w.e.CurrentType())) {
                w.keys("5b3\r4\r");
                w.keys("7\r");
            } else {
                w.answer(1, NormaliseAnswer(w.e.AnswerSlots[1].Parts[1].CorrectText) + "9");
            }
        };
        for (int k : c.trained) {
            w.flow.ChooseTraining(k);
            w.follow();
            answerSome();
            w.flow.ScreenCopyLines();
        }
        w.startTest(c.types);
        // The copy of each screen of the test as it stood when the pupil left it.
        std::map<int, std::vector<Str>> shown;
        answerSome();
        for (char m : c.moves) {
            shown[w.e.CurrentType()] = w.flow.ScreenCopyLines();
            if (m == 'n') w.next();
            else w.previous();
            if (!shown.count(w.e.CurrentType())) answerSome();
        }
        w.flow.EndTest();
        shown[w.e.CurrentType()] = w.flow.ScreenCopyLines();

        const int pos = w.e.CurrentPos;
        const TaskSetupArray numbers = w.e.TaskSetups;
        const AnswerSlotArray answers = w.e.AnswerSlots;
        StrList printed;
        try {
            printed = w.flow.ScreenPrintout();
        } catch (const std::exception& x) {
            ADD_FAILURE() << "printing stopped: " << x.what();
            continue;
        }

        std::vector<Str> want;
        for (int y : c.types) {
            std::vector<Str> block = shown.count(y)
                ? shown[y]
                : std::vector<Str>{" ", "    Type " + std::to_string(y) + ": " + TaskTypeNames(y).bytes(), " ",
                                   notReached, " ", " "};
            if (c.types.size() == 20 && (y == 5 || y == 9 || y == 13 || y == 17))
                block.insert(block.begin() + 1, "sideskift");
            want.insert(want.end(), block.begin(), block.end());
            if (!shown.count(y)) {
                EXPECT_EQ(Results(w.e, y), std::string(static_cast<std::size_t>(TasksPerScreen(y)), '-'))
                    << "type " << y << " in the result list";
            }
        }
        EXPECT_EQ(printed.items(), PrintoutLines(w.e.HeadingText, true, ListOf(want)).items());
        // The screen on display is as it was.
        EXPECT_EQ(w.e.CurrentPos, pos);
        EXPECT_EQ(w.e.TaskSetups, numbers);
        EXPECT_EQ(w.e.AnswerSlots, answers);
    }
}

// "Nej" to the end question: the test goes on, the screen on display is not
// scored, and what is typed afterwards still counts.
TEST(FlowEndTest, AnsweringNoLeavesTheTestRunning) {
    Window w;
    w.startTest({8, 18});
    const Str right = NormaliseAnswer(w.e.AnswerSlots[1].Parts[1].CorrectText);
    w.answer(1, right + "9");
    // No EndTest.
    EXPECT_EQ(w.e.TaskResults[8][1], TaskResult::Skipped);
    EXPECT_TRUE(w.box(1).enabled);
    EXPECT_TRUE(w.button(7).enabled);
    EXPECT_FALSE(w.button(8).enabled);
    EXPECT_FALSE(w.e.Mode.TestEnded());
    w.answer(1, right);
    EXPECT_EQ(w.e.AnswerSlots[1].Parts[1].EnteredText, right);
    w.flow.EndTest();
    EXPECT_EQ(w.e.TaskResults[8][1], TaskResult::Right);
}

// ---- the test selection cancelled -----------------------------------------------

// "Fortryd" in the selection leaves everything as it was: the screen on
// display, its toolbar, its position and the type order the toolbar moves in.
TEST(FlowTestSelection, CancelledSelectionLeavesEverythingAsItWas) {
    Window w;
    w.flow.ChooseTraining(5);
    w.answer(1, "42");
    const WindowView before = w.flow.view();
    const TaskSetupArray numbers = w.e.TaskSetups;

    w.flow.BeginTestSelection();
    w.selection.TickAll(w.e);
    w.selection.Cancel(w.e);
    w.flow.StartChosenTest();

    const WindowView& after = w.flow.view();
    EXPECT_EQ(after.label, before.label);
    EXPECT_EQ(after.buttons, before.buttons);
    EXPECT_EQ(after.answerBoxes, before.answerBoxes);
    EXPECT_EQ(after.menuPrint, before.menuPrint);
    EXPECT_EQ(after.menuTest, before.menuTest);
    EXPECT_EQ(after.menuPrintTasks, before.menuPrintTasks);
    EXPECT_EQ(after.printHint, before.printHint);
    EXPECT_EQ(w.e.TaskSetups, numbers);
    EXPECT_EQ(w.e.CurrentPos, 5);
    EXPECT_EQ(w.e.TypeCount, 20);
    EXPECT_FALSE(w.e.Mode.TestChosen());
    EXPECT_FALSE(w.e.Mode.TestMode());

    // The toolbar works on: back to type 4, "Ny opgave" there.
    w.flow.PreviousTrainingType();
    EXPECT_EQ(w.e.CurrentType(), 4);
    w.flow.NewScreen();
    EXPECT_EQ(w.e.CurrentType(), 4);
    EXPECT_EQ(w.flow.view().label, W("Træning"));
    EXPECT_TRUE(w.button(14).enabled);
}

// An ended test keeps its results over a cancelled selection.
TEST(FlowTestSelection, AnEndedTestKeepsItsResultsOverACancelledSelection) {
    Window w;
    w.startTest({2, 9, 13});
    w.answer(1, "5");
    w.flow.EndTest();
    const std::vector<Str> results = BuildResultList(w.e);
    const WindowView before = w.flow.view();

    w.flow.BeginTestSelection();
    w.selection.Cancel(w.e);
    w.flow.StartChosenTest();

    EXPECT_EQ(BuildResultList(w.e), results);
    EXPECT_EQ(w.flow.view().buttons, before.buttons);
    EXPECT_TRUE(w.e.Mode.TestMode() && w.e.Mode.TestEnded());
    EXPECT_EQ(w.e.CurrentType(), 2);
}

// The result printout and the result copy come from the scores, not from
// what a window happens to show.
TEST(FlowResults, PrintoutAndCopyAreTheScoredResultList) {
    Window w;
    w.startTest({1, 9});
    w.answerAllRight();
    w.flow.EndTest();
    const std::vector<Str> results = BuildResultList(w.e);
    ASSERT_NE(std::find(results.begin(), results.end(), Str(" 4 blev besvaret korrekt")), results.end());

    std::vector<Str> printed = {"Zedozover ", " "};
    printed.insert(printed.end(), results.begin(), results.end());
    EXPECT_EQ(w.flow.ResultPrintout().items(), PrintoutLines(w.e.HeadingText, true, ListOf(printed)).items());

    std::vector<Str> copied = {"Ruko", " "};
    copied.insert(copied.end(), results.begin(), results.end());
    EXPECT_EQ(w.flow.ResultCopyLines("Ruko"), copied);
}
