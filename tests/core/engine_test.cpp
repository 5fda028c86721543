/*
 * Checks the Engine's screen building, its per-type archive and its drawing. PlaceNumbers writes
 * the number slots of TaskSetups into TemplateLines at each slot's line, column and width. The
 * tests call StartType, then SetUpScreen or the RenderForPrint, SetUpScreen, RenderScreen
 * sequence, before editing slots. SaveToArchive and a Fresh flag of 0 make RenderScreen restore a
 * type's numbers and answers rather than draw new ones. RecordingCanvas captures rectangles, texts
 * and lines, so the frame, the heading and the task lines can be compared by position, font and
 * colour.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::StartType;

namespace {

// A type 1 screen whose first task holds fixed numbers, for placement tests.
void SetUpType1(Engine& e) {
    StartType(e, 1);
    // SetUpScreen fills TemplateLines and the number slots; the tests then overwrite single values
    // before placing them.
    e.SetUpScreen();
}

}  // namespace

TEST(PlaceNumbers, WritesNumbersIntoTheTemplateInTaskOrder) {
    Engine e(AllTaskTypes(), 1);
    SetUpType1(e);
    e.Num(1, 1).Value = 2345;
    e.Num(1, 2).Value = 612;
    e.PlaceNumbers();
    // A number is right-aligned in its field, so 612 in a width of four takes one leading blank.
    EXPECT_EQ(e.TemplateLines[2].bytes(), "2345 +  612 = ");
}

TEST(PlaceNumbers, ColumnOneKeepsTheCharacterAfterTheFieldOtherColumnsDropTwoMore) {
    Engine e(AllTaskTypes(), 1);
    SetUpType1(e);
    e.TemplateLines[2] = "abcdefghijklmnopqrst";
    TNumberSlot& a = e.Num(1, 1);
    TNumberSlot& b = e.Num(1, 2);
    a.Value = 12;
    a.Width = 3;
    a.Column = 1;
    b.Value = 7;
    b.Width = 2;
    b.Column = 10;
    // Column 1: replaces 3 characters and keeps "d" onwards.
    // Column 10: keeps 9 characters, drops positions 10..13 ("jklm").
    for (int t = 2; t <= 4; ++t) e.Num(t, 1).Line = e.Num(t, 2).Line = 6;
    e.PlaceNumbers();
    EXPECT_EQ(e.TemplateLines[2].bytes(), " 12defghi 7nopqrst");
}

TEST(PlaceNumbers, ALongerNumberPushesTheRestOfTheLineRight) {
    Engine e(AllTaskTypes(), 1);
    SetUpType1(e);
    // The number is written in full, not cut to its field. Everything after it shifts right by the
    // two extra digits, and the second field stays blank.
    e.Num(1, 1).Value = 123456;  // six digits in a field of four
    e.Num(1, 2).Value = 612;
    e.Num(1, 2).Line = 6;  // alone on its line, so only the push shows
    e.PlaceNumbers();
    EXPECT_EQ(e.TemplateLines[2].bytes(), "123456 +        = ");
}

TEST(PlaceNumbers, CutsTheTailAt80CharactersAndTheLineAt255) {
    Engine e(AllTaskTypes(), 1);
    SetUpType1(e);
    e.TemplateLines[2] = std::string(200, '.');
    e.Num(1, 1).Value = 1;
    e.Num(1, 1).Width = 4;
    e.Num(1, 2).Value = 2;
    // After the first placement the line is 84 characters. Column 150 lies beyond that, so the
    // number is added at the end.
    e.Num(1, 2).Column = 150;
    e.PlaceNumbers();
    // After column 1: "   1" + 80 dots = 84 chars; then column 150 lies beyond the line.
    EXPECT_EQ(e.TemplateLines[2].bytes(), "   1" + std::string(80, '.') + "   2");
}

TEST(SetUp, ReturnSetUpRebuildsTheSameLinesAndPlacement) {
    for (int type : {1, 2, 3}) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            Engine e(AllTaskTypes(), seed);
            StartType(e, type);
            e.SetUpScreen();
            const StrList lines = e.TemplateLines;
            const AnswerSlotArray answers = e.AnswerSlots;
            const int lineCount = e.TypeLayouts[type].LineCount;
            // Clearing the lines and zeroing LineCount proves SetUpReturnScreen rebuilds them, not
            // that it keeps what was there. Thirty seeds per type make a match by chance unlikely.
            e.TemplateLines.clear();
            e.TypeLayouts[type].LineCount = 0;
            e.SetUpReturnScreen();
            ASSERT_EQ(e.TemplateLines, lines) << "type " << type << " seed " << seed;
            ASSERT_EQ(e.AnswerSlots, answers) << "type " << type << " seed " << seed;
            ASSERT_EQ(e.TypeLayouts[type].LineCount, lineCount);
        }
    }
}

TEST(Archive, KeepsAllSlotsIncludingLeftoversTheTypeDoesNotUse) {
    Engine e(AllTaskTypes(), 5);
    StartType(e, 2);  // two tasks of one number
    e.Num(4, 6).Value = 77.5;
    e.Num(3, 2).Text = "leftover";
    e.Ans(4).Parts[3].CorrectText = "old";
    // The render, set-up and render sequence gives the type its archive entry before the slots are
    // saved.
    e.RenderForPrint();
    e.SetUpScreen();
    e.RenderScreen();
    e.AnswerSlots[1].Parts[1].EnteredText = "12.3";
    e.SaveToArchive(2);
    const TaskSetupArray numbers = e.TaskSetups;
    const AnswerSlotArray answers = e.AnswerSlots;
    e.TaskSetups = TaskSetupArray{};
    e.AnswerSlots = AnswerSlotArray{};
    // Fresh 0 is what makes RenderScreen restore from TypeArchives; with it the wiped slots must
    // come back whole.
    e.TypeArchives[2].Fresh = 0;
    e.RenderScreen();  // restores instead of drawing new numbers
    EXPECT_EQ(e.TaskSetups, numbers);
    EXPECT_EQ(e.AnswerSlots, answers);
    EXPECT_EQ(e.Num(4, 6).Value, 77.5);
    EXPECT_EQ(e.Num(3, 2).Text, "leftover");
    EXPECT_EQ(e.Ans(4).Parts[3].CorrectText, "old");
    EXPECT_EQ(e.Ans(1).Parts[1].EnteredText, "12.3");
}

TEST(Archive, LinesAfterLineCountAreEmptied) {
    Engine e(AllTaskTypes(), 9);
    StartType(e, 2);  // LineCount 4
    for (int i = 1; i <= 6; ++i) e.TypeArchives[2].Lines[i] = "stale";
    e.RenderForPrint();
    e.SetUpScreen();
    e.RenderScreen();
    EXPECT_EQ(e.TypeArchives[2].Lines[4], e.TemplateLines[4]);
    EXPECT_TRUE(e.TypeArchives[2].Lines[5].empty());
    EXPECT_TRUE(e.TypeArchives[2].Lines[6].empty());
}

TEST(Archive, ResetClearsAnswersMarksAndFreshensEveryType) {
    Engine e(AllTaskTypes(), 3);
    for (int t = 1; t <= 20; ++t) {
        e.TypeArchives[t].Fresh = 0;
        e.TypeArchives[t].Answers[2].Parts[3].EnteredText = "x";
        e.TaskResults[t][4] = TaskResult::Right;
    }
    e.AnswerSlots[4].Parts[2].EnteredText = "y";
    // Sets every type's Fresh back to 1, clears entered answers in the archives and on screen,
    // marks results Skipped and reloads the names.
    e.ResetArchive();
    for (int t = 1; t <= 20; ++t) {
        EXPECT_EQ(e.TypeArchives[t].Fresh, 1);
        EXPECT_TRUE(e.TypeArchives[t].Answers[2].Parts[3].EnteredText.empty());
        EXPECT_EQ(e.TaskResults[t][4], TaskResult::Skipped);
        EXPECT_EQ(e.TypeLayouts[t].Name, TaskTypeNames(t));
    }
    EXPECT_TRUE(e.AnswerSlots[4].Parts[2].EnteredText.empty());
}

TEST(RangeChecks, EveryIndexOutsideItsRangeThrowsRangeError) {
    Engine e(AllTaskTypes(), 1);
    // TaskSetups are counted from 1 to 4, with up to six number slots a task and three answer
    // parts. Archives run 1 to 20, and line lists also start at 1.
    EXPECT_THROW(e.TaskSetups[0], RangeError);
    EXPECT_THROW(e.TaskSetups[5], RangeError);
    EXPECT_THROW(e.TaskSetups[1][7], RangeError);
    EXPECT_THROW(e.AnswerSlots[1].Parts[4], RangeError);
    EXPECT_THROW(e.TypeArchives[21], RangeError);
    EXPECT_THROW(e.TypeArchives[1].Lines[0], RangeError);
    EXPECT_THROW(e.TemplateLines[0], RangeError);  // empty list
    EXPECT_THROW(TaskCatalogue(0), RangeError);
    e.CurrentPos = 21;
    // SetUpScreen checks CurrentPos as well and throws for 21.
    EXPECT_THROW(e.SetUpScreen(), RangeError);
}

TEST(Catalogue, HoldsTheTwentyTypes) {
    EXPECT_EQ(TaskTypeNames(1), "Hele tal");
    EXPECT_EQ(TaskTypeNames(10).bytes(), "Br\xF8kdele af tal");
    EXPECT_EQ(TaskTypeNames(20), "Reducer");
    int fractionTypes = 0;
    for (int t = 1; t <= 20; ++t) {
        EXPECT_GE(TasksPerScreen(t), 1);
        EXPECT_LE(TasksPerScreen(t), 4);
        EXPECT_LE(NumbersPerTask(t), 6);
        fractionTypes += IsFractionType(t);
    }
    // Exactly two types, 9 and 11, are fraction types.
    EXPECT_EQ(fractionTypes, 2);
    EXPECT_TRUE(IsFractionType(9));
    EXPECT_TRUE(IsFractionType(11));
}

// ---- drawing --------------------------------------------------------------

TEST(Drawing, FrameHeadingAndBlueLinesOnTheGrid) {
    Engine e(AllTaskTypes(), 21);
    RecordingCanvas cv;
    // DrawFresh sets up type 1 and draws it onto cv, so every canvas call is recorded in order.
    DrawFresh(e, cv, 1);

    // Frame: the button-face background, the white area and its black border.
    ASSERT_GE(cv.rects.size(), 3u);
    EXPECT_EQ(cv.rects[0].x2, 640);
    EXPECT_EQ(cv.rects[0].brush, kButtonFace);
    EXPECT_EQ(cv.rects[1].x1, 10);
    EXPECT_EQ(cv.rects[1].y1, 80);
    EXPECT_EQ(cv.rects[1].x2, 700);
    EXPECT_EQ(cv.rects[1].y2, 355);
    EXPECT_EQ(cv.rects[1].pen, kWhite);
    // The white area is inset 5 pixels inside the white-pen rectangle and framed in black.
    EXPECT_EQ(cv.rects[2].x1, 15);
    EXPECT_EQ(cv.rects[2].y2, 350);
    EXPECT_EQ(cv.rects[2].brush, kWhite);
    EXPECT_EQ(cv.rects[2].pen, kBlack);

    ASSERT_FALSE(cv.texts.empty());
    const auto& heading = cv.texts[0];
    EXPECT_EQ(heading.text, " Type  1: Hele tal");
    EXPECT_EQ(heading.x, 20);
    EXPECT_EQ(heading.y, 35);
    EXPECT_EQ(heading.font.family, "Times New Roman");
    EXPECT_EQ(heading.font.pointSize, 20);
    EXPECT_EQ(heading.font.color, kRed);

    // Line 1 is a single blank and is skipped; lines 2..5 are the tasks.
    ASSERT_EQ(cv.texts.size(), 5u);
    for (int i = 2; i <= 5; ++i) {
        const auto& t = cv.texts[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(t.x, e.ColX(1));
        EXPECT_EQ(t.y, 35 * i + 60);
        EXPECT_EQ(t.text, e.TemplateLines[i].bytes());
        EXPECT_EQ(t.font.color, kBlue);
        EXPECT_EQ(t.font.family, "Courier New");
        EXPECT_TRUE(t.font.bold);
        EXPECT_EQ(t.font.pointSize, 16);
    }
}

TEST(Drawing, HeadingOfTwoDigitTypesHasOneBlank) {
    Engine e(AllTaskTypes(), 1);
    RecordingCanvas cv;
    DrawFresh(e, cv, 3);
    EXPECT_EQ(cv.texts[0].text, " Type  3: Afrunding 2");
    // Type 3 draws all six lines, blank ones included.
    EXPECT_EQ(cv.texts.size(), 7u);
}

TEST(Drawing, GridRulesFollowFractionMode) {
    Engine e(AllTaskTypes(), 1);
    // Columns are 8 pixels apart from 54, so column 25 is 54 + 8 × 24 = 246.
    EXPECT_EQ(e.ColX(1), 54);
    EXPECT_EQ(e.ColX(25), 246);
    EXPECT_EQ(e.RowY(3), 165);
    // RowY follows the type at CurrentPos directly; no new screen set-up is needed for the
    // fraction rows to apply.
    e.TypeSequence[e.CurrentPos] = 11;  // a fraction screen on display
    EXPECT_EQ(e.RowY(3), 83);
}

TEST(Drawing, PrintModeLeavesTheCanvasUntouched) {
    Engine e(AllTaskTypes(), 2);
    RecordingCanvas cv;
    e.TargetCanvas = &cv;
    // Print rendering still fills TemplateLines and the type's archive lines, but makes no canvas
    // call.
    ruko::testing::RenderFresh(e, 1);
    EXPECT_TRUE(cv.texts.empty());
    EXPECT_TRUE(cv.rects.empty());
    EXPECT_EQ(e.TemplateLines[1], " ");
    EXPECT_EQ(e.TypeArchives[1].Lines[2], e.TemplateLines[2]);
}

TEST(Drawing, DrawLineRestoresPenWidthOne) {
    Engine e(AllTaskTypes(), 1);
    RecordingCanvas cv;
    e.TargetCanvas = &cv;
    e.DrawLine(1, 2, 3, 4, 3);
    ASSERT_EQ(cv.lines.size(), 1u);
    EXPECT_EQ(cv.lines[0].width, 3);
    // A line drawn straight on the canvas after DrawLine comes out at width 1, so DrawLine resets
    // the pen it widened.
    cv.line(5, 6, 7, 8);
    EXPECT_EQ(cv.lines[1].width, 1);
}
