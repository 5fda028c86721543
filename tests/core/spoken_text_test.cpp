// What a screen reader is told of the exercise window: the picture's lines,
// the boxes' names, and the marks and key it announces.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text_answers.h"
#include "flow/exercise_flow.h"
#include "flow/spoken_text.h"
#include "flow/test_mode.h"
#include "fractions/fraction_tasks.h"
#include "support/editor_keyboard.h"
#include "support/recording_canvas.h"
#include "support/str_printer.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::RecordingCanvas;

namespace {

constexpr char kEnter = 13;

std::vector<Str> Strs(std::initializer_list<const char*> utf8) {
    std::vector<Str> v;
    for (const char* s : utf8) v.push_back(W(s));
    return v;
}

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

struct Window : ruko::testing::EditorKeyboard {
    explicit Window(std::uint64_t seed = 11) : e(AllTaskTypes(), seed), flow(e) { e.TargetCanvas = &cv; }

    void training(int type) {
        flow.ChooseTraining(type);
        EditorKeyboard::follow(flow.editor());
    }
    void type(int t, const Str& text) { flow.AnswerTextChanged(t, text); }
    void answer(int t, const Str& text) {
        type(t, text);
        flow.AnswerKey(t, kEnter);
    }
    void keys(const std::string& s) { EditorKeyboard::keys(flow.editor(), s); }
    Str correct(int t) const { return NormaliseAnswer(e.AnswerSlots[t].Parts[1].CorrectText); }

    // Task 1 right, task 2 wrong, the others left, whatever kind of answer the type takes.
    void answerRightWrongAndLeave() {
        if (!e.FractionMode()) {
            answer(1, correct(1));
            if (TasksPerScreen(e.CurrentType()) > 1) answer(2, Str(correct(2).bytes() + "1"));
            return;
        }
        const TAnswerSlot& a = e.AnswerSlots[1];
        auto n = [&a](int p) { return std::to_string(a.Parts[p].CorrectNumber); };
        if (a.Kind == AnswerForm::Whole) keys(n(1) + "\r");
        else if (a.Kind == AnswerForm::Fraction) keys("b" + n(1) + "\r" + n(2) + "\r");
        else keys(n(1) + "b" + n(2) + "\r" + n(3) + "\r");
        // Task 2 in lowest terms of another value, as a whole number.
        keys(std::to_string(e.AnswerSlots[2].Parts[1].CorrectNumber + 7) + "\r");
    }

    // The texts drawn since the recording was last cleared, blanks left out.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const auto& t : cv.texts)
            if (!Trim(t.text).empty()) out.push_back(Trim(t.text));
        return out;
    }

    RecordingCanvas cv;
    Engine e;
    ExerciseFlow flow;
};

// The words after "Opgave t: ".
std::string Said(const Str& line) {
    const std::string s = line.bytes();
    const auto colon = s.find(": ");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

}  // namespace

// One truth: in every type the words announced are the words drawn beside the
// answers, in the same order, and a task without a mark is said to be skipped.
TEST(SpokenText, MarksAndKeyAreWhatIsDrawnInEveryType) {
    for (int type = 1; type <= kTypeCount; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        Window w;
        w.training(type);
        w.answerRightWrongAndLeave();

        w.cv.clear();
        w.flow.CheckAnswers();
        const std::vector<Str> marks = w.flow.Spoken().announcement;
        ASSERT_EQ(marks, SpokenMarks(w.e));
        const int tasks = TasksPerScreen(type);
        ASSERT_EQ(static_cast<int>(marks.size()), tasks);
        std::string spokenWords, drawnWords;
        for (std::size_t t = 0; t < marks.size(); ++t) {
            EXPECT_EQ(marks[t].bytes().rfind("Opgave " + std::to_string(t + 1) + ": ", 0), 0u) << marks[t].bytes();
            if (Said(marks[t]) != "sprunget over") spokenWords += Said(marks[t]) + " ";
        }
        for (const std::string& d : w.drawn()) drawnWords += d + " ";
        EXPECT_EQ(spokenWords, drawnWords);
        EXPECT_EQ(Said(marks[0]), "OK");
        if (tasks > 1) {
            EXPECT_EQ(Said(marks[1]), "Fejl");
        }
        for (std::size_t t = 2; t < marks.size(); ++t) EXPECT_EQ(Said(marks[t]), "sprunget over");

        w.cv.clear();
        w.flow.ShowKey();
        const std::vector<Str> key = w.flow.Spoken().announcement;
        const std::size_t answered = tasks > 1 ? 2 : 1;
        ASSERT_EQ(key.size(), 1 + answered);  // the heading and the answered tasks
        const std::vector<std::string> drawn = w.drawn();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(key[0].bytes(), drawn[0]);  // "Facit:" or the type's own heading
        std::vector<std::string> spokenKey, drawnKey;
        for (std::size_t t = 1; t <= answered; ++t) {
            EXPECT_EQ(key[t].bytes().rfind("Opgave " + std::to_string(t) + ": ", 0), 0u) << key[t].bytes();
            spokenKey.push_back(Said(key[t]));
        }
        for (const std::string& d : drawn)
            if (d != drawn[0]) drawnKey.push_back(d);
        EXPECT_EQ(spokenKey, drawnKey);
    }
}

