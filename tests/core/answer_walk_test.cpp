// A seeded random walk over the exercise flow, the fraction editor and what
// the window is told to show: "Træning" items, tests chosen, cancelled and
// ended, the toolbar, typing into the boxes (Enter, Esc, Backspace, "b"),
// clicks on tasks and answer parts, printouts, copies and the result list.
// After every step it checks what keeps an answer what the pupil typed:
//  - a box never holds more than it takes, so a window never has to cut it;
//  - coming to a screen, its boxes show exactly its stored answers;
//  - every fraction task without an open box is drawn as its stored answer,
//    and its stored parts read as their numbers;
//  - the toolbar and menus are those of the state (training, test running,
//    test ended), and the position stays inside the types;
//  - an ended test never changes, and its result list counts every type;
//  - no step the window lets through stops with a range error;
//  - what a screen reader is told changes nothing, names the boxes in use,
//    and announces marks only while marks or a key stand on the screen.
// A failing walk is shrunk to a short list of steps that still fails.
//
// RUKO_WALKS and RUKO_WALK_STEPS make a longer run (tools/answer_walk.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "flow/answers.h"
#include "flow/exercise_flow.h"
#include "flow/test_mode.h"
#include "fractions/fraction_tasks.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

// The picture as a pupil sees it: what is drawn until something is drawn or
// filled over it. Items are kept by the point they were drawn at.
class SceneCanvas : public Canvas {
public:
    struct Item {
        int x1, y1, x2, y2;  // a text has x2 = y2 = 0
        std::string text;
        friend bool operator<(const Item& a, const Item& b) {
            return std::tie(a.x1, a.y1, a.x2, a.y2, a.text) < std::tie(b.x1, b.y1, b.x2, b.y2, b.text);
        }
        friend bool operator==(const Item&, const Item&) = default;
    };

    void setBrushColor(Color) override {}
    void setPenColor(Color) override {}
    void setPenWidth(int w) override { penWidth_ = w; }
    void setFont(const Font& f) override { font_ = f; }
    Font font() const override { return font_; }
    void fillRect(int x1, int y1, int x2, int y2) override {
        std::erase_if(items, [&](const Item& i) {
            const bool in1 = x1 <= i.x1 && i.x1 < x2 && y1 <= i.y1 && i.y1 < y2;
            if (!i.text.empty()) return in1;
            return in1 && x1 <= i.x2 && i.x2 <= x2 && y1 <= i.y2 && i.y2 < y2;
        });
    }
    void rectangle(int x1, int y1, int x2, int y2) override { fillRect(x1, y1, x2, y2); }
    void line(int x1, int y1, int x2, int y2) override {
        items.push_back({x1, y1, x2, y2, "line" + std::to_string(penWidth_)});
    }
    void textOut(int x, int y, const Str& text) override {
        if (font_.opaque)
            std::erase_if(items, [&](const Item& i) { return !i.text.empty() && i.x1 == x && i.y1 == y; });
        if (!text.empty()) items.push_back({x, y, 0, 0, text.bytes()});
    }

