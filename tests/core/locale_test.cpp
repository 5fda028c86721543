// Numbers on screen, in files and in judging must not follow the desktop's
// locale: a Danish desktop writes "," where the screens show ".".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "engine/numeric.h"
#include "flow/answers.h"
#include "engine/task_type.h"
#include "output/task_sheet.h"
#include "support/engine_fixture.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

// Switches the C locale to one whose decimal sign is "," for the test's
// length; the test is skipped on a machine that has none of them.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        for (const char* name : {"da_DK.UTF-8", "da_DK.utf8", "da_DK", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%.1f", 1.5);
                if (std::string(buf) == "1,5") return;
            }
        }
        std::setlocale(LC_ALL, saved_.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace

TEST_F(CommaLocale, NumbersAreWrittenWithAPoint) {
    EXPECT_EQ(Fmt(70.282, 0, 3).bytes(), "70.282");
    EXPECT_EQ(Fmt(529.64, 8, 2).bytes(), "  529.64");
    EXPECT_EQ(Fmt(-4.5, 6, 2).bytes(), " -4.50");
}

TEST_F(CommaLocale, TypedNumbersAreReadWithAPoint) {
    double v = 0;
    ASSERT_TRUE(IsNumeric("77.9", &v));
    EXPECT_EQ(v, 77.9);
    ASSERT_TRUE(IsNumeric("  -2.60", &v));
    EXPECT_EQ(v, -2.6);
    EXPECT_FALSE(IsNumeric("77,9"));
}

// The reported cases: each entry reaches the judge as the key filter leaves it.
TEST_F(CommaLocale, JudgingAgreesWithAnEnglishDesktop) {
    struct Case { int type; double correct; int decimals; const char* entered; bool right; };
    const Case cases[] = {
        {1, 2190, 0, "2190.7", false}, {1, 2190, 0, "2190", true},
        {2, 77.9, 1, "77.9", true},    {17, 2.6, 2, "2.60", true},
        {3, 529.75, 2, "529.75", true}, {3, 529.75, 2, "529 kr 75 \xF8re", true},
    };
    for (const auto& c : cases) {
        Engine e(AllTaskTypes(), 3);
        ruko::testing::StartType(e, c.type);
        e.SetUpScreen();
        TAnswerSlot& a = e.AnswerSlots[1];
        a.CorrectValue = c.correct;
        a.Parts[1].CorrectText = Fmt(c.correct, 8, c.decimals);
        StoreAnswer(e, 1, c.entered);
        EXPECT_EQ(CheckAnswer(e, 1).valueCorrect, c.right) << "type " << c.type << ": " << c.entered;
    }
}

// A whole sheet of every built type, byte for byte what an English desktop writes.
TEST_F(CommaLocale, TaskSheetsAreTheSameAsUnderC) {
    auto build = [] {
        Engine e(AllTaskTypes(), 5);
        TaskSheetRequest req;
        for (int t = 1; t <= 20; ++t) req.types.push_back(t);
        const TaskSheet built = BuildTaskSheet(e, req);
        return std::make_pair(built.SheetLines.items(), built.AnswerKeyLines.items());
    };
    const auto comma = build();
    std::setlocale(LC_ALL, "C");
    const auto plain = build();
    EXPECT_EQ(comma.first, plain.first);
    EXPECT_EQ(comma.second, plain.second);
}
