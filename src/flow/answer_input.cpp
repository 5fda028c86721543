#include "flow/answer_input.h"

#include "engine/task_type.h"
#include "flow/spoken_text.h"
#include "fractions/fraction_tasks.h"

namespace ruko {

namespace {
void ShowFractionButtons(WindowView& view, bool on) {
    view.fractionBevel = on;
    view.buttons.startFraction.visible = on;
    view.buttons.startOver.visible = on;
}
}  // namespace

// ---- text boxes ------------------------------------------------------------------

void TextBoxInput::Open() {
    ShowFractionButtons(view_, false);
    editor_.SetBoxesEnabled(false);
    e_.RenderScreen();
    PlaceBoxes();
}

void TextBoxInput::Reopen(bool fill) {
    ShowFractionButtons(view_, false);
    e_.RenderScreen();
    PlaceBoxes();
    if (fill) ShowStoredAnswers();
}

void TextBoxInput::PlaceBoxes() {
    const int ty = e_.CurrentType();
    const TaskType& tt = e_.TypeCase(ty);
    // From the last task down, so that task 1's box ends up with the focus.
    for (int t = e_.TasksPerScreen(ty); t >= 1; --t) {
        const TAnswerPart& part = e_.AnswerSlots[t].Parts[1];
        AnswerBoxView& b = view_.box(t);
        b.left = e_.ColX(part.Column);
        b.top = Engine::TextRowY(part.Line);
        b.width = tt.answerBoxWidth(t);
        b.text = Str();
        b.maxLength = t == 1 ? e_.AnswerSlots[1].Width : 0;
        b.enabled = true;
        b.visible = true;
        view_.FocusAnswerBox(t);
    }
}

void TextBoxInput::ShowStoredAnswers() {
    for (int t = 1; t <= e_.TasksPerScreen(e_.CurrentType()); ++t) {
        AnswerBoxView& b = view_.box(t);
        b.text = e_.AnswerSlots[t].Parts[1].EnteredText;
        // A box never cuts what it is given: the answer was typed into this
        // box, but should it ever be longer, the limit gives way, not the answer.
        const int length = static_cast<int>(b.text.size());
        if (b.maxLength > 0 && b.maxLength < length) b.maxLength = length;
    }
}

AnswerSlotArray TextBoxInput::ShownAnswers() const {
    AnswerSlotArray answers = e_.AnswerSlots;
    std::array<Str, 4> texts;
    for (int t = 1; t <= 4; ++t) texts[static_cast<std::size_t>(t - 1)] = view_.box(t).text;
    e_.TypeCase(e_.CurrentType()).storeBoxTexts(answers, texts);
    return answers;
}

// ---- the fraction editor ---------------------------------------------------------

void FractionInput::Open() {
    ShowFractionButtons(view_, true);
    e_.RenderScreen();  // the fraction types make the whole screen here
    for (AnswerBoxView& b : view_.answerBoxes) b = AnswerBoxView{};
    editor_.StartScreen();
}

void FractionInput::Reopen(bool) {
    ShowFractionButtons(view_, true);
    e_.RenderScreen();
    RedrawEnteredFractionAnswers(e_);
    // No box is open: the pupil clicks the part to change.
    editor_.SetBoxesEnabled(true);
    editor_.SetButtons(false, false);
}

Str FractionInput::SpokenTask(const Str& pictureName, const Standing& standing) const {
    const int task = editor_.CurrentTask();
    const Str said = standing(task);
    return pictureName + ". " + TaskWord(task) + (said.empty() ? Str() : Str(": ") + said);
}

}  // namespace ruko
