// The fraction answer editor of types 9 and 11 driven as the window drives it
// (keys, typing, clicks on the picture, the two buttons), and how its answers
// are judged, marked, scored and keyed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/answers.h"
#include "fractions/fraction_editor.h"
#include "fractions/fraction_tasks.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawnText;
using ruko::testing::RecordingCanvas;
using ruko::testing::StartType;

namespace {

constexpr char kEnter = 13;
constexpr char kBackspace = 8;

// A fraction screen in training with the editor started on it, as the
// exercise window leaves it: task 1's whole-number box open.
struct EditorScreen {
    explicit EditorScreen(int type = 9, std::uint64_t seed = 5) : e(AllTaskTypes(), seed), ed(e) {
        e.TargetCanvas = &cv;
        StartType(e, type);
        e.SetUpScreen();
        e.RenderScreen();
        e.Mode.StartTraining();
        ed.StartScreen();
        follow();
        cv.clear();
    }

    // Keys as a keyboard sends them to the box with the focus: digits and
    // "b" as themselves, Enter "\r", Esc "\x1b", Backspace "\b"; "@n" puts
    // the focus into box n, as the pupil clicking into that box does.
    void keys(std::string_view s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '@') {
                focus = s[++i] - '0';
                continue;
            }
            const int b = focus;
            std::string text = box(b).text.bytes();
            if (ed.KeyPress(b, s[i])) {
                if (s[i] == kBackspace) {
                    if (!text.empty()) text.pop_back();
                } else {
                    text += s[i];
                }
                ed.TextChanged(b, text);
            }
            follow();
        }
    }
    void click(int x, int y) {
        ed.MouseUp(x, y);
        follow();
    }
    void button11() {
        ed.StartFractionIfAllowed();
        follow();
    }
    void button12() {
        ed.StartOverIfAllowed();
        follow();
    }
    // The window moves the focus whenever the editor asks anew.
    void follow() {
        if (ed.view().focusSerial != serial) {
            serial = ed.view().focusSerial;
            focus = ed.view().focus;
        }
    }
    const EditorBox& box(int k) const { return ed.view().boxes[static_cast<std::size_t>(k - 1)]; }
    std::array<bool, 3> visible() const { return {box(1).visible, box(2).visible, box(3).visible}; }
    TAnswerSlot& slot(int t) { return e.AnswerSlots[t]; }

    // The correct answer of task t set by hand, so a row can say what is right;
    // `kind` is its number of parts.
    void setCorrect(int t, int kind, std::array<int, 3> parts) {
        TAnswerSlot& a = e.AnswerSlots[t];
        a.Kind = static_cast<AnswerForm>(kind);
        for (int p = 1; p <= 3; ++p) {
            a.Parts[p].CorrectNumber = parts[static_cast<std::size_t>(p - 1)];
            a.Parts[p].CorrectText = p <= kind ? IntStr(a.Parts[p].CorrectNumber) : Str();
        }
    }

    RecordingCanvas cv;
    Engine e;
    FractionEditor ed;
    int focus = 0;
    unsigned serial = 0;
};

std::string Readable(std::string_view keys) {
    std::string out;
    for (char k : keys) {
        if (k == kEnter) out += "<Enter>";
        else if (k == 27) out += "<Esc>";
        else if (k == kBackspace) out += "<BS>";
        else out += k;
    }
    return out;
}

const DrawnText* TextAt(const RecordingCanvas& cv, int x, int y, const std::string& text) {
    for (const auto& t : cv.texts)
        if (t.x == x && t.y == y && t.text == text) return &t;
    return nullptr;
}

struct Rect {
    int left, top, width, height;
};
void ExpectBox(const EditorBox& b, Rect r, int points, bool bold, const std::string& where) {
    EXPECT_EQ(b.left, r.left) << where;
    EXPECT_EQ(b.top, r.top) << where;
    EXPECT_EQ(b.width, r.width) << where;
    EXPECT_EQ(b.height, r.height) << where;
    EXPECT_EQ(b.pointSize, points) << where;
    EXPECT_EQ(b.bold, bold) << where;
}

// Type 9's boxes (the last number's column is 23), task 1.
constexpr int kWholeX = 330, kWholeY = 130;     // whole number, kinds 1 and 3
constexpr int kFracX = 370;                     // numerator and denominator of kind 2
constexpr int kMixedX = 430;                    // numerator and denominator of kind 3
constexpr int kNumY = 130, kDenY = 165;

}  // namespace

// ---- keys -------------------------------------------------------------------

