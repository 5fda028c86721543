// Leaving a screen in a test and coming back to it: the pupil must find the
// same screen as left, line for line, with the same answers, whichever way
// the return came (forward or back) and whatever the neighbour's screen did
// to the live records meanwhile.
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

using namespace ruko;
using ruko::testing::DrawnText;
using ruko::testing::RecordingCanvas;

namespace ruko {
static void PrintTo(const Str& s, std::ostream* os) { *os << '"' << s.bytes() << '"'; }
static void PrintTo(const AnswerBoxView& b, std::ostream* os) {
    *os << (b.visible ? "shown" : "hidden") << (b.enabled ? " " : " disabled ") << "at " << b.left << ","
        << b.top << " width " << b.width << " max " << b.maxLength << " \"" << b.text.bytes() << '"';
}
}  // namespace ruko

namespace {

constexpr char kEnter = 13;

// A recording canvas that also keeps what the picture shows now: a fill
// covers every text that starts inside it, opaque text replaces the text that
// started at the same place, and text drawn again over itself shows once.
class PictureCanvas final : public RecordingCanvas {
public:
    void fillRect(int x1, int y1, int x2, int y2) override {
        RecordingCanvas::fillRect(x1, y1, x2, y2);
        cover(x1, y1, x2, y2);
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        RecordingCanvas::rectangle(x1, y1, x2, y2);
        cover(x1, y1, x2, y2);
    }
    void textOut(int x, int y, const Str& text) override {
        RecordingCanvas::textOut(x, y, text);
        const DrawnText& d = texts.back();
        std::erase_if(standing_, [&](const DrawnText& o) {
            return o.x == x && o.y == y && (d.font.opaque || (o.text == d.text && o.font == d.font));
        });
        standing_.push_back(d);
    }
    // The texts on the picture, each with its place and font, in reading order.
    std::vector<std::string> picture() const {
        std::vector<std::string> out;
        for (const DrawnText& d : standing_) {
            char head[96];
            std::snprintf(head, sizeof head, "y %3d x %3d %s %d%s #%02x%02x%02x: ", d.y, d.x, d.font.family.c_str(),
                          d.font.pointSize, d.font.bold ? "b" : "", d.font.color.r, d.font.color.g, d.font.color.b);
            out.push_back(head + d.text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    void cover(int x1, int y1, int x2, int y2) {
        std::erase_if(standing_, [&](const DrawnText& d) {
            return std::min(x1, x2) <= d.x && d.x < std::max(x1, x2) && std::min(y1, y2) <= d.y &&
                   d.y < std::max(y1, y2);
        });
    }
    std::vector<DrawnText> standing_;
};

// The exercise window around a flow, as far as a test needs it.
struct Window : ruko::testing::EditorKeyboard {
    explicit Window(std::uint64_t seed) : e(seed), flow(e) { e.TargetCanvas = &cv; }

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

    explicit Screen(const Window& w)
        : templateLines(w.e.TemplateLines.items()),
          picture(w.cv.picture()),
          boxes(w.flow.view().answerBoxes) {
        for (int i = 1; i <= kArchivedLines; ++i) archivedLines.push_back(w.e.TypeArchives[w.e.CurrentType()].Lines[i]);
        // Nothing of a hidden box shows, wherever it was left.
        for (AnswerBoxView& b : boxes)
            if (!b.visible) b = AnswerBoxView{};
    }
};

// One walk: the type and its neighbour in a test, answers typed on both, the
// type left and come back to.
void LeaveAndComeBack(int type, std::uint64_t seed) {
    // Odd seeds put the neighbour before the type, so that the return comes
    // forward; even seeds put it after, and the return comes back.
    const bool neighbourFirst = type == kTypeCount || (type > 1 && seed % 2 == 1);
    const int neighbour = neighbourFirst ? type - 1 : type + 1;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", neighbour " + std::to_string(neighbour));
    Window w(seed);
    w.startTest({type, neighbour});
    if (neighbourFirst) {
        w.answerScreen();
        w.next();
    }
    ASSERT_EQ(w.e.CurrentType(), type);
    w.answerScreen();
    const Screen left(w);
    // What the pupil typed, before anything else touched it.
    std::array<Str, 4> typed;
    for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = w.flow.view().answerBoxes[i].text;

    if (neighbourFirst) w.previous();
    else w.next();
    ASSERT_EQ(w.e.CurrentType(), neighbour);
    const AnswerSlotArray stored = w.e.TypeArchives[type].Answers;
    if (!neighbourFirst) w.answerScreen();
    if (neighbourFirst) w.next();
    else w.previous();
    ASSERT_EQ(w.e.CurrentType(), type);

    const Screen back(w);
    // A fraction screen has no template lines; what the list holds then
    // is not shown.
    if (!IsFractionType(type)) {
        EXPECT_EQ(back.templateLines, left.templateLines);
    }
    EXPECT_EQ(back.archivedLines, left.archivedLines);
    EXPECT_EQ(back.picture, left.picture);
    EXPECT_EQ(back.boxes, left.boxes);
    EXPECT_TRUE(w.e.AnswerSlots == stored) << "the stored answers";
    if (!IsFractionType(type)) {
        for (int t = 1; t <= TasksPerScreen(type); ++t)
            EXPECT_EQ(w.e.AnswerSlots[t].Parts[1].EnteredText, typed[static_cast<std::size_t>(t - 1)]) << "task " << t;
    } else {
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

class ReturnPath : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ReturnPath, TheScreenComesBackAsItWasLeft) {
    const int type = GetParam();
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // A range error on the way is a failure of this walk; the other seeds still run.
        try {
            LeaveAndComeBack(type, seed);
        } catch (const std::exception& x) {
            ADD_FAILURE() << "seed " << seed << ": " << x.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ReturnPath, ::testing::Range(1, kTypeCount + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Type" + std::to_string(i.param); });
