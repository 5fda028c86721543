#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/text_answers.h"
#include "fractions/fraction_case.h"
#include "support/engine_fixture.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;
using ruko::testing::DrawFresh;
using ruko::testing::RecordingCanvas;
using ruko::testing::RenderFresh;

// What a type's registration declares is what the menus, the sheets and the
// engine go by without asking its case; a row that disagrees with the case
// beside it would show a screen whose tasks, numbers or answers the rest of
// the program miscounts. On fresh screens of every type, over a few seeds:
// - the declared answer kind is the case's: a fraction kind has a fraction
//   case that makes its own screen and answers in parts; a text kind has a
//   text case whose answers sit in boxes of some width on the text rows;
// - exactly the declared tasks get an answer and a place for it;
// - where the engine places or draws the numbers itself (the default path,
//   the fraction screens), exactly the declared numbers of a task have a
//   place on the screen: one more would never be shown, one fewer would be
//   looked for on no line.
TEST(TypeTable, EveryTypesRowAgreesWithItsCase) {
    std::set<std::string> names;
    for (int type = 1; type <= kTypeCount; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const TaskType& c = *AllTaskTypes()[static_cast<std::size_t>(type)];
        const TaskCatalogueEntry& row = c.row();
        const bool fraction = row.answerKind == AnswerKind::Fraction;
        EXPECT_TRUE(names.insert(c.name().bytes()).second) << "a name twice: " << row.nameUtf8;
        ASSERT_GE(row.tasksPerScreen, 1);
        ASSERT_LE(row.tasksPerScreen, kMaxTasks);
        ASSERT_GE(row.numbersPerTask, 1);
        ASSERT_LE(row.numbersPerTask, kMaxNumbers);

        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            Engine e(AllTaskTypes(), seed);
            RecordingCanvas cv;
            DrawFresh(e, cv, type);

            EXPECT_EQ(dynamic_cast<const FractionCase*>(&c) != nullptr, fraction);
            if (fraction) {
                EXPECT_NO_THROW(FractionCaseOf(e, type));
            } else {
                EXPECT_THROW(FractionCaseOf(e, type), std::logic_error);
            }

            for (int t = 1; t <= kMaxTasks; ++t) {
                const TAnswerSlot& a = e.AnswerSlots[t];
                const bool declared = t <= row.tasksPerScreen;
                if (fraction) {
                    ASSERT_EQ(a.Kind != AnswerForm::None, declared) << "task " << t;
                    for (int p = 1; p <= PartCount(a.Kind); ++p)
                        EXPECT_FALSE(a.Parts[p].CorrectText.empty()) << "task " << t << " part " << p;
                } else if (declared) {
                    EXPECT_GT(c.answerBoxWidth(t), 0) << "task " << t;
                    EXPECT_GT(a.Parts[1].Line, 0) << "task " << t;
                    EXPECT_FALSE(NormaliseAnswer(a.Parts[1].CorrectText).empty()) << "task " << t;
                } else {
                    // A spare slot may hold a case's own notes, never a box.
                    EXPECT_EQ(a.Parts[1].Line, 0) << "task " << t;
                    EXPECT_EQ(a.Width, 0) << "task " << t;
                }
            }

            // The fraction path makes the whole screen in one step; a text
            // case leaves it to the engine's generating and drawing.
            e.SetUpScreen();
            EXPECT_EQ(c.makeScreen(e), fraction);

            Engine printed(AllTaskTypes(), seed);
            RenderFresh(printed, type);
            if (!fraction && c.render(printed)) continue;  // the case writes its lines itself
            for (int t = 1; t <= row.tasksPerScreen; ++t)
                for (int k = 1; k <= kMaxNumbers; ++k)
                    EXPECT_EQ(printed.Num(t, k).Line > 0, k <= row.numbersPerTask) << "task " << t << " number " << k;
        }
    }
}