TEST(FractionEditor, KeySequences) {
    struct Row {
        const char* keys;
        int kind, finished;
        std::array<const char*, 3> texts;
        std::array<int, 3> numbers;
        int taskAfter;
        std::array<bool, 3> visible;
        int focus;  // 0: no box to look at
        bool b11, b12, pickAllowed;
        int draft = -1;  // the parts of the form the open boxes are building; -1: not looked at
    };
    const Row rows[] = {
        // Finished answers; the mouse was not used, so task 2's whole box opens.
        {"12b7\r8\r", 3, 1, {" 12", " 7", " 8"}, {12, 7, 8}, 2, {1, 0, 0}, 1, true, false, false},
        {"b3\r4\r", 2, 1, {" 3", " 4", ""}, {3, 4, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"b3\r4@2\r", 2, 1, {" 3", " 4", ""}, {3, 4, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"5B3\r4\r", 3, 1, {"  5", " 3", " 4"}, {5, 3, 4}, 2, {1, 0, 0}, 1, true, false, false},
        {"0b3\r4\r", 3, 1, {"  0", " 3", " 4"}, {0, 3, 4}, 2, {1, 0, 0}, 1, true, false, false},
        {"7\r", 1, 1, {"  7", "", ""}, {7, 0, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"7\b8\r", 1, 1, {"  8", "", ""}, {8, 0, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"-3\r", 1, 1, {" -3", "", ""}, {-3, 0, 0}, 2, {1, 0, 0}, 1, true, false, false},
        // Not whole numbers: nothing is stored for the part.
        {"1.5\r", 1, 1, {"", "", ""}, {0, 0, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"3-\r", 1, 1, {"", "", ""}, {0, 0, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"b1,5\r4\r", 2, 1, {"", " 4", ""}, {0, 4, 0}, 2, {1, 0, 0}, 1, true, false, false},
        // Enter with nothing typed closes the box and finishes nothing.
        {"\r", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {0, 0, 0}, 0, true, false, true},
        // A fraction under way is a draft in the boxes: the stored answer
        // stays empty until the pupil finishes it.
        {"b", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {0, 1, 1}, 2, false, false, false, 2},
        {"b\r", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {0, 1, 1}, 2, false, false, false, 2},
        {"b3\r", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {0, 1, 1}, 3, false, false, false, 2},
        {"12b7\r\r", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {1, 1, 1}, 3, false, false, false, 3},
        {"5b", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {1, 1, 1}, 2, false, false, false, 3},
        {"5b@16", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {1, 1, 1}, 0, true, false, false, 3},
        // Esc: in a plain fraction Edit3 ignores it and Edit2 cancels; with a
        // whole-number box both go back to it. With no box left a click may
        // choose a task again.
        {"b3\r\x1b", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {0, 1, 1}, 3, false, false, false, 2},
        {"b3\x1b", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {0, 0, 0}, 0, true, true, true, 0},
        {"5b3\x1b", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {1, 0, 0}, 1, true, false, false, 1},
        {"5b3\r4\x1b", 1, 0, {"", "", ""}, {0, 0, 0}, 1, {1, 0, 0}, 1, true, false, false, 1},
        // After Esc the texts left in the hidden fraction boxes decide.
        {"5b3\r4\x1b\r", 2, 1, {" 3", " 4", ""}, {3, 4, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"5b3\r4\x1b\b6\r", 2, 1, {" 3", " 4", ""}, {3, 4, 0}, 2, {1, 0, 0}, 1, true, false, false},
        {"5b3\x1b\r", 1, 1, {"  5", "", ""}, {5, 0, 0}, 2, {1, 0, 0}, 1, true, false, false},
        // Enter in the whole box of a mixed number whose denominator is empty.
        {"5b3@1\r", 3, 1, {"  5", " 3", ""}, {5, 3, 0}, 2, {1, 0, 0}, 1, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Readable(r.keys));
        EditorScreen s;
        s.keys(r.keys);
        const TAnswerSlot& a = s.slot(1);
        EXPECT_EQ(PartCount(a.EnteredKind), r.kind);
        EXPECT_EQ(a.Finished, r.finished);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(a.Parts[p].EnteredText.bytes(), r.texts[static_cast<std::size_t>(p - 1)]) << "part " << p;
            EXPECT_EQ(a.Parts[p].EnteredNumber, r.numbers[static_cast<std::size_t>(p - 1)]) << "part " << p;
        }
        EXPECT_EQ(s.ed.CurrentTask(), r.taskAfter);
        EXPECT_EQ(s.visible(), r.visible);
        if (r.focus != 0) {
            EXPECT_EQ(s.focus, r.focus);
        }
        EXPECT_EQ(s.ed.view().button11Enabled, r.b11);
        EXPECT_EQ(s.ed.view().button12Enabled, r.b12);
        EXPECT_EQ(s.ed.TaskPickAllowed(), r.pickAllowed);
        if (r.draft >= 0) {
            EXPECT_EQ(PartCount(s.ed.DraftKind()), r.draft);
        }
        if (r.taskAfter == 2) {
            // Task 2 starts empty in its whole-number box; task 1 is kept in the archive.
            EXPECT_EQ(s.slot(2).EnteredKind, AnswerForm::Whole);
            EXPECT_TRUE(s.box(1).text.empty());
            ExpectBox(s.box(1), {334, 211, 80, 68}, 36, false, "task 2 whole box");
            EXPECT_EQ(s.e.TypeArchives[9].Answers[1], a);
        }
    }
}

TEST(FractionEditor, OnlyAllowedKeysReachABox) {
    struct Case {
        int box;
        char key;
        bool reaches;
    };
    const Case cases[] = {
        {1, '7', true},  {1, '0', true},  {1, '-', true},  {1, ',', true},  {1, '.', true},
        {1, 8, true},    {1, 'b', false}, {1, 'B', false}, {1, 13, false},  {1, 'x', false},
        {1, ' ', false}, {1, '/', false}, {2, 27, false},  {3, 27, false},  {2, 13, false},
    };
    for (const Case& c : cases) {
        EditorScreen s;
        if (c.box != 1) s.keys("5b");
        EXPECT_EQ(s.ed.KeyPress(c.box, c.key), c.reaches) << "box " << c.box << " key " << int(c.key);
    }
}

TEST(FractionEditor, BoxesLieWhereTheAnswerPartsGo) {
    struct Case {
        int type;
        const char* keys;
        int box;
        Rect where;
        int points;
        bool bold;
    };
    const Case cases[] = {
        {9, "", 1, {334, 115, 80, 68}, 36, false},
        {9, "b", 2, {358, 115, 60, 32}, 16, true},
        {9, "b", 3, {358, 150, 60, 35}, 16, true},
        {9, "5b", 2, {422, 115, 50, 32}, 16, true},
        {9, "5b", 3, {422, 150, 50, 35}, 16, true},
        {9, "7\r", 1, {334, 211, 80, 68}, 36, false},
        {11, "", 1, {294, 115, 80, 68}, 36, false},
        {11, "b", 2, {318, 115, 60, 32}, 16, true},
        {11, "5b", 3, {382, 150, 50, 35}, 16, true},
        {11, "7\r", 1, {294, 211, 80, 68}, 36, false},
    };
    for (const Case& c : cases) {
        EditorScreen s(c.type);
        s.keys(c.keys);
        const std::string where = "type " + std::to_string(c.type) + " keys " + c.keys;
        EXPECT_TRUE(s.box(c.box).visible) << where;
        EXPECT_TRUE(s.box(c.box).enabled) << where;
        ExpectBox(s.box(c.box), c.where, c.points, c.bold, where);
    }
}

TEST(FractionEditor, FinishedPartsAreDrawnAtTheirBoxes) {
    struct Drawn {
        const char* text;
        int x, y, points;
        bool bold;
    };
    struct Case {
        const char* keys;
        std::vector<Drawn> texts;
        int barLeft, barRight, barY;  // barY 0: no bar
    };
    const Case cases[] = {
        {"12b7\r8\r", {{" 12", 318, 112, 48, false}, {" 7", 422, 115, 20, true}, {" 8", 422, 147, 20, true}},
         414, 462, 147},
        {"b3\r4\r", {{" 3", 358, 115, 20, true}, {" 4", 358, 147, 20, true}}, 350, 398, 147},
        {"7\r", {{"  7", 318, 112, 48, false}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EditorScreen s;
        s.keys(c.keys);
        for (const Drawn& d : c.texts) {
            const DrawnText* t = TextAt(s.cv, d.x, d.y, d.text);
            ASSERT_NE(t, nullptr) << c.keys << ": \"" << d.text << "\"";
            EXPECT_EQ(t->font.pointSize, d.points) << d.text;
            EXPECT_EQ(t->font.bold, d.bold) << d.text;
            EXPECT_EQ(t->font.color, kBlue) << d.text;
        }
        // Nothing else is written (a part may be drawn twice at the same place).
        for (const DrawnText& t : s.cv.texts) {
            bool expected = false;
            for (const Drawn& d : c.texts) expected = expected || (t.text == d.text && t.x == d.x && t.y == d.y);
            EXPECT_TRUE(expected) << c.keys << ": \"" << t.text << "\" at " << t.x << "," << t.y;
        }
        bool bar = false;
        for (const auto& l : s.cv.lines)
            bar = bar || (l.x1 == c.barLeft && l.x2 == c.barRight && l.y1 == c.barY && l.y2 == c.barY && l.width == 3);
        EXPECT_EQ(bar, c.barY != 0) << c.keys;
        EXPECT_EQ(s.cv.lines.size(), c.barY != 0 ? 1u : 0u) << c.keys;
    }
}

// ---- clicks -----------------------------------------------------------------

TEST(FractionEditor, AfterTheMouseIsUsedTask1StaysAndTask2OpensOnlyInItsBox) {
    EditorScreen s;
    s.click(kWholeX, kWholeY);  // nothing typed: the box closes and the click reopens it
    EXPECT_TRUE(s.ed.MouseUsed());
    EXPECT_EQ(s.visible(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(s.focus, 1);
    EXPECT_TRUE(s.ed.view().button11Enabled && s.ed.view().button12Enabled);
    EXPECT_FALSE(s.ed.view().reminder.shown);  // nothing stored yet

    s.keys("7\r");
    EXPECT_EQ(s.ed.CurrentTask(), 1);
    EXPECT_EQ(s.visible(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(s.ed.TaskPickAllowed());
    EXPECT_FALSE(s.ed.view().button11Enabled || s.ed.view().button12Enabled);

    // In task 2's row but beside its box: the task is chosen, no box opens.
    s.click(120, 96 * 2 + 40);
    EXPECT_EQ(s.ed.CurrentTask(), 2);
    EXPECT_EQ(s.visible(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(s.ed.view().button11Enabled && s.ed.view().button12Enabled);
    EXPECT_TRUE(s.ed.TaskPickAllowed());

    s.click(kWholeX, kWholeY + 96);
    EXPECT_EQ(s.visible(), (std::array<bool, 3>{true, false, false}));
    ExpectBox(s.box(1), {334, 211, 80, 68}, 36, false, "task 2");
    s.keys("8\r");
    EXPECT_EQ(s.slot(2).Parts[1].EnteredText.bytes(), "  8");
    EXPECT_EQ(s.slot(1).Parts[1].EnteredText.bytes(), "  7");
}

TEST(FractionEditor, AClickOutsideTheTaskRowsChangesNothing) {
    const struct {
        int x, y;
    } points[] = {
        {579, 130}, {94, 130},          // left and right of the rows
        {300, 125}, {300, 193},         // on the edges of row 1
        {300, 96 * 3 + 50},             // rows 3 and 4 hold no task on a fraction screen
        {300, 96 * 4 + 50}, {300, 60},
    };
    for (const auto& p : points) {
        EditorScreen s;
        s.click(kWholeX, kWholeY);
        s.keys("7\r");
        const FractionEditorView before = s.ed.view();
        const AnswerSlotArray slots = s.e.AnswerSlots;
        s.click(p.x, p.y);
        const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
        EXPECT_EQ(s.ed.CurrentTask(), 1) << where;
        EXPECT_EQ(s.ed.view().boxes, before.boxes) << where;
        EXPECT_EQ(s.ed.view().button11Enabled, before.button11Enabled) << where;
        EXPECT_EQ(s.ed.view().button12Enabled, before.button12Enabled) << where;
        EXPECT_EQ(s.ed.view().focusSerial, before.focusSerial) << where;
        EXPECT_EQ(s.e.AnswerSlots, slots) << where;
        EXPECT_TRUE(s.ed.TaskPickAllowed()) << where;
    }
}

TEST(FractionEditor, AClickWhileABoxHoldsTextIsIgnored) {
    EditorScreen s;
    s.keys("5b3");
    const FractionEditorView before = s.ed.view();
    s.click(kWholeX, kWholeY + 96);  // task 2's whole box
    EXPECT_TRUE(s.ed.MouseUsed());
    EXPECT_EQ(s.ed.CurrentTask(), 1);
    EXPECT_EQ(s.ed.view().boxes, before.boxes);
    EXPECT_EQ(s.ed.view().focusSerial, before.focusSerial);
    EXPECT_FALSE(s.ed.TaskPickAllowed());
    // The answer goes on as typed.
    s.keys("\r4\r");
    const TAnswerSlot& a = s.slot(1);
    EXPECT_EQ(a.EnteredKind, AnswerForm::Mixed);
    EXPECT_EQ(a.Parts[1].EnteredText.bytes(), "  5");
    EXPECT_EQ(a.Parts[2].EnteredText.bytes(), " 3");
    EXPECT_EQ(a.Parts[3].EnteredText.bytes(), " 4");
    EXPECT_EQ(s.ed.CurrentTask(), 1);  // the click counts as using the mouse
}

// A click on a part of a finished answer reopens that part empty, refills the
// other boxes with what is stored (as typed, so that a box of two characters
// takes a two-digit whole number), and shows the stored answer on the note.
TEST(FractionEditor, ClickOnAFinishedPartReopensIt) {
    struct Row {
        const char* answer;
        int x, y;
        int opened;
        std::array<const char*, 3> boxTexts;  // of the boxes that are not opened
        std::array<bool, 4> labels;
        std::array<const char*, 3> labelTexts;
        const char* retype;
        std::array<const char*, 3> after;
        int kindAfter;
    };
    const Row rows[] = {
        {"b3\r4\r", kFracX, kNumY, 2, {"", "", "4"}, {false, true, true, true}, {"", " 3", " 4"},
         "5\r", {" 5", " 4", ""}, 2},
        {"b3\r4\r", kFracX, kDenY, 3, {"", "3", ""}, {false, true, true, true}, {"", " 3", " 4"},
         "8\r", {" 3", " 8", ""}, 2},
        {"12b7\r8\r", kWholeX, kWholeY, 1, {"", "7", "8"}, {true, true, true, true}, {" 12", " 7", " 8"},
         "13\r", {" 13", " 7", " 8"}, 3},
        {"12b7\r8\r", kMixedX, kNumY, 2, {"12", "", "8"}, {true, true, true, true}, {" 12", " 7", " 8"},
         "5\r", {" 12", " 5", " 8"}, 3},
        {"12b7\r8\r", kMixedX, kDenY, 3, {"12", "7", ""}, {true, true, true, true}, {" 12", " 7", " 8"},
         "9\r", {" 12", " 7", " 9"}, 3},
        {"7\r", kWholeX, kWholeY, 1, {"", "", ""}, {true, false, false, false}, {"  7", "", ""},
         "8\r", {"  8", "", ""}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.answer) + " clicked at " + std::to_string(r.x) + "," + std::to_string(r.y));
        EditorScreen s;
        s.keys(r.answer);
        ASSERT_EQ(s.ed.CurrentTask(), 2);
        // Task 2's empty box is open; the click closes it and goes to task 1.
        s.click(r.x, r.y);
        EXPECT_EQ(s.ed.CurrentTask(), 1);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(s.box(k).visible, k == r.opened) << "box " << k;
            if (k != r.opened) {
                EXPECT_EQ(s.box(k).text.bytes(), r.boxTexts[static_cast<std::size_t>(k - 1)]) << "box " << k;
            }
        }
        EXPECT_TRUE(s.box(r.opened).text.empty());
        EXPECT_EQ(s.focus, r.opened);
        EXPECT_TRUE(s.ed.view().button11Enabled && s.ed.view().button12Enabled);
        const ReminderView& note = s.ed.view().reminder;
        EXPECT_TRUE(note.shown);
        EXPECT_EQ(note.labelShown, r.labels);
        for (std::size_t i = 0; i < 3; ++i) {
            if (r.labels[i]) {
                EXPECT_EQ(note.labelText[i].bytes(), r.labelTexts[i]) << "label " << i + 1;
            }
        }
        s.keys(r.retype);
        const TAnswerSlot& a = s.slot(1);
        EXPECT_EQ(PartCount(a.EnteredKind), r.kindAfter);
        for (int p = 1; p <= r.kindAfter; ++p)
            EXPECT_EQ(a.Parts[p].EnteredText.bytes(), r.after[static_cast<std::size_t>(p - 1)]) << "part " << p;
        EXPECT_FALSE(s.ed.view().reminder.shown);
        EXPECT_EQ(s.ed.CurrentTask(), 1);
        EXPECT_EQ(s.visible(), (std::array<bool, 3>{false, false, false}));
    }
}

TEST(FractionEditor, ABoxPlacedForType11) {
    EditorScreen s(11);
    s.keys("b1\r3\r");
    s.click(kFracX - 40, kNumY);  // type 11's fraction sits five columns further left
    EXPECT_EQ(s.ed.CurrentTask(), 1);
    EXPECT_TRUE(s.box(2).visible);
    ExpectBox(s.box(2), {318, 115, 60, 32}, 16, true, "numerator");
}

// ---- the buttons ------------------------------------------------------------

TEST(FractionEditor, StartOverKeepsTheStoredAnswerUntilTypedOver) {
    EditorScreen s;
    s.keys("12b7\r8\r");
    s.click(kMixedX, kNumY);
    s.cv.clear();
    s.button12();
    const ReminderView& note = s.ed.view().reminder;
    EXPECT_TRUE(note.shown);
    EXPECT_EQ(note.labelShown, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(note.labelText[0].bytes(), " 12");
    EXPECT_EQ(note.labelText[1].bytes(), " 7");
    EXPECT_EQ(note.labelText[2].bytes(), " 8");
    const TAnswerSlot& a = s.slot(1);
    EXPECT_EQ(a.EnteredKind, AnswerForm::Mixed);
    EXPECT_EQ(a.Parts[1].EnteredText.bytes(), " 12");
    EXPECT_EQ(a.Parts[3].EnteredText.bytes(), " 8");
    EXPECT_EQ(s.ed.DraftKind(), AnswerForm::Whole);
    EXPECT_EQ(s.visible(), (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(s.box(1).text.empty() && s.box(2).text.empty() && s.box(3).text.empty());
    ExpectBox(s.box(1), {334, 115, 80, 68}, 36, false, "whole box");
    EXPECT_EQ(s.focus, 1);
    EXPECT_TRUE(s.ed.view().button11Enabled);
    // The whole answer area, bar included, is erased.
    bool erased = false;
    for (const auto& r : s.cv.rects)
        erased = erased || (r.x1 == 310 && r.y1 == 112 && r.x2 == 469 && r.y2 == 183 && r.brush == kWhite);
    EXPECT_TRUE(erased);

    s.keys("4\r");
    EXPECT_EQ(a.EnteredKind, AnswerForm::Whole);
    EXPECT_EQ(a.Parts[1].EnteredText.bytes(), "  4");
    EXPECT_EQ(a.Parts[1].EnteredNumber, 4);
}

TEST(FractionEditor, ButtonsAfterACancelledFraction) {
    {
        EditorScreen s;
        s.keys("b3\x1b");
        // No box is left: a click chooses the task again and opens its box.
        s.click(kFracX, kNumY);
        EXPECT_EQ(s.visible(), (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(s.slot(1).EnteredKind, AnswerForm::Whole);
        s.button11();
        EXPECT_EQ(s.ed.DraftKind(), AnswerForm::Fraction);
        EXPECT_EQ(s.visible(), (std::array<bool, 3>{false, true, true}));
        EXPECT_TRUE(s.box(2).text.empty());
        EXPECT_EQ(s.focus, 2);
        s.keys("1\r2\r");
        EXPECT_EQ(s.slot(1).Parts[1].EnteredText.bytes(), " 1");
        EXPECT_EQ(s.slot(1).Parts[2].EnteredText.bytes(), " 2");
    }
    {
        EditorScreen s;
        s.keys("b3\x1b");
        s.button12();
        EXPECT_EQ(s.slot(1).EnteredKind, AnswerForm::Whole);
        EXPECT_EQ(s.visible(), (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(s.focus, 1);
        EXPECT_FALSE(s.ed.view().reminder.shown);  // nothing was stored
        s.keys("6\r");
        EXPECT_EQ(s.slot(1).Parts[1].EnteredText.bytes(), "  6");
    }
    {
        // A chosen test that no longer runs: both buttons do nothing.
        EditorScreen s;
        s.keys("b3\x1b");
        s.e.Mode.BeginTestSelection();
        s.button11();
        s.button12();
        EXPECT_EQ(s.ed.DraftKind(), AnswerForm::None);
        EXPECT_EQ(s.visible(), (std::array<bool, 3>{false, false, false}));
    }
}

// Ways a stored answer and the picture came apart: after each, the stored
// answer is what the pupil last finished, and it is what is drawn.
TEST(FractionEditor, AnAnswerLeftUnfinishedStaysAsItWasDrawn) {
    struct Row {
        const char* how;
        const char* answer;     // finished first
        int clickX, clickY;     // a click on a part of it
        const char* then;       // keys, "!" for "Start helt forfra"
        std::array<const char*, 3> stored;
        int kind;
    };
    const Row rows[] = {
        {"whole part clicked, b, a click away", "12b7\r8\r", kWholeX, kWholeY, "b", {" 12", " 7", " 8"}, 3},
        {"numerator clicked, a click away", "12b7\r8\r", kMixedX, kNumY, "", {" 12", " 7", " 8"}, 3},
        {"start over, a click away", "b3\r4\r", kFracX, kNumY, "!", {" 3", " 4", ""}, 2},
        {"start over, b, a click away", "b3\r4\r", kFracX, kNumY, "!b", {" 3", " 4", ""}, 2},
        {"start over, b, Esc, a click away", "1b2\r3\r", kWholeX, kWholeY, "!b\x1b", {"  1", " 2", " 3"}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        EditorScreen s;
        s.keys(r.answer);
        s.click(r.clickX, r.clickY);
        s.cv.clear();
        for (const char* k = r.then; *k; ++k) {
            if (*k == '!') s.button12();
            else s.keys(std::string(1, *k));
        }
        s.click(kWholeX, kWholeY + 96);  // task 2
        EXPECT_EQ(s.ed.CurrentTask(), 2);
        const TAnswerSlot& a = s.slot(1);
        EXPECT_EQ(PartCount(a.EnteredKind), r.kind);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(a.Parts[p].EnteredText.bytes(), r.stored[static_cast<std::size_t>(p - 1)]) << "part " << p;
        // Drawn again as stored, bar included.
        for (int p = 1; p <= r.kind; ++p)
            EXPECT_NE(s.cv.findText(r.stored[static_cast<std::size_t>(p - 1)]), nullptr) << "part " << p << " drawn";
        EXPECT_FALSE(s.cv.lines.empty()) << "the bar is drawn";
    }
}

// ---- marks and archive --------------------------------------------------------

TEST(FractionEditor, ChangingAnAnswerTakesTheMarksAway) {
    EditorScreen s;
    s.setCorrect(1, 1, {7, 0, 0});
    s.e.Mode.MarksDrawn();
    s.keys("7\r");  // finishing erases the mark column
    EXPECT_FALSE(s.e.Mode.MarksShown());
    bool erased = false;
    for (const auto& r : s.cv.rects)
        erased = erased || (r.x1 == 469 && r.y1 == 90 && r.x2 == 690 && r.y2 == 290 && r.brush == kWhite);
    EXPECT_TRUE(erased);

    s.keys("\r");  // task 2 left empty
    s.e.Mode.MarksDrawn();
    s.click(kWholeX, kWholeY);  // reopening a whole box erases it too
    EXPECT_FALSE(s.e.Mode.MarksShown());
    // So the next "Kontrol" marks again.
    s.cv.clear();
    DrawMarks(s.e, 0);
    EXPECT_NE(TextAt(s.cv, 470, s.slot(1).AnchorY, "OK"), nullptr);
}

TEST(FractionEditor, ATestKeepsEveryStoredPartInTheArchive) {
    EditorScreen s;
    s.e.Mode.StartTest();
    s.keys("12b7\r8\r");
    EXPECT_EQ(s.e.TypeArchives[9].Answers[1], s.slot(1));
    EXPECT_EQ(s.slot(1).Parts[1].EnteredText.bytes(), " 12");
}

// Leaving the screen with a draft in the boxes keeps what was typed, as a text
// box's typing is kept; a draft with nothing typed leaves the answer as it was.
TEST(FractionEditor, LeavingTheScreenKeepsWhatWasTyped) {
    EditorScreen s;
    s.e.Mode.StartTest();
    s.keys("12b7");
    EXPECT_EQ(s.slot(1).Parts[1].EnteredText.bytes(), "") << "nothing is stored while the answer is under way";
    s.ed.LeaveScreen();
    const TAnswerSlot& a = s.slot(1);
    EXPECT_EQ(a.EnteredKind, AnswerForm::Mixed);
    EXPECT_EQ(a.Parts[1].EnteredText.bytes(), " 12");
    EXPECT_EQ(a.Parts[2].EnteredText.bytes(), " 7");
    EXPECT_EQ(a.Parts[3].EnteredText.bytes(), "");
    EXPECT_EQ(s.e.TypeArchives[9].Answers[1], a);
    EXPECT_EQ(s.visible(), (std::array<bool, 3>{false, false, false}));

    EditorScreen t;
    t.keys("7\r");
    t.click(kWholeX, kWholeY);  // task 1 reopened, nothing typed
    t.ed.LeaveScreen();
    EXPECT_EQ(t.slot(1).Parts[1].EnteredText.bytes(), "  7");
}

// ---- judging ----------------------------------------------------------------

TEST(FractionJudging, MarksScoresAndCheckResults) {
    struct Row {
        int kind;
        std::array<int, 3> correct;
        const char* keys;
        bool value, form, missing;
        const char* mark;  // "(OK)" comes with "reducer" under it; "" no mark
        TaskResult score;
    };
    const Row rows[] = {
        {2, {1, 2, 0}, "b1\r2\r", true, true, false, "OK", TaskResult::Right},
        {2, {1, 2, 0}, "b2\r4\r", true, false, false, "(OK)", TaskResult::Wrong},      // not reduced
        {2, {1, 2, 0}, "b1\r3\r", false, false, false, "Fejl", TaskResult::Wrong},
        {2, {3, 4, 0}, "b3\r0\r", false, false, true, "Fejl", TaskResult::Wrong},      // denominator 0
        {2, {3, 4, 0}, "0b3\r4\r", true, false, false, "(OK)", TaskResult::Wrong},     // 0 3/4 for 3/4
        {3, {4, 1, 4}, "4b1\r4\r", true, true, false, "OK", TaskResult::Right},
        {3, {4, 1, 4}, "b17\r4\r", true, false, false, "(OK)", TaskResult::Wrong},     // improper
        {3, {4, 1, 4}, "4b2\r8\r", true, false, false, "(OK)", TaskResult::Wrong},
        {3, {4, 1, 4}, "4b1\r5\r", false, false, false, "Fejl", TaskResult::Wrong},
        {1, {10, 0, 0}, "10\r", true, true, false, "OK", TaskResult::Right},
        {1, {10, 0, 0}, "b20\r2\r", true, false, false, "(OK)", TaskResult::Wrong},
        {1, {10, 0, 0}, "11\r", false, false, false, "Fejl", TaskResult::Wrong},
        // A mixed number finished without its denominator: marked wrong, scored skipped.
        {3, {4, 1, 4}, "4b1@1\r", false, false, true, "Fejl", TaskResult::Skipped},
        // Nothing stored for the part: wrong on screen, skipped in the score.
        {2, {1, 2, 0}, "1.5\r", false, false, false, "Fejl", TaskResult::Skipped},
        {2, {1, 2, 0}, "\r", false, false, false, "", TaskResult::Skipped},
        // A cancelled fraction leaves nothing stored: skipped.
        {2, {3, 4, 0}, "b3\x1b", false, false, false, "", TaskResult::Skipped},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Readable(r.keys));
        EditorScreen s;
        s.setCorrect(1, r.kind, r.correct);
        s.keys(r.keys);
        const CheckResult c = CheckAnswer(s.e, 1);
        EXPECT_EQ(c.valueCorrect, r.value);
        EXPECT_EQ(c.formCorrect, r.form);
        EXPECT_EQ(c.partMissing, r.missing);

        s.cv.clear();
        s.e.Mode.MarksErased();
        DrawMarks(s.e, 0);
        const int y = s.slot(1).AnchorY;
        std::vector<std::string> marks;
        for (const auto& t : s.cv.texts) {
            EXPECT_EQ(t.x, 470);
            EXPECT_EQ(t.font.pointSize, 16);
            EXPECT_TRUE(t.font.bold);
            EXPECT_EQ(t.font.color, kBlue);
            marks.push_back(t.text + "@" + std::to_string(t.y - y));
        }
        std::vector<std::string> want;
        if (std::string(r.mark) == "(OK)") want = {"(OK)@0", "reducer@20"};
        else if (*r.mark) want = {std::string(r.mark) + "@0"};
        EXPECT_EQ(marks, want);

        ScoreScreen(s.e);
        EXPECT_EQ(s.e.TaskResults[9][1], r.score);
        EXPECT_EQ(s.e.TaskResults[9][2], TaskResult::Skipped);  // task 2 untouched
    }
}

// A change begun on a finished answer and cancelled leaves the answer as it
// was: judged, marked, scored and drawn as before.
TEST(FractionJudging, ACancelledChangeKeepsTheFinishedAnswer) {
    EditorScreen s;
    s.setCorrect(1, 1, {7, 0, 0});
    s.keys("7\r");
    s.click(kWholeX, kWholeY);
    s.keys("b3\x1b");
    ASSERT_EQ(s.slot(1).EnteredKind, AnswerForm::Whole);
    ASSERT_EQ(s.slot(1).Finished, 1);
    EXPECT_EQ(s.slot(1).Parts[1].EnteredText.bytes(), "  7");
    EXPECT_NE(s.cv.findText("  7"), nullptr) << "the answer is drawn again";
    s.cv.clear();
    DrawMarks(s.e, 0);
    ASSERT_EQ(s.cv.texts.size(), 1u);
    EXPECT_EQ(s.cv.texts[0].text, "OK");
    ScoreScreen(s.e);
    EXPECT_EQ(s.e.TaskResults[9][1], TaskResult::Right);
}

TEST(FractionJudging, KontrolTwiceAndFacit) {
    EditorScreen s;
    s.keys("7\r");  // task 1 answered, task 2 not
    s.cv.clear();
    DrawAnswerKey(s.e, 123);
    EXPECT_TRUE(s.e.Mode.MarksShown());
    EXPECT_EQ(s.ed.CurrentTask(), 2);
    ASSERT_FALSE(s.cv.rects.empty());
    EXPECT_EQ(s.cv.rects[0].x1, 570);
    EXPECT_EQ(s.cv.rects[0].y1, 90);
    const DrawnText* heading = s.cv.findText("Facit:");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x, 570);
    EXPECT_EQ(heading->y, 91);
    const std::string key1 = CorrectAnswerText(s.e, 1, 255).bytes();
    const DrawnText* k1 = TextAt(s.cv, 570, s.slot(1).AnchorY, key1);
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(k1->font.pointSize, 16);
    EXPECT_FALSE(k1->font.bold);
    EXPECT_EQ(s.cv.texts.size(), 2u) << "task 2 has no answer and gets no key";

    // "Kontrol" while the key is shown only blanks the mark column.
    s.cv.clear();
    DrawMarks(s.e, 0);
    EXPECT_TRUE(s.cv.texts.empty());
    ASSERT_EQ(s.cv.rects.size(), 1u);
    EXPECT_EQ(s.cv.rects[0].x1, 469);
    EXPECT_EQ(s.cv.rects[0].x2, 690);
}

// ---- a new screen --------------------------------------------------------------

// In training "Ny opgave" makes a new screen in the same live records: what
// was typed on the last one must not turn up in the answer to the new one.
TEST(FractionEditor, ANewScreenStartsFromEmptyAnswers) {
    bool tried = false;
    for (std::uint64_t seed = 1; seed <= 200 && !tried; ++seed) {
        EditorScreen s(9, seed);
        // Task 2 answered as a mixed number on the first screen.
        s.keys("\r");
        s.click(kWholeX, kWholeY + 96);
        s.keys("1b1\r6\r");
        ASSERT_EQ(s.slot(2).Parts[3].EnteredText, " 6");
        s.e.SetUpScreen();
        s.e.RenderScreen();
        if (s.slot(2).Kind != AnswerForm::Fraction) continue;  // the case where part 3 goes unused
        tried = true;
        s.ed.StartScreen();
        s.follow();
        s.keys("\r");
        s.click(kWholeX, kWholeY + 96);
        // A mixed number left without its denominator.
        const std::string numerator = std::to_string(s.slot(2).Parts[1].CorrectNumber);
        s.keys("0b" + numerator + "@1\r");
        const TAnswerSlot& a = s.slot(2);
        ASSERT_EQ(a.EnteredKind, AnswerForm::Mixed);
        EXPECT_EQ(a.Parts[3].EnteredText.bytes(), "") << "seed " << seed;
        EXPECT_EQ(a.Parts[3].EnteredNumber, 0) << "seed " << seed;
        EXPECT_TRUE(CheckAnswer(s.e, 2).partMissing);
        ScoreScreen(s.e);
        EXPECT_EQ(s.e.TaskResults[9][2], TaskResult::Skipped);
        EXPECT_EQ(FractionAnswerText(s.e, 2).bytes(), "  0 " + numerator + "/");
    }
    EXPECT_TRUE(tried);
}
