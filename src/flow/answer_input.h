#pragma once
#if !__has_include("flow/answer_input.h")
#error "flow/answer_input.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// How the pupil enters the answers of the screen on display: typed into the
// text boxes Edit4..Edit7, or built part by part in the fraction editor. The
// flow chooses one when a screen comes up, by the type's answer kind, and
// from then on calls it without asking which it is.
#include <functional>

#include "engine/engine.h"
#include "flow/window_view.h"
#include "fractions/fraction_editor.h"

namespace ruko {

class AnswerInput {
public:
    virtual ~AnswerInput() = default;
    // A new screen: the engine renders it and the input opens on it.
    virtual void Open() = 0;
    // A screen shown before, its numbers and layout back in place: rendered
    // again with its stored answers, the text boxes filled when `fill` says so.
    virtual void Reopen(bool fill) = 0;
    // The stored answers shown again in the boxes that hold them.
    virtual void ShowStoredAnswers() = 0;
    // The screen is being left: what is half typed becomes the answer or is dropped.
    virtual void Leave() = 0;
    // A click on the picture at (x, y) picture pixels.
    virtual void PictureClick(int x, int y) = 0;
    // What boxes shared by the tasks are open on, for whoever cannot see
    // them: the picture's name and the task ("Type 9: ... Opgave 2"), with
    // what `standing` says stands beside that task; empty where each task
    // has a box of its own.
    using Standing = std::function<Str(int task)>;
    virtual Str SpokenTask(const Str& pictureName, const Standing& standing) const = 0;
    // The answers as the pupil sees them: the stored ones, with what the
    // text boxes hold in place of the stored texts.
    virtual AnswerSlotArray ShownAnswers() const = 0;
};

// Text answers, one box per task.
class TextBoxInput final : public AnswerInput {
public:
    TextBoxInput(Engine& e, WindowView& view, FractionEditor& editor) : e_(e), view_(view), editor_(editor) {}
    void Open() override;
    void Reopen(bool fill) override;
    void ShowStoredAnswers() override;
    void Leave() override {}
    void PictureClick(int, int) override {}  // a text screen has no parts to click
    Str SpokenTask(const Str&, const Standing&) const override { return Str(); }
    AnswerSlotArray ShownAnswers() const override;

private:
    void PlaceBoxes();
    Engine& e_;
    WindowView& view_;
    FractionEditor& editor_;
};

// Fraction answers, built in the editor's boxes laid over the picture.
class FractionInput final : public AnswerInput {
public:
    FractionInput(Engine& e, WindowView& view, FractionEditor& editor) : e_(e), view_(view), editor_(editor) {}
    void Open() override;
    void Reopen(bool fill) override;
    void ShowStoredAnswers() override {}  // the picture shows them already
    void Leave() override { editor_.LeaveScreen(); }
    void PictureClick(int x, int y) override { editor_.MouseUp(x, y); }
    Str SpokenTask(const Str& pictureName, const Standing& standing) const override;
    AnswerSlotArray ShownAnswers() const override { return e_.AnswerSlots; }

private:
    Engine& e_;
    WindowView& view_;
    FractionEditor& editor_;
};

}  // namespace ruko