    // What lies in [x1, x2) × [y1, y2), by where it starts.
    std::vector<Item> within(int x1, int y1, int x2, int y2) const {
        std::vector<Item> out;
        for (const Item& i : items)
            if (x1 <= i.x1 && i.x1 < x2 && y1 <= i.y1 && i.y1 < y2 && !isBlank(Str(i.text))) out.push_back(i);
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<Item> items;

private:
    int penWidth_ = 1;
    Font font_{};
};

struct Step {
    enum Kind : std::uint8_t {
        Training,       // a "Træning" item: a = type
        Test,           // "Test", then OK over the types in mask a (bit k-1 is type k)
        TestCancelled,  // "Test", then "Fortryd" (b = 1: after "Alle opgavetyper")
        Button,         // SpeedButton a
        Type,           // byte b typed into text box a
        Backspace,      // in text box a
        Enter,          // in text box a
        ClickBox,       // a click into text box a
        FractionKey,    // byte b into fraction box a (1..3): Enter 13, Esc 27, Backspace 8
        Picture,        // a click on the picture at (a, b)
        Print,          // "Udskriv"
        Copy,           // "Kopier"
        Results,        // "Vis testResultat"
    };
    Kind kind;
    int a = 0;
    int b = 0;
};

std::string Describe(const Step& s) {
    auto key = [](int b) -> std::string {
        if (b == 13) return "Enter";
        if (b == 27) return "Esc";
        if (b == 8) return "Backspace";
        return std::string("'") + static_cast<char>(b) + "'";
    };
    std::ostringstream o;
    switch (s.kind) {
        case Step::Training: o << "Træning " << s.a; break;
        case Step::Test: {
            o << "Test over";
            for (int k = 1; k <= kTypeCount; ++k)
                if (s.a & (1 << (k - 1))) o << ' ' << k;
            break;
        }
        case Step::TestCancelled: o << "Test, " << (s.b ? "Alle, " : "") << "Fortryd"; break;
        case Step::Button: o << "SpeedButton" << s.a; break;
        case Step::Type: o << "type " << key(s.b) << " in Edit" << s.a + 3; break;
        case Step::Backspace: o << "Backspace in Edit" << s.a + 3; break;
        case Step::Enter: o << "Enter in Edit" << s.a + 3; break;
        case Step::ClickBox: o << "click Edit" << s.a + 3; break;
        case Step::FractionKey: o << key(s.b) << " in Edit" << s.a; break;
        case Step::Picture: o << "click picture (" << s.a << ", " << s.b << ")"; break;
        case Step::Print: o << "Udskriv"; break;
        case Step::Copy: o << "Kopier"; break;
        case Step::Results: o << "Vis testResultat"; break;
    }
    return o.str();
}

std::string Describe(const std::vector<Step>& steps) {
    std::string out;
    for (std::size_t i = 0; i < steps.size(); ++i) out += "  " + std::to_string(i + 1) + ". " + Describe(steps[i]) + "\n";
    return out;
}

struct Broken {
    std::size_t step;  // 0-based index of the step after which it broke
    std::string what;
};

// The program as the window drives it, with the checks.
class Program {
public:
    explicit Program(std::uint64_t seed) : e(AllTaskTypes(), seed), flow(e) { e.TargetCanvas = &scene; }

    bool shown() const { return flow.view().shown; }
    const AnswerBoxView& box(int t) const { return flow.view().answerBoxes[static_cast<std::size_t>(t - 1)]; }
    const EditorBox& fbox(int k) const { return flow.editor().view().boxes[static_cast<std::size_t>(k - 1)]; }
    bool usable(int button) const {
        const ButtonView& b = flow.view().buttons[static_cast<std::size_t>(button)];
        return shown() && b.visible && b.enabled;
    }
    bool typeable(int t) const { return shown() && !e.FractionMode() && box(t).visible && box(t).enabled; }
    bool fractionTypeable(int k) const { return shown() && e.FractionMode() && fbox(k).visible && fbox(k).enabled; }

