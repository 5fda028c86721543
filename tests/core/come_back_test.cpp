// Leaving a type and coming back to it, for each of the twenty types and for
// the cases where the way back is easy to get wrong. In a test the pupil must
// find the screen as it was left: its lines, its picture, its boxes, its
// stored answers, its printout and its key, whichever way the return came
// (forward or back) and whatever the neighbour's screen did to the live
// records meanwhile. In training the way back is a new screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "flow/answers.h"
#include "flow/exercise_flow.h"
#include "flow/test_mode.h"
#include "support/editor_keyboard.h"
#include "support/recording_canvas.h"
#include "support/str_printer.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawnText;
using ruko::testing::PictureCanvas;

namespace ruko {
static void PrintTo(const AnswerBoxView& b, std::ostream* os) {
    *os << (b.visible ? "shown" : "hidden") << (b.enabled ? " " : " disabled ") << "at " << b.left << ","
        << b.top << " width " << b.width << " max " << b.maxLength << " \"" << b.text.bytes() << '"';
}
}  // namespace ruko

namespace {

constexpr char kEnter = 13;

// The exercise window around a flow, as far as a test needs it.
struct Window : ruko::testing::EditorKeyboard {
    explicit Window(std::uint64_t seed) : e(AllTaskTypes(), seed), flow(e) { e.TargetCanvas = &cv; }

    void startTest(const std::vector<int>& types) {
        flow.BeginTestSelection();
        TestSelection s;
        for (int k : types) s.setTicked(k, true);
        ASSERT_TRUE(s.Ok(e));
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
    void training(int type) {
        flow.ChooseTraining(type);
        follow();
    }
    void keys(std::string_view s) { EditorKeyboard::keys(flow.editor(), s); }
    void follow() { EditorKeyboard::follow(flow.editor()); }

    // A first visit's answers: on a text screen task 1 right with Enter,
    // task 2 wrong without Enter, task 3 left empty, task 4 typed over and
    // stored; on a fraction screen a mixed number and a fraction.
    void answerScreen() {
        const int type = e.CurrentType();
        if (IsFractionType(type)) {
            keys("5b3\r4\r");
            keys("b5\r6\r");
            return;
        }
        for (int t = 1; t <= TasksPerScreen(type); ++t) {
            // As much of the right answer as the box takes ("117.00" in a box
            // of five is typed "117.0", still right by its value).
            Str right = NormaliseAnswer(e.AnswerSlots[t].Parts[1].CorrectText);
            const int limit = flow.view().answerBoxes[static_cast<std::size_t>(t - 1)].maxLength;
            if (limit > 0 && static_cast<int>(right.size()) > limit) right = Str(right.bytes().substr(0, static_cast<std::size_t>(limit)));
            if (t == 1 || t == 4) {
                if (t == 4) flow.AnswerTextChanged(t, "8");
                flow.AnswerTextChanged(t, right);
                flow.AnswerKey(t, kEnter);
            } else if (t == 2) {
                flow.AnswerTextChanged(t, "17");
            }
        }
    }

    PictureCanvas cv;
    Engine e;
    ExerciseFlow flow;
};

// Everything of a screen the pupil sees or the flow keeps for it.
struct Screen {
    std::vector<Str> templateLines;
    std::vector<Str> archivedLines;
    std::vector<std::string> picture;
    std::array<AnswerBoxView, 4> boxes;
    TaskSetupArray numbers;
    AnswerSlotArray answers;

