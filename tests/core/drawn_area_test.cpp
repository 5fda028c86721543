// The part of the picture that is drawn on (kDrawnArea) is what the window
// fits to its drawing area, so anything drawn or laid outside it would be cut
// off or scrolled away at the fitting factor. A seeded walk through all
// twenty types, training and tests, typed and checked answers, the key and
// the fraction editor's boxes and note holds every drawing call, every
// visible box and the note to it; and the factors a pupil gets on the
// common screens are the ones that fit that area.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "engine/text_answers.h"
#include "flow/exercise_flow.h"
#include "flow/picture_zoom.h"
#include "flow/reminder_layout.h"
#include "flow/test_mode.h"
#include "fractions/fraction_tasks.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

struct Span {
    int left, top, right, bottom;  // right and bottom excluded
};

// The union of spans.
struct Extent {
    Span span{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    void Add(const Span& s) {
        span = {std::min(span.left, s.left), std::min(span.top, s.top), std::max(span.right, s.right),
                std::max(span.bottom, s.bottom)};
    }
};

constexpr Span kDrawn{kDrawnArea.left, kDrawnArea.top, kDrawnArea.left + kDrawnArea.width,
                      kDrawnArea.top + kDrawnArea.height};

bool Inside(const Span& s) {
    return s.left >= kDrawn.left && s.top >= kDrawn.top && s.right <= kDrawn.right && s.bottom <= kDrawn.bottom;
}

std::string Describe(const Span& s) {
    return "(" + std::to_string(s.left) + ", " + std::to_string(s.top) + ")-(" + std::to_string(s.right) + ", " +
           std::to_string(s.bottom) + ")";
}

// The cell a text takes without the window's font metrics. The fonts are
// laid out at 96 dpi; a line of any of them is under 1.15 em high. Courier
// New is fixed pitch at 0.6 em a character; Arial's and Times New Roman's
// digits and small letters are narrower than 0.75 em (all but "m" and "w"),
// and so is the mean of their capitals. The window's own test checks the
// painted pixels with the real metrics.
Span TextCell(int x, int y, const Font& f, const Str& text) {
    const double em = f.pointSize * 96.0 / 72.0;
    const double advance = f.family == "Courier New" ? 0.6 : 0.75;
    const int width = static_cast<int>(std::ceil(em * advance * static_cast<double>(text.size())));
    return {x, y, x + width, y + static_cast<int>(std::ceil(em * 1.15))};
}

// Every call's extent is checked as it is made, but the background clear,
// a fill from the corner over the whole design height.
class BoundsCanvas : public Canvas {
public:
    void setBrushColor(Color) override {}
    void setPenColor(Color) override {}
    void setPenWidth(int w) override { penWidth_ = w; }
    void setFont(const Font& f) override { font_ = f; }
    Font font() const override { return font_; }
    void fillRect(int x1, int y1, int x2, int y2) override {
        if (std::min(x1, x2) == 0 && std::min(y1, y2) == 0 && std::max(y1, y2) >= kPictureHeight) return;
        check("fill", {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        check("rectangle", {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    void line(int x1, int y1, int x2, int y2) override {
        // A pen of width w reaches w / 2 to either side, and the end pixel is drawn.
        const int half = penWidth_ / 2;
        check("line", {std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half + 1,
                       std::max(y1, y2) + half + 1});
    }
    void textOut(int x, int y, const Str& text) override {
        check("text \"" + text.bytes() + "\" in " + font_.family + " " + std::to_string(font_.pointSize),
              TextCell(x, y, font_, text));
    }

    std::string outside;  // the first call found outside, with where
    int calls = 0;
    Extent* extent = nullptr;

private:
    void check(const std::string& what, const Span& s) {
        ++calls;
        if (extent) extent->Add(s);
        if (outside.empty() && !Inside(s)) outside = what + " at " + Describe(s);
    }
    int penWidth_ = 1;
    Font font_;
};

// What the walk has been through, so that a walk that never reaches a state
// cannot pass for one that checked it.
struct Seen {
    std::array<bool, kTypeCount + 1> training{}, test{};
    bool marks = false, key = false, note = false, editorBoxes = false, ended = false;
};

// The program as a window drives it, one step a pupil can take at a time.
class Walk {
public:
    Walk(std::uint64_t seed, Extent& extent)
        : e_(AllTaskTypes(), seed), flow_(e_), extent_(extent), rng_(seed * 6151 + 3) {
        e_.TargetCanvas = &canvas_;
        canvas_.extent = &extent;
    }

    // One step the window lets through now, described; empty when none was.
    std::string Step() {
        const WindowView& v = flow_.view();
        const int roll = Pick(100);
        if (!v.shown || roll < 4) {
            const int k = 1 + Pick(kTypeCount);
            flow_.ChooseTraining(k);
            return "Træning " + std::to_string(k);
        }
        if (roll < 7 && v.menuTest) return StartTest();
        if (roll < 30) return Button();
        return e_.FractionMode() ? FractionStep() : TextStep();
    }

    // Where the picture, the boxes and the note now break out of the drawn area.
    std::string Outside() {
        if (!canvas_.outside.empty()) return std::exchange(canvas_.outside, std::string());
        if (!flow_.view().shown) return {};
        // A text box is as high as its row; the window keeps it within that.
        const int rowPitch = Engine::TextRowY(2) - Engine::TextRowY(1);
        std::string found;
        const auto shows = [&](bool visible, const Span& s, const std::string& what) {
            if (!visible) return;
            extent_.Add(s);
            if (found.empty() && !Inside(s)) found = what + " at " + Describe(s);
        };
        for (int t = 1; t <= 4; ++t) {
            const AnswerBoxView& b = flow_.view().box(t);
            shows(b.visible, {b.left, b.top, b.left + b.width, b.top + rowPitch}, "Edit" + std::to_string(t + 3));
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const EditorBox& b = flow_.editor().view().boxes[k];
            shows(b.visible, {b.left, b.top, b.left + b.width, b.top + b.height}, "Edit" + std::to_string(k + 1));
        }
        shows(flow_.editor().view().reminder.shown,
              {kReminderAt.x, kReminderAt.y, kReminderAt.x + kReminderWidth, kReminderAt.y + kReminderHeight},
              "the reminder note");
        return found;
    }

    void Record(Seen& seen) const {
        if (!flow_.view().shown) return;
        const int type = e_.CurrentType();
        (e_.Mode.TestMode() ? seen.test : seen.training)[static_cast<std::size_t>(type)] = true;
        seen.marks |= e_.Mode.MarksStand();
        seen.key |= e_.Mode.KeyStands();
        seen.note |= flow_.editor().view().reminder.shown;
        for (const EditorBox& b : flow_.editor().view().boxes) seen.editorBoxes |= b.visible;
        seen.ended |= e_.Mode.TestMode() && e_.Mode.TestEnded();
    }

    int Calls() const { return canvas_.calls; }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Usable(int k) const {
        const ButtonView& b = flow_.view().buttons[static_cast<std::size_t>(k)];
        return b.visible && b.enabled;
    }

    // A test over a few types, or over all of them.
    std::string StartTest() {
        flow_.BeginTestSelection();
        TestSelection selection;
        std::string said = "Test over";
        if (Pick(4) == 0) {
            selection.TickAll(e_);
            said += " all";
        } else {
            for (int n = 1 + Pick(5); n > 0; --n) {
                const int k = 1 + Pick(kTypeCount);
                selection.setTicked(k, true);
                said += " " + std::to_string(k);
            }
        }
        if (!selection.Ok(e_)) {
            selection.Cancel(e_);
            flow_.StartChosenTest();
            return said + ", cancelled";
        }
        flow_.StartChosenTest();
        return said;
    }

    std::string Button() {
        // "Kontrol" and "Facit" often, so that marks and keys stand over many screens.
        static constexpr int kButtons[] = {3, 3, 3, 4, 4, 4, 5, 6, 14, 9, 10, 10, 10, 7, 11, 12};
        const int k = kButtons[Pick(static_cast<int>(std::size(kButtons)))];
        if (!Usable(k)) return {};
        switch (k) {
            case 3: flow_.CheckAnswers(); break;
            case 4: flow_.ShowKey(); break;
            case 5: flow_.NewScreen(); break;
            case 6: flow_.NextTrainingType(); break;
            case 14: flow_.PreviousTrainingType(); break;
            case 9: flow_.PreviousTestType(); break;
            case 10: flow_.NextTestType(); break;
            case 7: flow_.EndTest(); break;
            case 11: flow_.editor().StartFractionIfAllowed(); break;
            case 12: flow_.editor().StartOverIfAllowed(); break;
        }
        return "SpeedButton" + std::to_string(k);
    }

    // The right answer (marks of both kinds then come), Enter, a click or a key.
    std::string TextStep() {
        int t = flow_.view().focusBox;
        if (t < 1 || Pick(4) == 0) t = 1 + Pick(4);
        const AnswerBoxView& b = flow_.view().box(t);
        if (!b.visible || !b.enabled) return {};
        const std::string box = " in Edit" + std::to_string(t + 3);
        const int roll = Pick(100);
        if (roll < 25) {
            flow_.AnswerKey(t, 13);
            return "Enter" + box;
        }
        if (roll < 45) {
            Str right = NormaliseAnswer(e_.AnswerSlots[t].Parts[1].CorrectText);
            if (b.maxLength > 0 && static_cast<int>(right.size()) > b.maxLength) right = Str(right.bytes().substr(0, static_cast<std::size_t>(b.maxLength)));
            flow_.AnswerTextChanged(t, right);
            return "the right answer" + box;
        }
        if (roll < 50) {
            flow_.AnswerBoxClicked(t);
            return "click" + box;
        }
        static constexpr char kKeys[] = "0123456789012345,.-/ ";
        const char key = kKeys[Pick(static_cast<int>(sizeof kKeys - 1))];
        if (b.maxLength > 0 && static_cast<int>(b.text.size()) >= b.maxLength) return {};
        const char out = flow_.AnswerKey(t, key);
        if (out != 0) flow_.AnswerTextChanged(t, b.text + Str(std::string(1, out)));
        return std::string("'") + key + "'" + box;
    }

    // A click on an answer part of some kind, or a key in a shown box.
    std::string FractionStep() {
        if (Pick(100) < 25) {
            const int t = 1 + Pick(e_.TasksPerScreen(e_.CurrentType()));
            const auto form = static_cast<AnswerForm>(1 + Pick(3));
            const AnswerPartPlace at = PlaceOfAnswerPart(e_, t, form, 1 + Pick(PartCount(form)));
            const int x = e_.ColX(at.column) + 1 + Pick(std::max(1, at.width - 2));
            const int y = e_.RowY(at.line) + 1 + Pick(std::max(1, at.height - 2));
            flow_.PictureMouseUp(x, y);
            return "click (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
        int k = flow_.editor().view().focus;
        if (k < 1 || Pick(5) == 0) k = 1 + Pick(3);
        const EditorBox& b = flow_.editor().view().boxes[static_cast<std::size_t>(k - 1)];
        if (!b.visible || !b.enabled) return {};
        static constexpr char kKeys[] = "0123456789123b\r\r\r\x1b\b";
        const char key = kKeys[Pick(static_cast<int>(sizeof kKeys - 1))];
        std::string text = b.text.bytes();
        if (flow_.editor().KeyPress(k, key)) {
            if (key == 8) {
                if (!text.empty()) text.pop_back();
            } else if (b.maxLength == 0 || static_cast<int>(text.size()) < b.maxLength) {
                text += key;
            }
            flow_.editor().TextChanged(k, Str(text));
        }
        return "key " + std::to_string(static_cast<int>(key)) + " in Edit" + std::to_string(k);
    }

    Engine e_;
    ExerciseFlow flow_;
    BoundsCanvas canvas_;
    Extent& extent_;
    std::mt19937_64 rng_;
};

}  // namespace

// Inside it, and no larger: what the walk drew and showed reaches every edge
// of it, so no pupil's screen gives room to a margin nothing is drawn in.
TEST(DrawnArea, EveryCallBoxAndTheNoteOfEveryTypeAndStateLieInsideIt) {
    Seen seen;
    Extent extent;
    int calls = 0;
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        Walk walk(seed, extent);
        std::string steps;
        for (int i = 0; i < 400; ++i) {
            std::string step;
            try {
                step = walk.Step();
            } catch (const std::exception& ex) {
                FAIL() << "seed " << seed << ": stopped: " << ex.what() << "\nafter:\n" << steps;
            }
            if (step.empty()) continue;
            steps += "  " + step + "\n";
            const std::string outside = walk.Outside();
            ASSERT_TRUE(outside.empty()) << "seed " << seed << ": " << outside << " lies outside the drawn area "
                                         << Describe(kDrawn) << "\nafter:\n" << steps;
            walk.Record(seen);
        }
        calls += walk.Calls();
    }
    for (int k = 1; k <= kTypeCount; ++k) {
        EXPECT_TRUE(seen.training[static_cast<std::size_t>(k)]) << "type " << k << " never trained";
        EXPECT_TRUE(seen.test[static_cast<std::size_t>(k)]) << "type " << k << " never in a test";
    }
    EXPECT_TRUE(seen.marks && seen.key && seen.note && seen.editorBoxes && seen.ended)
        << "marks " << seen.marks << ", key " << seen.key << ", note " << seen.note << ", editor boxes "
        << seen.editorBoxes << ", ended test " << seen.ended;
    EXPECT_GT(calls, 10000);
    EXPECT_EQ(Describe(extent.span), Describe(kDrawn));
}