    // Carries out a step if the window lets it through; false when skipped.
    bool apply(const Step& s) {
        switch (s.kind) {
            case Step::Training:
                flow.ChooseTraining(s.a);
                arrived();
                return true;
            case Step::Test: {
                if (!flow.view().menuTest) return false;
                flow.BeginTestSelection();
                TestSelection sel;
                for (int k = 1; k <= kTypeCount; ++k) sel.setTicked(k, (s.a & (1 << (k - 1))) != 0);
                if (!sel.Ok(e)) return false;
                flow.StartChosenTest();
                results.clear();
                arrived();
                return true;
            }
            case Step::TestCancelled: {
                if (!flow.view().menuTest) return false;
                flow.BeginTestSelection();
                TestSelection sel;
                if (s.b) sel.TickAll(e);
                sel.Cancel(e);
                flow.StartChosenTest();
                return true;
            }
            case Step::Button: return button(s.a);
            case Step::Type: {
                if (!typeable(s.a)) return false;
                const AnswerBoxView& b = box(s.a);
                if (b.maxLength > 0 && static_cast<int>(b.text.size()) >= b.maxLength) return true;  // the box is full
                const char out = flow.AnswerKey(s.a, static_cast<char>(s.b));
                if (out != 0) flow.AnswerTextChanged(s.a, b.text + Str(std::string(1, out)));
                return true;
            }
            case Step::Backspace: {
                if (!typeable(s.a)) return false;
                std::string text = box(s.a).text.bytes();
                if (!text.empty()) text.pop_back();
                flow.AnswerTextChanged(s.a, Str(text));
                return true;
            }
            case Step::Enter:
                if (!typeable(s.a)) return false;
                flow.AnswerKey(s.a, 13);
                return true;
            case Step::ClickBox:
                if (!typeable(s.a)) return false;
                flow.AnswerBoxClicked(s.a);
                return true;
            case Step::FractionKey: {
                if (!fractionTypeable(s.a)) return false;
                const EditorBox& b = fbox(s.a);
                if (s.b == 13 && !flow.editor().NothingTyped()) {
                    shownBeforeEnter_ = {fbox(1).text, fbox(2).text, fbox(3).text};
                    enteredTask_ = flow.editor().CurrentTask();
                }
                std::string text = b.text.bytes();
                if (flow.editor().KeyPress(s.a, static_cast<char>(s.b))) {
                    if (s.b == 8) {
                        if (!text.empty()) text.pop_back();
                    } else if (b.maxLength == 0 || static_cast<int>(text.size()) < b.maxLength) {
                        text += static_cast<char>(s.b);
                    }
                    flow.editor().TextChanged(s.a, Str(text));
                }
                return true;
            }
            case Step::Picture:
                if (!shown()) return false;
                flow.PictureMouseUp(s.a, s.b);
                return true;
            case Step::Print:
                if (!usable(1)) return false;
                flow.ScreenPrintout();
                return true;
            case Step::Copy:
                if (!usable(13)) return false;
                flow.ScreenCopyLines();
                return true;
            case Step::Results:
                if (!usable(8)) return false;
                results = BuildResultList(e);
                return true;
        }
        return false;
    }

