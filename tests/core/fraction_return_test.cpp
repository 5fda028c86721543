// Coming back to a fraction screen in a test: the same numbers, and every
// stored answer drawn again where the editor drew it.
#include <gtest/gtest.h>

#include "fractions/fraction_editor.h"
#include "fractions/fraction_tasks.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"

using namespace ruko;
using ruko::testing::RecordingCanvas;

namespace {

// Types keys into the editor as the window forwards them.
void Type(FractionEditor& ed, int box, const std::string& keys) {
    std::string text = ed.view().boxes[static_cast<std::size_t>(box - 1)].text.bytes();
    for (char k : keys) {
        if (ed.KeyPress(box, k)) {
            text += k;
            ed.TextChanged(box, Str(text));
        }
    }
}

struct Case { int type; int barEnd; };

}  // namespace

TEST(FractionReturn, SameNumbersAndTheAnswersDrawnAgain) {
    for (const Case c : {Case{9, 5}, Case{11, 4}}) {
        Engine e(21);
        RecordingCanvas cv;
        e.TargetCanvas = &cv;
        ruko::testing::StartType(e, c.type);
        e.TestMode = true;
        e.EditingAllowed = true;
        e.SetUpScreen();
        e.RenderScreen();
        FractionEditor ed(e);
        ed.StartScreen();
        // Task 1: 3 1/4 as a mixed number; task 2: the fraction 5/6.
        Type(ed, 1, "3b");
        Type(ed, 2, "1");
        ed.KeyPress(2, 13);
        Type(ed, 3, "4");
        ed.KeyPress(3, 13);
        Type(ed, 1, "b");
        Type(ed, 2, "5");
        ed.KeyPress(2, 13);
        Type(ed, 3, "6");
        ed.KeyPress(3, 13);
        ASSERT_EQ(e.AnswerSlots[1].EnteredKind, AnswerForm::Mixed);
        ASSERT_EQ(e.AnswerSlots[2].EnteredKind, AnswerForm::Fraction);

        // Leave the screen as a test does, and come back.
        e.SaveToArchive(c.type);
        e.TypeArchives[c.type].Fresh = 0;
        const TaskSetupArray numbers = e.TaskSetups;
        e.AnswerSlots = AnswerSlotArray{};
        e.TaskSetups = e.TypeArchives[c.type].Numbers;
        e.SetUpReturnScreen();
        cv.clear();
        e.RenderScreen();
        EXPECT_EQ(e.TaskSetups, numbers) << "type " << c.type;
        RedrawEnteredFractionAnswers(e);

        for (int t = 1; t <= 2; ++t) {
            const TAnswerSlot& a = e.AnswerSlots[t];
            for (int k = 1; k <= PartCount(a.EnteredKind); ++k) {
                const TAnswerPart& p = a.Parts[k];
                const int y = p.PartSize == 1 ? e.RowY(p.Line) - 3 : e.RowY(p.Line);
                const auto* drawn = cv.findText(p.EnteredText.bytes());
                ASSERT_NE(drawn, nullptr) << "type " << c.type << " task " << t << " part " << k;
                bool atItsPlace = false;
                for (const auto& d : cv.texts)
                    atItsPlace |= d.text == p.EnteredText.bytes() && d.x == e.ColX(p.Column) && d.y == y;
                EXPECT_TRUE(atItsPlace) << "type " << c.type << " task " << t << " part " << k;
            }
            // The bar under the numerator, ending barEnd columns past the denominator's.
            const TAnswerPart& last = a.Parts[PartCount(a.EnteredKind)];
            bool bar = false;
            for (const auto& l : cv.lines)
                bar |= l.x1 == e.ColX(last.Column - 1) && l.x2 == e.ColX(last.Column + c.barEnd) &&
                       l.y1 == e.RowY(last.Line) && l.width == 3;
            EXPECT_TRUE(bar) << "type " << c.type << " task " << t;
        }
    }
}