// The announcement lasts as long as what it tells of stands on the screen.
TEST(SpokenText, AnnouncementLastsWhileTheMarksOrKeyStand) {
    const std::vector<Str> marks = Strs({"Opgave 1: OK", "Opgave 2: Fejl", "Opgave 3: sprunget over", "Opgave 4: sprunget over"});
    struct Row {
        const char* after;
        std::function<void(Window&)> steps;
        bool marksSaid;  // else nothing is said
    };
    const Row rows[] = {
        {"Kontrol", [](Window& w) { w.flow.CheckAnswers(); }, true},
        {"Kontrol twice blanks the marks", [](Window& w) { w.flow.CheckAnswers(); w.flow.CheckAnswers(); }, false},
        {"Kontrol, then Enter in a box", [](Window& w) { w.flow.CheckAnswers(); w.flow.AnswerKey(3, kEnter); }, true},
        {"Kontrol, then a key in a box", [](Window& w) { w.flow.CheckAnswers(); w.type(3, "5"); }, false},
        {"Kontrol, then a click in a box", [](Window& w) { w.flow.CheckAnswers(); w.flow.AnswerBoxClicked(2); }, false},
        {"Kontrol, then Ny opgave", [](Window& w) { w.flow.CheckAnswers(); w.flow.NewScreen(); }, false},
        {"Kontrol, then the next type", [](Window& w) { w.flow.CheckAnswers(); w.flow.NextTrainingType(); }, false},
        {"Kontrol, blanked, then Kontrol", [](Window& w) { w.flow.CheckAnswers(); w.flow.CheckAnswers(); w.flow.CheckAnswers(); }, true},
        // "Kontrol" over a shown key blanks the column: nothing stands, nothing is said,
        // and the next "Kontrol" draws the marks.
        {"Facit, then Kontrol", [](Window& w) { w.flow.ShowKey(); w.flow.CheckAnswers(); }, false},
        {"Facit, then Kontrol twice", [](Window& w) { w.flow.ShowKey(); w.flow.CheckAnswers(); w.flow.CheckAnswers(); }, true},
        {"Kontrol, Facit, then Kontrol", [](Window& w) { w.flow.CheckAnswers(); w.flow.ShowKey(); w.flow.CheckAnswers(); }, false},
        {"nothing", [](Window&) {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.after);
        Window w;
        w.training(1);
        w.answer(1, w.correct(1));
        w.answer(2, Str(w.correct(2).bytes() + "1"));
        row.steps(w);
        EXPECT_EQ(w.flow.Spoken().announcement, row.marksSaid ? marks : std::vector<Str>{});
    }

    // "Facit" says the key of the answered tasks only; with none answered, nothing.
    Window w;
    w.training(1);
    w.flow.ShowKey();
    EXPECT_TRUE(w.flow.Spoken().announcement.empty());
    w.answer(3, "7");
    w.flow.ShowKey();
    EXPECT_EQ(w.flow.Spoken().announcement, (std::vector<Str>{"Facit:", Str("Opgave 3: ") + w.correct(3)}));
}

// A screen reader speaks a changed description only on the focused object:
// each box tells its own task's mark and key while they stand, otherwise the
// screen's heading. A mark erased by typing is not told again with the key.
TEST(SpokenText, EachBoxTellsItsOwnMarkAndKey) {
    struct Row {
        const char* after;
        std::function<void(Window&)> steps;
        const char* box1;  // "%" stands for task 1's key
        const char* box3;
    };
    const Row rows[] = {
        {"nothing", [](Window&) {}, "Type 1: Hele tal", "Type 1: Hele tal"},
        {"Kontrol", [](Window& w) { w.flow.CheckAnswers(); }, "OK", "sprunget over"},
        {"Kontrol, Facit", [](Window& w) { w.flow.CheckAnswers(); w.flow.ShowKey(); }, "OK, Facit: %", "sprunget over"},
        {"Facit", [](Window& w) { w.flow.ShowKey(); }, "Facit: %", "Type 1: Hele tal"},
        {"Kontrol, a click in a box, Facit",
         [](Window& w) { w.flow.CheckAnswers(); w.flow.AnswerBoxClicked(3); w.flow.ShowKey(); }, "Facit: %",
         "Type 1: Hele tal"},
        // "Kontrol" while something stands blanks the column.
        {"Facit, Kontrol", [](Window& w) { w.flow.ShowKey(); w.flow.CheckAnswers(); }, "Type 1: Hele tal",
         "Type 1: Hele tal"},
        {"Kontrol twice", [](Window& w) { w.flow.CheckAnswers(); w.flow.CheckAnswers(); }, "Type 1: Hele tal",
         "Type 1: Hele tal"},
        // Type 2 has two tasks: box 3 is not in use.
        {"Kontrol, the next type", [](Window& w) { w.flow.CheckAnswers(); w.flow.NextTrainingType(); },
         "Type 2: Afrunding 1", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.after);
        Window w;
        w.training(1);
        w.answer(1, w.correct(1));
        const std::string key = Trim(w.e.AnswerSlots[1].Parts[1].CorrectText.bytes());
        row.steps(w);
        std::string box1 = row.box1;
        if (const auto at = box1.find('%'); at != std::string::npos) box1.replace(at, 1, key);
        const SpokenView& s = w.flow.Spoken();
        EXPECT_EQ(s.answerBoxDescriptions[0].bytes(), box1);
        EXPECT_EQ(s.answerBoxDescriptions[2].bytes(), row.box3);
    }
}

// The picture reads as the copy of the screen, with what is typed but not yet
// stored, and reading it stores nothing: only Enter, "Kontrol" and leaving
// the screen may.
TEST(SpokenText, PictureReadsAsTheCopyAndChangesNothing) {
    Window w;
    w.e.HeadingText = "  Peter 5.b  ";
    w.training(1);
    w.type(2, "4711");
    const AnswerSlotArray answers = w.e.AnswerSlots;
    const TTypeArchive archive = w.e.TypeArchives[1];
    const std::vector<Str> templ = w.e.TemplateLines.items();

    const SpokenView s = w.flow.Spoken();
    EXPECT_EQ(w.e.AnswerSlots, answers);
    EXPECT_EQ(w.e.AnswerSlots[2].Finished, 0);
    EXPECT_EQ(w.e.TypeArchives[1].Answers, archive.Answers);
    EXPECT_EQ(w.e.TypeArchives[1].Numbers, archive.Numbers);
    EXPECT_EQ(w.e.TemplateLines.items(), templ);

    EXPECT_EQ(s.pictureName, Str("Type 1: ") + w.e.TypeLayouts[1].Name);
    ASSERT_GE(s.pictureLines.size(), 6u);
    EXPECT_EQ(s.pictureLines[0], "Peter 5.b");
    EXPECT_EQ(s.pictureLines[1], Str("Type 1: ") + w.e.TypeLayouts[1].Name);
    for (const Str& l : s.pictureLines) {
        EXPECT_FALSE(isBlank(l));
        EXPECT_NE(l.bytes().front(), ' ');
        EXPECT_NE(l.bytes().back(), ' ');
    }
    // Task 2's line, with the typed answer behind it.
    const Str task2 = w.e.TypeArchives[1].Lines[w.e.AnswerSlots[2].Parts[1].Line];
    EXPECT_EQ(s.pictureLines[3].bytes(), Trim(task2.bytes() + "    4711"));
    // The same lines the clipboard gets.
    EXPECT_EQ(s.pictureLines, SpokenLines(w.e.HeadingText, w.flow.ScreenCopyLines()));

    // Every new screen reads anew.
    w.flow.NewScreen();
    EXPECT_NE(w.flow.Spoken().pictureLines, s.pictureLines);
}

// A task is named by its words: the instruction above it and every line of a
// task that takes several, its columns' blanks read as one, rules left out.
TEST(SpokenText, BoxesAreNamedForTheirTaskOrPart) {
    struct Row {
        int type;
        std::function<std::vector<std::string>(const Engine&)> names;
    };
    auto line = [](const Engine& e, int i) { return e.TypeArchives[e.CurrentType()].Lines[i].bytes(); };
    auto squeezed = [](std::string s) {
        std::string out;
        for (char c : Trim(s))
            if (c != ' ' || out.back() != ' ') out += c;
        return out;
    };
    const Row rows[] = {
        {1, [&](const Engine& e) {
             std::vector<std::string> n;
             for (int t = 1; t <= 4; ++t) n.push_back("Opgave " + std::to_string(t) + ": " + squeezed(line(e, t + 1)));
             return n;
         }},
        // "Til nærmeste 25 øre:" above each amount.
        {3, [&](const Engine& e) {
             std::vector<std::string> n;
             for (int t = 1; t <= 3; ++t)
                 n.push_back("Opgave " + std::to_string(t) + ": " + squeezed(line(e, 2 * t - 1)) + " " + squeezed(line(e, 2 * t)));
             n.emplace_back();  // the fourth box is not in use
             return n;
         }},
        // One task over three lines, a blank between them.
        {8, [&](const Engine& e) {
             return std::vector<std::string>{"Opgave 1: " + squeezed(line(e, 1)) + " " + squeezed(line(e, 3)) + " " + squeezed(line(e, 5)), "", "", ""};
         }},
        // The rule under the table's heading is no words.
        {16, [&](const Engine& e) {
             std::vector<std::string> n{"Opgave 1: " + squeezed(line(e, 1)) + " " + squeezed(line(e, 3))};
             for (int t = 2; t <= 4; ++t) n.push_back("Opgave " + std::to_string(t) + ": " + squeezed(line(e, t + 2)));
             return n;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        Window w;
        w.training(r.type);
        const SpokenView& s = w.flow.Spoken();
        std::vector<std::string> names;
        for (const Str& n : s.answerBoxNames) names.push_back(n.bytes());
        EXPECT_EQ(names, r.names(w.e));
        // The task's numbers are in its name (type 1 places them on its lines).
        if (r.type == 1) {
            for (int t = 1; t <= 4; ++t)
                for (int n = 1; n <= 2; ++n)
                    EXPECT_NE(names[static_cast<std::size_t>(t - 1)].find(Trim(w.e.TaskSetups[t][n].Text.bytes())), std::string::npos)
                        << names[static_cast<std::size_t>(t - 1)];
        }
        EXPECT_EQ(s.fractionBoxNames, (std::array<Str, 3>{W("hele tal"), W("tæller"), W("nævner")}));
        EXPECT_TRUE(s.fractionTask.empty());
    }

    Window w;

    w.training(9);  // a fraction screen: the editor's boxes take the answers
    const SpokenView s = w.flow.Spoken();
    for (const Str& n : s.answerBoxNames) EXPECT_TRUE(n.empty());
    // The heading first, so that a new type is heard where the pupil types.
    const Str heading = Str("Type 9: ") + TaskTypeNames(9);
    EXPECT_EQ(s.fractionTask, heading + ". Opgave 1");
    w.answerRightWrongAndLeave();
    EXPECT_EQ(w.flow.Spoken().fractionTask, heading + ". Opgave " + IntStr(w.flow.editor().CurrentTask()));
}

// While the test selection is open no screen is on display: the words of the
// one behind it stay, and the selection changes nothing by being read.
TEST(SpokenText, TheSelectionKeepsTheLastWords) {
    Window w;
    w.training(4);
    w.answer(1, "3");
    const SpokenView before = w.flow.Spoken();
    const AnswerSlotArray answers = w.e.AnswerSlots;
    w.flow.BeginTestSelection();
    EXPECT_EQ(w.flow.Spoken(), before);
    EXPECT_EQ(w.e.AnswerSlots, answers);
    TestSelection().Cancel(w.e);
    w.flow.StartChosenTest();
    EXPECT_EQ(w.flow.Spoken(), before);
    w.flow.Close();
    EXPECT_EQ(w.flow.Spoken(), SpokenView{});
}

TEST(SpokenText, LinesAreTheCopysWithoutBlanks) {
    struct Row {
        const char* heading;
        std::vector<Str> lines;
        std::vector<Str> said;
    };
    const Row rows[] = {
        {"", {" ", "    Type 2: Hele tal", " ", "  12 + 3 =    15 OK", "", "   "}, {"Type 2: Hele tal", "12 + 3 =    15 OK"}},
        {"  Ida  ", {"a", "  b  "}, {"Ida", "a", "b"}},
        {" ", {}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(SpokenLines(r.heading, r.lines), r.said) << r.heading;
    EXPECT_EQ(TaskWord(3), "Opgave 3");
    EXPECT_THROW(FractionBoxName(4), RangeError);
}