    // The first invariant that does not hold now, if any.
    std::optional<std::string> check() {
        if (!shown()) return std::nullopt;
        std::ostringstream why;
        const WindowView& v = flow.view();
        const int type = e.CurrentType();
        if (e.CurrentPos < 1 || e.CurrentPos > e.TypeCount) return "position " + std::to_string(e.CurrentPos) + " outside 1.." + std::to_string(e.TypeCount);

        if (auto why = checkSpoken()) return why;

        // What stands beside the answers is what the flags say: a mark or a
        // key left on the picture once the flag says nothing stands would
        // stay there, never erased by the next key typed.
        const int column = e.FractionMode() ? kFractionMarks.left : flow.ClearX();
        for (const SceneCanvas::Item& i : scene.within(column, 90, 690, kMarkColumnBottom))
            if (i.text.find_first_not_of(' ') != std::string::npos && !e.Mode.MarksShown())
                return "\"" + i.text + "\" stands beside the answers where nothing is shown";

        // Boxes never hold more than they take.
        for (int t = 1; t <= 4; ++t) {
            const AnswerBoxView& b = box(t);
            if (b.visible && b.maxLength > 0 && static_cast<int>(b.text.size()) > b.maxLength)
                return "Edit" + std::to_string(t + 3) + " holds \"" + b.text.bytes() + "\" over its length " + std::to_string(b.maxLength);
        }
        for (int k = 1; k <= 3; ++k) {
            const EditorBox& b = fbox(k);
            if (b.maxLength > 0 && static_cast<int>(b.text.size()) > b.maxLength)
                return "Edit" + std::to_string(k) + " holds \"" + b.text.bytes() + "\" over its length " + std::to_string(b.maxLength);
        }

        // Just arrived at a screen: its boxes show its stored answers, and a
        // screen shown before in this test shows what the pupil left there.
        if (justArrived_ && !e.FractionMode()) {
            for (int t = 1; t <= TasksPerScreen(type); ++t) {
                const Str& stored = e.AnswerSlots[t].Parts[1].EnteredText;
                if (box(t).text != stored)
                    return "Edit" + std::to_string(t + 3) + " shows \"" + box(t).text.bytes() + "\" for the stored \"" + stored.bytes() + "\"";
            }
        }
        justArrived_ = false;

        // The toolbar and the menus of the state.
        auto b = [&](int k) { return v.buttons[static_cast<std::size_t>(k)]; };
        const bool training = !e.Mode.TestMode();
        const bool ended = e.Mode.TestMode() && e.Mode.TestEnded();
        for (int k : {3, 4, 5, 6, 14})
            if (b(k).visible != training) why << "SpeedButton" << k << " visible " << b(k).visible << "; ";
        for (int k : {7, 8, 9, 10})
            if (b(k).visible == training) why << "SpeedButton" << k << " visible " << b(k).visible << "; ";
        if (b(11).visible != e.FractionMode() || b(12).visible != e.FractionMode()) why << "fraction buttons; ";
        if (v.label != (training ? W("Træning") : Str("Test"))) why << "Label1 " << v.label.bytes() << "; ";
        if (training) {
            if (b(14).enabled != (e.CurrentPos > 1) || b(6).enabled != (e.CurrentPos < e.TypeCount)) why << "training navigation; ";
            if (!b(1).enabled || !v.menuPrint || !v.menuTest || v.menuPrintTasks) why << "training print/menus; ";
        } else if (!ended) {
            if (b(9).enabled != (e.CurrentPos > 1) || b(10).enabled != (e.CurrentPos < e.TypeCount)) why << "test navigation; ";
            if (b(1).enabled || v.menuPrint || v.menuTest || v.menuPrintTasks) why << "running test print/menus; ";
            if (!b(7).enabled || b(8).enabled) why << "Slut testen / Vis testResultat; ";
        } else {
            if (b(9).enabled || b(10).enabled || b(7).enabled || !b(8).enabled) why << "ended test toolbar; ";
            if (!b(1).enabled || !v.menuPrint || !v.menuTest || v.menuPrintTasks) why << "ended test print/menus; ";
        }
        if (!why.str().empty()) return "toolbar and menus: " + why.str();

        // An ended test never changes; its result list counts every type.
        if (ended) {
            if (!endedScores_) endedScores_ = Snapshot();
            else if (*endedScores_ != Snapshot()) return "the ended test changed";
            if (!results.empty()) {
                int tasks = 0;
                for (int p = 1; p <= e.TypeCount; ++p) tasks += TasksPerScreen(e.TypeSequence[p]);
                const std::string want = Fmt(tasks, 2, 0).bytes() + " opgaver i testen.";
                if (std::find(results.begin(), results.end(), Str(want)) == results.end())
                    return "the result list does not count " + want;
            }
        } else {
            endedScores_.reset();
        }

        if (e.FractionMode()) {
            if (enteredTask_ != 0 && flow.editor().DraftTask() != enteredTask_) {
                // Enter finished the answer: what is stored is what the boxes showed.
                const TAnswerSlot& a = e.AnswerSlots[enteredTask_];
                const int kind = PartCount(a.EnteredKind);
                // Texts left in the fraction boxes after Esc decide the kind;
                // when they hold no number the answer is empty, whatever else was shown.
                const bool empty = a.Parts[1].EnteredText.empty() && a.Parts[2].EnteredText.empty() && a.Parts[3].EnteredText.empty();
                if (empty && !isBlank(shownBeforeEnter_[1]) && !isBlank(shownBeforeEnter_[2])) enteredTask_ = 0;
                const int first = kind == 2 ? 2 : 1;
                for (int k = 1; enteredTask_ != 0 && k <= kind; ++k) {
                    const Str& shown = shownBeforeEnter_[static_cast<std::size_t>(first + k - 2)];
                    const std::string digits = shown.bytes();
                    const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 4;
                    const Str want = whole ? Fmt(std::stoi(digits), k == 1 && kind != 2 ? 3 : 2, 0) : Str();
                    const bool signedNumber = !digits.empty() && digits[0] == '-';
                    if (!signedNumber && a.Parts[k].EnteredText != want)
                        return "task " + std::to_string(enteredTask_) + " part " + std::to_string(k) + " stored \"" + a.Parts[k].EnteredText.bytes() + "\" where its box showed \"" + digits + "\"";
                }
            }
            enteredTask_ = 0;
            return checkFractions();
        }
        return std::nullopt;
    }