    explicit Screen(const Window& w)
        : templateLines(w.e.TemplateLines.items()),
          picture(w.cv.picture()),
          boxes(w.flow.view().answerBoxes),
          numbers(w.e.TaskSetups),
          answers(w.e.AnswerSlots) {
        for (int i = 1; i <= kArchivedLines; ++i) archivedLines.push_back(w.e.TypeArchives[w.e.CurrentType()].Lines[i]);
        // Nothing of a hidden box shows, wherever it was left.
        for (AnswerBoxView& b : boxes)
            if (!b.visible) b = AnswerBoxView{};
    }
};

// What "Facit" draws: each text with its place.
std::vector<std::string> Key(Window& w) {
    const std::size_t before = w.cv.texts.size();
    w.flow.ShowKey();
    std::vector<std::string> out;
    for (std::size_t i = before; i < w.cv.texts.size(); ++i) {
        const DrawnText& d = w.cv.texts[i];
        out.push_back(std::to_string(d.x) + "," + std::to_string(d.y) + " " + d.text);
    }
    return out;
}

// A screen on its first showing: nothing of an earlier screen or answer.
void ExpectFresh(const Window& w) {
    const int type = w.e.CurrentType();
    SCOPED_TRACE("fresh screen of type " + std::to_string(type));
    for (int t = 1; t <= 4; ++t) {
        const TAnswerSlot& a = w.e.AnswerSlots[t];
        if (IsFractionType(type) && t <= TasksPerScreen(type)) {
            EXPECT_EQ(a.EnteredKind, AnswerForm::Whole) << "task " << t;
        }
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.Parts[k].EnteredText, Str()) << "task " << t << " part " << k;
    }
    const auto& boxes = w.flow.view().answerBoxes;
    if (IsFractionType(type)) {
        for (const AnswerBoxView& b : boxes) EXPECT_FALSE(b.visible);
        EXPECT_EQ(w.flow.editor().CurrentTask(), 1);
        EXPECT_EQ(w.focus, 1) << "the whole-number box of task 1 waits for the pupil";
        return;
    }
    const int width = type == 3 || type == 20 ? 145 : 100;
    for (int t = 1; t <= 4; ++t) {
        const AnswerBoxView& b = boxes[static_cast<std::size_t>(t - 1)];
        if (t > TasksPerScreen(type)) {
            EXPECT_FALSE(b.visible) << "box " << t;
            continue;
        }
        EXPECT_TRUE(b.visible && b.enabled) << "box " << t;
        EXPECT_EQ(b.text, Str()) << "box " << t;
        EXPECT_EQ(b.width, width) << "box " << t;
    }
    EXPECT_EQ(w.flow.view().focusBox, 1);
}

// One leaving and coming back in a test, forward (the neighbour after) or back.
// The neighbour is answered on its first showing, as a pupil passing by would.
void LeaveAndReturn(Window& w, bool forward, AnswerSlotArray* stored) {
    const int pos = w.e.CurrentPos;
    const int type = w.e.CurrentType();
    const int neighbour = w.e.TypeSequence[forward ? pos + 1 : pos - 1];
    const bool firstVisit = w.e.TypeArchives[neighbour].Fresh == 1;
    if (forward) w.next();
    else w.previous();
    ASSERT_EQ(w.e.CurrentType(), neighbour);
    if (stored) *stored = w.e.TypeArchives[type].Answers;
    if (firstVisit) {
        ExpectFresh(w);
        w.answerScreen();
    }
    if (forward) w.previous();
    else w.next();
    ASSERT_EQ(w.e.CurrentPos, pos);
}

// A fraction answer redrawn on coming back has its bar where the type puts it:
// from the column before the last part's to 5 columns past it (type 9) or 4
// (type 11), 3 pixels wide, on the last part's line.
void ExpectRedrawnBars(const Window& w, std::size_t linesBefore) {
    const int type = w.e.CurrentType();
    const int barEnd = type == 9 ? 5 : 4;
    for (int t = 1; t <= TasksPerScreen(type); ++t) {
        const TAnswerSlot& a = w.e.AnswerSlots[t];
        if (PartCount(a.EnteredKind) < 2) continue;
        const TAnswerPart& last = a.Parts[PartCount(a.EnteredKind)];
        bool bar = false;
        for (std::size_t i = linesBefore; i < w.cv.lines.size(); ++i) {
            const auto& l = w.cv.lines[i];
            bar |= l.x1 == w.e.ColX(last.Column - 1) && l.x2 == w.e.ColX(last.Column + barEnd) &&
                   l.y1 == w.e.RowY(last.Line) && l.y2 == l.y1 && l.width == 3;
        }
        EXPECT_TRUE(bar) << "the bar of task " << t;
    }
}

struct Case {
    std::string name;         // says what the row checks
    std::vector<int> test;    // the types of the test; empty: the type and a neighbour by seed
    int type = 1;             // the type left and come back to
    int returns = 1;          // how often it is left and come back to
    bool training = false;    // leave by "Ny opgavetype"/"Til foregående opgavetype"
    bool leftovers = false;   // the screen has fewer than four tasks; its unused ones must come back too
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// The test walk: first showing, answers, printout and key, then away and back
// (as often as the row says), and everything compared with what was left.
void TestWalk(const Case& c, std::uint64_t seed) {
    std::vector<int> types = c.test;
    if (types.empty()) {
        // Odd seeds put the neighbour before the type, so that the first
        // return comes forward; even seeds put it after.
        const bool neighbourFirst = c.type == kTypeCount || (c.type > 1 && seed % 2 == 1);
        types = neighbourFirst ? std::vector<int>{c.type - 1, c.type} : std::vector<int>{c.type, c.type + 1};
    }
    Window w(seed);
    w.startTest(types);
    while (w.e.CurrentType() != c.type) {
        ExpectFresh(w);
        w.answerScreen();
        w.next();
    }
    ExpectFresh(w);
    w.answerScreen();
    const Screen left(w);
    std::array<Str, 4> typed;
    for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = w.flow.view().answerBoxes[i].text;
    const std::vector<Str> copy = w.flow.ScreenCopyLines();
    const std::vector<std::string> key = Key(w);
    const bool fraction = IsFractionType(c.type);
    if (c.leftovers) {
        // Tasks 3 and 4 still hold the screen before's numbers; they are archived with this one.
        ASSERT_LT(TasksPerScreen(c.type), 3);
        bool held = false;
        for (int t = TasksPerScreen(c.type) + 1; t <= 4; ++t) held |= !(left.numbers[t] == TaskSetupArray{}[t]);
        ASSERT_TRUE(held) << "no unused task holds anything";
    }

    // Leaving scores the screen: the stored answers to compare with are the
    // archived ones, and a printout after the return shows the scores too.
    AnswerSlotArray stored;
    auto unscored = [](std::vector<Str> lines) {
        for (Str& l : lines) {
            std::string b = l.bytes();
            if (b.size() >= 3 && b.ends_with(" OK")) b.resize(b.size() - 3);
            l = Str(b);
        }
        return lines;
    };

    for (int r = 0; r < c.returns; ++r) {
        SCOPED_TRACE("return " + std::to_string(r + 1));
        const int pos = w.e.CurrentPos;
        const bool forward = pos == 1 || (pos < w.e.TypeCount && (seed + static_cast<std::uint64_t>(r)) % 2 == 0);
        const std::size_t linesBefore = w.cv.lines.size();
        LeaveAndReturn(w, forward, r == 0 ? &stored : nullptr);
        ASSERT_EQ(w.e.CurrentType(), c.type);
        EXPECT_EQ(w.e.TypeArchives[c.type].Fresh, 0);

        const Screen back(w);
        // A fraction screen has no template lines; what the list holds then is not shown.
        if (!fraction) {
            EXPECT_EQ(back.templateLines, left.templateLines);
        }
        // A fraction screen's archived lines are only what a printout last left there.
        if (!fraction) {
            EXPECT_EQ(back.archivedLines, left.archivedLines);
        }
        EXPECT_EQ(back.picture, left.picture);
        EXPECT_EQ(back.boxes, left.boxes);
        EXPECT_TRUE(back.numbers == left.numbers) << "the numbers, unused tasks included";
        EXPECT_TRUE(back.answers == stored) << "the stored answers";
        EXPECT_EQ(w.flow.view().buttons[9].enabled, w.e.CurrentPos > 1) << "Til foregående opgavetype";
        EXPECT_EQ(w.flow.view().buttons[10].enabled, w.e.CurrentPos < w.e.TypeCount) << "Næste opgavetype";
        if (fraction) {
            ExpectRedrawnBars(w, linesBefore);
            for (const EditorBox& b : w.flow.editor().view().boxes)
                EXPECT_FALSE(b.visible) << "no editor box opens by itself on coming back";
        } else {
            EXPECT_EQ(w.flow.view().focusBox, 1);
            for (int t = 1; t <= TasksPerScreen(c.type); ++t)
                EXPECT_EQ(w.e.AnswerSlots[t].Parts[1].EnteredText, typed[static_cast<std::size_t>(t - 1)]) << "task " << t;
        }
        EXPECT_EQ(unscored(w.flow.ScreenCopyLines()), unscored(copy)) << "the printout of the screen";
        EXPECT_EQ(Key(w), key) << "the key";
    }
    if (fraction) {
        // 5 3/4 and 5/6, as the editor stored them.
        const std::array<std::vector<std::string>, 2> want{{{"  5", " 3", " 4"}, {" 5", " 6"}}};
        for (int t = 1; t <= 2; ++t) {
            const TAnswerSlot& a = w.e.AnswerSlots[t];
            const auto& parts = want[static_cast<std::size_t>(t - 1)];
            ASSERT_EQ(PartCount(a.EnteredKind), static_cast<int>(parts.size())) << "task " << t;
            for (std::size_t k = 0; k < parts.size(); ++k)
                EXPECT_EQ(a.Parts[static_cast<int>(k) + 1].EnteredText.bytes(), parts[k]) << "task " << t;
        }
    }
}

// In training nothing is kept: the way back to a type is a new screen with
// nothing of the answers left behind. Returns whether the numbers came out as before.
bool TrainingWalk(const Case& c, std::uint64_t seed) {
    Window w(seed);
    w.training(c.type);
    ExpectFresh(w);
    w.answerScreen();
    (void)Key(w);
    const TaskSetupArray numbers = w.e.TaskSetups;
    if (c.type < kTypeCount) {
        w.flow.NextTrainingType();
        w.follow();
        ExpectFresh(w);
        w.flow.PreviousTrainingType();
    } else {
        w.flow.PreviousTrainingType();
        w.follow();
        ExpectFresh(w);
        w.flow.NextTrainingType();
    }
    w.follow();
    EXPECT_EQ(w.e.CurrentType(), c.type);
    // A fraction screen marks itself made as it is made; every other type stays fresh.
    for (int t = 1; t <= kTypeCount; ++t) {
        if (!IsFractionType(t)) {
            EXPECT_EQ(w.e.TypeArchives[t].Fresh, 1) << "type " << t;
        }
    }
    ExpectFresh(w);
    EXPECT_TRUE(Key(w).size() <= 1) << "a new screen has nothing finished to show in its key";
    return w.e.TaskSetups == numbers;
}

class ComeBack : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ComeBack, WhatReturnsIsWhatLeft) {
    const Case& c = GetParam();
    constexpr std::uint64_t kSeeds = 50;
    int sameNumbers = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A range error on the way is a failure of this walk; the other seeds still run.
        try {
            if (c.training) sameNumbers += TrainingWalk(c, seed) ? 1 : 0;
            else TestWalk(c, seed);
        } catch (const std::exception& x) {
            ADD_FAILURE() << x.what();
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    // New numbers can repeat by chance, but not as a rule.
    EXPECT_LT(sameNumbers, static_cast<int>(kSeeds / 5));
}

std::vector<Case> Rows() {
    std::vector<Case> rows;
    for (int type = 1; type <= kTypeCount; ++type) {
        Case c;
        c.name = "Type" + std::to_string(type);
        c.type = type;
        rows.push_back(c);
    }
    auto row = [&rows](std::string name, std::vector<int> test, int type, int returns) -> Case& {
        Case c;
        c.name = std::move(name);
        c.test = std::move(test);
        c.type = type;
        c.returns = returns;
        rows.push_back(c);
        return rows.back();
    };
    // Restored from the archive again and again, the screen stays the one first made.
    row("LeftThreeTimesBothWaysStaysTheSame", {4, 5, 6}, 5, 3);
    // A fraction screen between two text screens, there, back and there again:
    // no text box of a neighbour stays, and the answers come back in the editor's form.
    row("FractionScreenBetweenTextScreens", {3, 9, 12}, 9, 2);
    row("TextScreenAfterAFractionScreen", {11, 12}, 12, 2);
    row("TwoTaskScreenKeepsTheUnusedTasks3And4", {1, 2}, 2, 1).leftovers = true;
    row("OneTaskScreenKeepsTheUnusedTasks2To4", {17, 18}, 18, 1).leftovers = true;
    row("TrainingTextTypeComesBackNew", {}, 4, 1).training = true;
    row("TrainingWideBoxTypeComesBackNew", {}, 3, 1).training = true;
    row("TrainingFractionTypeComesBackNew", {}, 11, 1).training = true;
    row("TrainingLastTypeComesBackNew", {}, 20, 1).training = true;
    return rows;
}

INSTANTIATE_TEST_SUITE_P(TwentyTypesAndEdges, ComeBack, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });
