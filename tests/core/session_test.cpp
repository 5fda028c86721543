// The session a browser drives: every call it cannot take changes nothing,
// in any state; the picture log hands out exactly the picture; its sheets
// are the tool's.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/double_text.h"
#include "output/task_sheet.h"
#include "session/session.h"
#include "session/view_json.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

// What a page would show now, the picture's calls already taken: two views
// of the same state are the same bytes.
std::string Now(Session& s) {
    // The first view is dropped: it may still carry draw calls left from the last step, so only
    // the second reflects the state alone.
    ViewJson(s, {});
    return ViewJson(s, {});
}

// Types the key's right answers on the current screen. With text boxes, answer t goes into box t,
// numbered from 1, and is confirmed with Enter. In fraction mode each answer is a run of keys,
// sent one at a time to whichever box has focus at that moment, since a key may move the focus;
// '\r' is sent as "Enter". When a key's outcome is marked passes, the same character then goes in
// as a text change: the box's text from before the key with the character appended.
void Answer(Session& s) {
    const std::vector<std::string> answers = s.RightAnswers();
    if (!s.engine().FractionMode()) {
        for (std::size_t t = 1; t <= answers.size(); ++t) {
            ASSERT_TRUE(s.BoxText(static_cast<int>(t), answers[t - 1]).ok());
            ASSERT_TRUE(s.BoxEnter(static_cast<int>(t)).ok());
        }
        return;
    }
    for (const std::string& keys : answers)
        for (const char k : keys) {
            const int focus = s.flow().editor().view().focus;
            const std::string before = s.flow().editor().view().boxes[static_cast<std::size_t>(focus - 1)].text.bytes();
            const Outcome o = s.FractionKey(focus, k == '\r' ? std::string("Enter") : std::string(1, k));
            ASSERT_TRUE(o.ok()) << o.error;
            if (o.passes) {
                ASSERT_TRUE(s.FractionText(focus, before + k).ok());
            }
        }
}

// The states a call may meet.
struct State {
    const char* name;
    std::function<void(Session&)> reach;
};
// Each entry brings a fresh session into one state; the outcomes of the reaching calls are not
// checked. Ending a test takes two calls: endTest opens the end question and AnswerQuestion(true)
// confirms it, while the last entry stops after endTest and leaves the question open.
const State kStates[] = {
    {"before any screen", [](Session&) {}},
    {"training, text boxes", [](Session& s) { s.Training(1); }},
    {"training, fraction editor", [](Session& s) { s.Training(9); }},
    {"a test running", [](Session& s) { s.StartTest({3, 11}); }},
    {"a test ended", [](Session& s) {
         s.StartTest({2});
         s.Command("endTest");
         s.AnswerQuestion(true);
     }},
    {"the heading dialog open", [](Session& s) {
         s.Training(5);
         s.Command("heading");
     }},
    {"the test selection open", [](Session& s) { s.OpenTestSelection(); }},
    {"the end question open", [](Session& s) {
         s.StartTest({1});
         s.Command("endTest");
     }},
};

struct Refused {
    const char* name;
    std::function<Outcome(Session&)> call;
};
// Calls the session must refuse whatever state it is in. Answer boxes run from 1 to 4, so boxes 0
// and 5 fall outside, and fraction box 4 is refused as well; the text cases cover length,
// encoding, a line feed and a letter, and the rest cover bad types, names, areas, zoom keys and a
// copy count of 1001.
const Refused kRefused[] = {
    {"type 0", [](Session& s) { return s.Training(0); }},
    {"type 21", [](Session& s) { return s.Training(21); }},
    {"a test with type 21", [](Session& s) { return s.StartTest({1, 21}); }},
    {"a test of nothing", [](Session& s) { return s.StartTest({}); }},
    {"no such command", [](Session& s) { return s.Command("Kontrol"); }},
    {"answer box 0", [](Session& s) { return s.BoxText(0, "1"); }},
    {"answer box 5", [](Session& s) { return s.BoxEnter(5); }},
    {"a text longer than any box", [](Session& s) { return s.BoxText(1, std::string(300, '1')); }},
    {"a box text not UTF-8", [](Session& s) { return s.BoxText(1, "1\xff"); }},
    {"a box text with a line feed", [](Session& s) { return s.BoxText(1, "1\n2"); }},
    {"a box text with a letter", [](Session& s) { return s.BoxText(1, "12q"); }},
    {"fraction box 4", [](Session& s) { return s.FractionKey(4, "1"); }},
    {"a key of two characters", [](Session& s) { return s.FractionKey(1, "12"); }},
    {"a fraction text with b", [](Session& s) { return s.FractionText(1, "1b"); }},
    {"a fraction text too long", [](Session& s) { return s.FractionText(1, std::string(40, '7')); }},
    {"a click left of the picture", [](Session& s) { return s.PictureClick(-1, 40); }},
    {"a heading of 256 characters", [](Session& s) { return s.SetHeading(std::string(256, 'a')); }},
    {"a heading not in the code page", [](Session& s) { return s.SetHeading("\xe2\x82\xac\xe2\x98\x83"); }},
    {"sheets of type 21", [](Session& s) {
         SheetOutput out;
         return s.Sheets({21}, "x", 1, true, false, 60, out);
     }},
    {"sheets with a control character in the name", [](Session& s) {
         SheetOutput out;
         return s.Sheets({1}, "a\x01", 1, true, false, 60, out);
     }},
    {"an area of no height", [](Session& s) { return s.SetArea(800, 0); }},
    {"an area wider than any screen", [](Session& s) { return s.SetArea(20001, 600); }},
    {"a zoom that is no zoom key", [](Session& s) { return s.Zoom("sideways"); }},
    {"1001 copies", [](Session& s) {
         SheetOutput out;
         return s.Sheets({1}, "x", 1001, true, false, 60, out);
     }},
};

// Each state is paired with each refused call on its own fresh Session(5), so one refusal can
// leave no trace for the next pair; the whole view is compared, and the error text is only printed
// on a mismatch.
TEST(Session, ACallItCannotTakeChangesNothingInAnyState) {
    for (const State& state : kStates) {
        for (const Refused& bad : kRefused) {
            Session s(5);
            state.reach(s);
            const std::string before = Now(s);
            const Outcome o = bad.call(s);
            EXPECT_FALSE(o.ok()) << state.name << ": " << bad.name;
            EXPECT_EQ(Now(s), before) << state.name << ": " << bad.name << " (" << o.error << ")";
        }
    }
}

// While the heading dialog is open, a command, a box text and a new training screen are all
// refused; SetHeading stores the text and closes the dialog, after which check goes through again.
TEST(Session, AModalDialogTakesOnlyItsAnswer) {
    Session s(8);
    s.Training(4);
    ASSERT_TRUE(s.Command("heading").ok());
    EXPECT_FALSE(s.Command("check").ok());
    EXPECT_FALSE(s.BoxText(1, "5").ok());
    EXPECT_FALSE(s.Training(2).ok());
    ASSERT_TRUE(s.SetHeading("Åse Ærø").ok());
    EXPECT_EQ(s.engine().HeadingText, W("Åse Ærø"));
    EXPECT_TRUE(s.Command("check").ok());
    // "Fortryd" keeps the heading as it was.
    ASSERT_TRUE(s.Command("heading").ok());
    ASSERT_TRUE(s.CloseDialog().ok());
    EXPECT_EQ(s.engine().HeadingText, W("Åse Ærø"));
}

// Every type goes into one test, and each screen is answered from the key; nextTestType is skipped
// after the last type. The list ends with the totals: the fourth line from the end counts the
// test's tasks, 44 over all types, and the third counts those answered right, so all 44 must be.
TEST(Session, ATestAnsweredFromTheKeyScoresFullMarks) {
    Session s(11);
    std::vector<int> all;
    for (int t = 1; t <= kTypeCount; ++t) all.push_back(t);
    ASSERT_TRUE(s.StartTest(all).ok());
    for (int p = 1; p <= kTypeCount; ++p) {
        Answer(s);
        if (p < kTypeCount) {
            ASSERT_TRUE(s.Command("nextTestType").ok());
        }
    }
    ASSERT_TRUE(s.Command("endTest").ok());
    EXPECT_EQ(s.dialog().kind, SessionDialog::Kind::EndTestQuestion);
    ASSERT_TRUE(s.AnswerQuestion(true).ok());
    ASSERT_TRUE(s.Command("results").ok());
    const std::vector<Str>& list = s.dialog().lines;
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[list.size() - 4], "44 opgaver i testen.");
    EXPECT_EQ(list[list.size() - 3], "44 blev besvaret korrekt");
}

// The page keeps what each view hands it, and starts again where a view
// says the picture was started anew: what it holds must always be the whole
// picture. A seeded walk of the pupil's calls, good and bad, checks that,
// and that a refused call changes nothing and no box holds more than it takes.
TEST(Session, RandomWalkKeepsThePageInStepWithTheCore) {
    // Each seed drives 1500 steps from an mt19937 seeded the same way, so a failing walk repeats
    // exactly. pick(n) returns 0 to n-1, which deliberately pushes arguments past their limits:
    // types 0 to 21, answer boxes 0 to 5, fraction boxes 0 to 4, clicks from -10, and a bogus
    // command.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        Session s(seed);
        std::mt19937 rng(static_cast<std::uint32_t>(seed));
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        static constexpr const char* kCommands[] = {
            "print", "heading", "check", "key", "newScreen", "nextType", "endTest", "results", "previousTestType",
            "nextTestType", "startFraction", "startOver", "copy", "previousType", "resultsCopy", "resultsSave", "bogus"};
        static constexpr const char* kTexts[] = {"", "1", "12", "3.5", "4,25", "-7", "x", "1/2", "999999", "a+b"};
        static constexpr const char* kKeys[] = {"1", "2", "b", "Enter", "Escape", "Backspace", "-", "q"};
        std::vector<DrawCall> page;
        for (int step = 0; step < 1500; ++step) {
            const std::string before = Now(s);
            // The page's copy is whole before the step.
            auto taken = s.picture().take();
            ASSERT_TRUE(taken.calls.empty());
            Outcome o;
            // Cases 2 to 4 all send a command, giving commands three times the weight of any other
            // call.
            switch (pick(11)) {
            case 0: o = s.Training(pick(22)); break;
            case 1: o = s.StartTest({1 + pick(20), 1 + pick(21)}); break;
            case 2: case 3: case 4: o = s.Command(kCommands[pick(17)]); break;
            case 5: o = s.BoxText(pick(6), kTexts[pick(10)]); break;
            case 6: o = s.BoxEnter(pick(6)); break;
            case 7: o = s.FractionKey(pick(5), kKeys[pick(8)]); break;
            case 8: o = s.FractionText(pick(5), kTexts[pick(10)]); break;
            case 9: o = s.PictureClick(pick(720) - 10, pick(500) - 10); break;
            // The last case answers whatever dialog is open, so the walk can get out of modal
            // dialogs; with no dialog, CloseDialog may be refused and is then checked like any
            // other refusal.
            default:
                if (s.dialog().kind == SessionDialog::Kind::EndTestQuestion) o = s.AnswerQuestion(pick(2) == 0);
                else if (s.dialog().kind == SessionDialog::Kind::Heading) o = s.SetHeading("Navn");
                else o = s.CloseDialog();
            }
            if (!o.ok()) {
                ASSERT_EQ(Now(s), before) << "seed " << seed << " step " << step << ": " << o.error;
                continue;
            }
            // A restart means the picture was begun anew, so the page drops its copy before
            // appending; either way the copy must then equal the core's whole picture.
            taken = s.picture().take();
            if (taken.restart) page.clear();
            page.insert(page.end(), taken.calls.begin(), taken.calls.end());
            ASSERT_EQ(page, s.picture().whole()) << "seed " << seed << " step " << step;
            // A maxLength of 0 is not checked; otherwise no box, text or fraction, may hold more
            // characters than its limit.
            for (const AnswerBoxView& b : s.flow().view().answerBoxes)
                ASSERT_TRUE(b.maxLength == 0 || static_cast<int>(b.text.size()) <= b.maxLength);
            for (const EditorBox& b : s.flow().editor().view().boxes)
                ASSERT_TRUE(b.maxLength == 0 || static_cast<int>(b.text.size()) <= b.maxLength);
        }
    }
}