    Engine e;
    ExerciseFlow flow;
    SceneCanvas scene;
    std::vector<Str> results;

private:
    struct Scores {
        std::vector<TaskResult> marks;
        std::vector<Str> answers;
        friend bool operator==(const Scores&, const Scores&) = default;
    };
    Scores Snapshot() const {
        Scores s;
        for (int p = 1; p <= e.TypeCount; ++p) {
            const int y = e.TypeSequence[p];
            for (int t = 1; t <= TasksPerScreen(y); ++t) {
                s.marks.push_back(e.TaskResults[y][t]);
                const TAnswerSlot& a = e.TypeArchives[y].Answers[t];
                s.answers.push_back(IntStr(PartCount(a.EnteredKind)) + ":" + a.Parts[1].EnteredText + "|" + a.Parts[2].EnteredText + "|" +
                                    a.Parts[3].EnteredText);
            }
        }
        return s;
    }

    void arrived() { justArrived_ = true; }

    // Reading the window aloud takes the screen's lines as a copy does, and a
    // copy stores the boxes' texts: reading must put all of it back.
    std::optional<std::string> checkSpoken() {
        const int type = e.CurrentType();
        const auto state = [this, type] {
            const TTypeArchive& a = e.TypeArchives[type];
            return std::make_tuple(e.CurrentPos, flow.editor().CurrentTask(), e.AnswerSlots, e.TaskSetups, a.Answers, a.Numbers,
                                   a.Lines, a.Fresh, e.TemplateLines.items());
        };
        const auto before = state();
        const SpokenView& s = flow.Spoken();
        if (state() != before) return std::string("reading the window aloud changed the engine");
        for (int t = 1; t <= 4; ++t)
            if (s.answerBoxNames[static_cast<std::size_t>(t - 1)].empty() == box(t).visible)
                return "Edit" + std::to_string(t + 3) + " is named \"" + s.answerBoxNames[static_cast<std::size_t>(t - 1)].bytes() + "\"";
        if (!s.announcement.empty() && !e.Mode.MarksShown()) return "announces \"" + s.announcement.front().bytes() + "\" with no marks shown";
        if (s.pictureLines.empty()) return std::string("the picture reads as nothing");
        return std::nullopt;
    }

    bool button(int k) {
        if (!usable(k)) return false;
        switch (k) {
            case 3: flow.CheckAnswers(); break;
            case 4: flow.ShowKey(); break;
            case 5: flow.NewScreen(); arrived(); break;
            case 6: flow.NextTrainingType(); arrived(); break;
            case 14: flow.PreviousTrainingType(); arrived(); break;
            case 9: flow.PreviousTestType(); arrived(); break;
            case 10: flow.NextTestType(); arrived(); break;
            case 7: flow.EndTest(); break;
            case 11: flow.editor().StartFractionIfAllowed(); break;
            case 12: flow.editor().StartOverIfAllowed(); break;
            default: return false;
        }
        return true;
    }

    std::optional<std::string> checkFractions() {
        const int type = e.CurrentType();
        const int open = flow.editor().DraftTask();
        if (flow.editor().TaskPickAllowed() == (open != 0)) return "a task may be picked while a box is open";
        for (int t = 1; t <= TasksPerScreen(type); ++t) {
            const TAnswerSlot& a = e.AnswerSlots[t];
            const int kind = PartCount(a.EnteredKind);
            if (kind < 1 || kind > kMaxParts) return "task " + std::to_string(t) + " stored kind " + std::to_string(kind);
            for (int k = 1; k <= kMaxParts; ++k) {
                const TAnswerPart& p = a.Parts[k];
                const bool used = k <= kind;
                if (!used && !p.EnteredText.empty()) return "task " + std::to_string(t) + " keeps part " + std::to_string(k) + " beyond its kind";
                if (!p.EnteredText.empty() && Fmt(p.EnteredNumber, k == 1 && a.EnteredKind != AnswerForm::Fraction ? 3 : 2, 0) != p.EnteredText)
                    return "task " + std::to_string(t) + " part " + std::to_string(k) + " text \"" + p.EnteredText.bytes() + "\" number " + std::to_string(p.EnteredNumber);
                if (p.EnteredText.empty() && p.EnteredNumber != 0) return "task " + std::to_string(t) + " part " + std::to_string(k) + " judged as " + std::to_string(p.EnteredNumber) + " with nothing shown";
            }
            if (t == open) continue;  // its boxes show the draft
            // What is drawn of the answer is what a fresh drawing of the stored answer draws.
            ruko::testing::RecordingCanvas probe;
            e.TargetCanvas = &probe;
            EraseAnswerArea(e, t);
            SceneCanvas fresh;
            e.TargetCanvas = &fresh;
            DrawEnteredAnswer(e, t);
            e.TargetCanvas = &scene;
            const auto& r = probe.rects.at(0);
            const int right = std::min(r.x2, kFractionMarks.left);  // the mark and key column is not the answer's
            auto drawn = scene.within(r.x1, r.y1, right, r.y2);
            auto want = fresh.within(r.x1, r.y1, right, r.y2);
            if (drawn != want) {
                std::string d, w;
                for (const auto& i : drawn) d += " [" + i.text + "@" + std::to_string(i.x1) + "," + std::to_string(i.y1) + "]";
                for (const auto& i : want) w += " [" + i.text + "@" + std::to_string(i.x1) + "," + std::to_string(i.y1) + "]";
                return "task " + std::to_string(t) + " is drawn as" + d + " but stored as" + w;
            }
        }
        return std::nullopt;
    }

    bool justArrived_ = false;
    std::optional<Scores> endedScores_;
    std::array<Str, 3> shownBeforeEnter_;
    int enteredTask_ = 0;
};

// Characters a pupil types into a text box: what the types take and what
// they refuse.
constexpr char kTextKeys[] = "0123456789012345678,.-- krxyaeøb/=()";

// A step chosen for the state the program is in, so that most steps are
// ones the window lets through.
Step Choose(const Program& p, std::mt19937_64& rng) {
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    const int roll = pick(100);
    if (!p.shown() || roll < 3) return {Step::Training, 1 + pick(kTypeCount)};
    if (roll < 6) {
        // A short test over a few types, often neighbours of different box widths.
        int mask = 0;
        int k = 1 + pick(kTypeCount);
        for (int n = 0, count = 1 + pick(4); n < count; ++n) {
            mask |= 1 << (k - 1);
            k = pick(3) == 0 ? 1 + pick(kTypeCount) : k % kTypeCount + 1;
        }
        return {Step::Test, mask};
    }
    if (roll < 7) return {Step::TestCancelled, 0, pick(2)};
    if (roll < 20) {
        static const int buttons[] = {3, 4, 5, 6, 14, 9, 10, 9, 10, 7, 11, 12};
        return {Step::Button, buttons[pick(static_cast<int>(std::size(buttons)))]};
    }
    if (roll < 22) return {Step::Print};
    if (roll < 24) return {Step::Copy};
    if (roll < 25) return {Step::Results};
    if (p.e.FractionMode()) {
        if (roll < 40) {
            // A click on a task row, or on a part's place of some kind.
            const int t = 1 + pick(2);
            const auto kind = static_cast<AnswerForm>(1 + pick(3));
            const int part = 1 + pick(PartCount(kind));
            const AnswerPartPlace at = PlaceOfAnswerPart(p.e, t, kind, part);
            if (pick(3) == 0) return {Step::Picture, 95 + pick(480), 96 * t + 30 + pick(66)};
            return {Step::Picture, p.e.ColX(at.column) + 1 + pick(std::max(1, at.width - 2)), p.e.RowY(at.line) + 1 + pick(std::max(1, at.height - 2))};
        }
        // Mostly the box with the focus, sometimes another shown box.
        int k = p.flow.editor().view().focus;
        if (k < 1 || pick(5) == 0) k = 1 + pick(3);
        static constexpr char keys[] = "0123456789123b\r\r\r\x1b\b,";
        return {Step::FractionKey, k, keys[pick(static_cast<int>(sizeof keys - 1))]};
    }
    int t = p.flow.view().focusBox;
    if (t < 1 || pick(4) == 0) t = 1 + pick(4);
    if (roll < 35) return {Step::Enter, t};
    if (roll < 40) return {Step::Backspace, t};
    if (roll < 42) return {Step::ClickBox, t};
    return {Step::Type, t, static_cast<unsigned char>(kTextKeys[pick(static_cast<int>(sizeof kTextKeys - 1))])};
}

// Runs steps on a fresh program; the first broken invariant, with its step.
std::optional<Broken> Replay(std::uint64_t seed, const std::vector<Step>& steps) {
    Program p(seed);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            if (!p.apply(steps[i])) continue;
        } catch (const std::exception& ex) {
            return Broken{i, std::string("stopped: ") + ex.what()};
        }
        if (auto why = p.check()) return Broken{i, *why};
    }
    return std::nullopt;
}