// The page's zoom keys step from what the area shows and hold across screens
// until Ctrl+0; the view tells the page the factor it is to draw at.
TEST(Session, TheZoomKeysStepFromTheFittedFactorAndHold) {
    Session s(3);
    ASSERT_TRUE(s.SetArea(1366, 670).ok());
    ASSERT_TRUE(s.Training(4).ok());
    const double fitted = s.Placement().factor;
    ASSERT_TRUE(s.Zoom("in").ok());
    const double in = s.Placement().factor;
    EXPECT_GT(in, fitted);
    EXPECT_LT(in, fitted + 0.6) << "one step, not more";
    // The page reads the factor from the view: the same number, written without the locale.
    const std::string view = ViewJson(s, {});
    const std::size_t at = view.find("\"factor\":");
    ASSERT_NE(at, std::string::npos);
    double shown = 0;
    // Nine characters skip the "factor": key; the number is read up to the next comma, so another
    // field must follow the factor in the view.
    const char* first = view.data() + at + 9;
    ASSERT_EQ(ReadDouble(first, view.data() + view.find(',', at), shown).ec, std::errc());
    EXPECT_NEAR(shown, in, 1e-6);
    ASSERT_TRUE(s.Command("newScreen").ok());
    ASSERT_TRUE(s.SetArea(1920, 950).ok());
    EXPECT_EQ(s.Placement().factor, in) << "a chosen step is kept on a new screen and a larger window";
    ASSERT_TRUE(s.Zoom("out").ok());
    ASSERT_TRUE(s.Zoom("out").ok());
    EXPECT_LT(s.Placement().factor, in);
    // Fitting drops the chosen step, so the factor is fitted again to the 1920 by 950 area.
    ASSERT_TRUE(s.Zoom("fit").ok());
    EXPECT_GT(s.Placement().factor, fitted) << "fitting again fits the larger area";
    EXPECT_EQ(s.ZoomPercent(), 0);
}

// The session's sheets must equal MakeSheets on an engine of the same seed, 42, given an order
// whose types are sorted with duplicates dropped, so {5, 3, 3} becomes {3, 5}, and whose name is
// converted with W; an empty name is accepted.
TEST(Session, SheetsAreThoseOfAnEngineOfTheSameSeed) {
    struct Case {
        std::vector<int> types;
        const char* name;
        int copies;
        bool toPaper;
    };
    const Case cases[] = {{{1, 9, 11, 20}, "Æble", 2, false}, {{16, 17}, "7.b", 1, true}, {{5, 3, 3}, "", 3, false}};
    for (const Case& c : cases) {
        Session s(42);
        SheetOutput got;
        ASSERT_TRUE(s.Sheets(c.types, c.name, c.copies, true, c.toPaper, 60, got).ok());
        Engine e(AllTaskTypes(), 42);
        SheetOrder order;
        order.types = c.types;
        std::sort(order.types.begin(), order.types.end());
        order.types.erase(std::unique(order.types.begin(), order.types.end()), order.types.end());
        order.name = W(c.name);
        order.copies = c.copies;
        order.toPaper = c.toPaper;
        const SheetOutput want = MakeSheets(e, order);
        EXPECT_EQ(got.printText, want.printText);
        EXPECT_EQ(got.sheetText, want.sheetText);
        EXPECT_EQ(got.keyText, want.keyText);
        EXPECT_EQ(got.sheetFileName, want.sheetFileName);
    }
    // Only before the first screen, as on the desktop.
    Session s(1);
    // After Training(1) a screen has been shown, so the same sheet request is refused.
    s.Training(1);
    SheetOutput out;
    EXPECT_FALSE(s.Sheets({1}, "x", 1, true, false, 60, out).ok());
}

}  // namespace