// Walks from a seed; the steps taken, up to and including a failing one.
std::vector<Step> Walk(std::uint64_t seed, int count, std::optional<Broken>& broken) {
    Program p(seed);
    std::mt19937_64 rng(seed * 7919 + 1);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        const Step s = Choose(p, rng);
        steps.push_back(s);
        try {
            if (!p.apply(s)) continue;
        } catch (const std::exception& ex) {
            broken = Broken{steps.size() - 1, std::string("stopped: ") + ex.what()};
            return steps;
        }
        if (auto why = p.check()) {
            broken = Broken{steps.size() - 1, *why};
            return steps;
        }
    }
    return steps;
}

// Drops steps, chunks first, as long as the walk still fails.
std::vector<Step> Shrink(std::uint64_t seed, std::vector<Step> steps) {
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t from = 0; from + chunk <= steps.size();) {
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(from), shorter.begin() + static_cast<std::ptrdiff_t>(from + chunk));
            if (auto b = Replay(seed, shorter)) {
                shorter.resize(b->step + 1);
                steps = shorter;
            } else {
                from += chunk;
            }
        }
    }
    return steps;
}

int FromEnv(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::max(1, std::atoi(v)) : fallback;
}

}  // namespace

TEST(AnswerWalk, EveryAnswerStaysWhatThePupilTyped) {
    const int walks = FromEnv("RUKO_WALKS", 300);
    const int steps = FromEnv("RUKO_WALK_STEPS", 150);
    const std::uint64_t first = static_cast<std::uint64_t>(FromEnv("RUKO_WALK_SEED", 1));
    for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(walks); ++seed) {
        std::optional<Broken> broken;
        std::vector<Step> taken = Walk(seed, steps, broken);
        if (!broken) continue;
        const std::vector<Step> shortest = Shrink(seed, taken);
        const auto again = Replay(seed, shortest);
        FAIL() << "seed " << seed << ": " << (again ? again->what : broken->what) << "\nafter these steps:\n"
               << Describe(shortest);
    }
}

// The shrinker itself: a walk that breaks is cut down to the steps that matter.
TEST(AnswerWalk, AFailingWalkShrinksToTheStepsThatMatter) {
    // Text typed on a screen, then a move: a step list with noise around it.
    std::vector<Step> steps = {{Step::Training, 13}, {Step::Copy}, {Step::Type, 1, '6'}, {Step::Button, 3},
                               {Step::Type, 1, '7'}, {Step::Copy}, {Step::Button, 6}};
    ASSERT_FALSE(Replay(1, steps)) << "the program breaks on these steps";
    // A rule no real program holds shows what the shrinker keeps.
    steps.push_back({Step::Training, 0});  // an index outside the types stops the step
    const auto b = Replay(1, steps);
    ASSERT_TRUE(b);
    EXPECT_NE(b->what.find("stopped"), std::string::npos);
    const auto shortest = Shrink(1, steps);
    ASSERT_EQ(shortest.size(), 1u) << Describe(shortest);
    EXPECT_EQ(shortest[0].kind, Step::Training);
    EXPECT_EQ(shortest[0].a, 0);
}
