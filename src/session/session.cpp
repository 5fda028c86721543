/*
 * Holds one pupil's program state for a front-end driven by named actions. It owns the engine, the
 * exercise flow, the test selection, a PictureLog set as the engine's canvas, the zoom and the
 * open dialog. Every public action first checks its input and whether a modal dialog blocks it,
 * and returns a refusal with a reason before touching the engine. The engine work then runs inside
 * Guarded, which turns a std::exception into a message dialog. Most actions clear the current
 * dialog before their step, so a step that opens a dialog overwrites it.
 */
#include "session/session.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/text_answers.h"
#include "flow/answers.h"
#include "output/printout.h"
#include "output/sheet_name.h"
#include "results/result_file.h"
#include "ruko_version.h"
#include "typetable/all_types.h"

namespace ruko {

namespace {
// A UTF-8 text as Windows-1252 bytes, only when it is exactly that: well
// formed, every character in the code page, no control character.
bool ToWindows1252(const std::string& utf8, std::string& out) {
    // Converts and then converts back: any character that does not survive the round trip makes
    // the text unusable.
    out = fromUtf8(utf8);
    if (toUtf8(out) != utf8) return false;
    // Tab, CR and LF count as control characters, so a heading or answer cannot contain them.
    return std::none_of(out.begin(), out.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

std::string Range(const char* what, int value, int last) {
    // For example, "type 0 is outside 1..N", with N being the last allowed value.
    return std::string(what) + " " + std::to_string(value) + " is outside 1.." + std::to_string(last);
}
}  // namespace

Str ProgramVersionText() { return "Version 290306"; }
Str ProgramCaption() { return W("   Ruko:   Færdighedsregning   ") + ProgramVersionText(); }

// Pointing the engine's TargetCanvas at picture_ makes every drawing call land in the log that the
// front-end reads.
Session::Session(std::uint64_t seed) : e_(AllTaskTypes(), seed), flow_(e_) { e_.TargetCanvas = &picture_; }

template <class Step>
void Session::Guarded(Step step) {
    try {
        step();
    } catch (const std::exception& ex) {
        dialog_ = {};
        dialog_.kind = SessionDialog::Kind::Message;
        dialog_.title = "Ruko";
        const std::array<Str, 2> said = StoppedMessage(ex);
        dialog_.lines = {said.begin(), said.end()};
    }
}

std::string Session::Blocked() const {
    // An empty string means nothing blocks the action.
    if (dialog_.modal()) return "a dialog is open: answer it first";
    return {};
}

// ---- the menus --------------------------------------------------------------------

Outcome Session::Training(int type) {
    // The type range is checked before the block check, so a bad type is refused even while a
    // dialog is open.
    if (type < 1 || type > kTypeCount) return Refuse(Range("type", type, kTypeCount));
    if (auto why = Blocked(); !why.empty()) return Refuse(why);
    dialog_ = {};
    Guarded([&] { flow_.ChooseTraining(type); });
    return {};
}

Outcome Session::OpenTestSelection() {
    if (auto why = Blocked(); !why.empty()) return Refuse(why);
    if (!flow_.view().menuTest) return Refuse("\"Test\" is not open now");
    dialog_ = {};
    Guarded([&] { flow_.BeginTestSelection(); });
    dialog_.kind = SessionDialog::Kind::TestSelection;
    // The dialog's ticks are filled from selection_, so the previous choice appears again; tick k
    // is stored at index k-1.
    for (int k = 1; k <= kTypeCount; ++k) dialog_.ticks[static_cast<std::size_t>(k - 1)] = selection_.ticked(k);
    return {};
}

Outcome Session::StartTest(const std::vector<int>& types) {
    for (int t : types)
        if (t < 1 || t > kTypeCount) return Refuse(Range("type", t, kTypeCount));
    // No type ticked: the pupil is told so, and an open selection stays open.
    if (types.empty()) return Refuse("Udvælg mindst en opgavetype");
    if (dialog_.kind != SessionDialog::Kind::TestSelection) {
        // If the selection is not open yet, it is opened through the normal path, so the block and
        // menu checks apply here too.
        if (Outcome opened = OpenTestSelection(); !opened.ok()) return opened;
    }
    // The ticks are set to exactly the given types: with {2, 5}, types 2 and 5 are ticked and
    // every other type is cleared. Duplicates in the list are harmless.
    for (int k = 1; k <= kTypeCount; ++k)
        selection_.setTicked(k, std::find(types.begin(), types.end(), k) != types.end());
    CloseSelection(true);
    return {};
}

Outcome Session::CancelTestSelection() {
    if (dialog_.kind != SessionDialog::Kind::TestSelection) return Refuse("the test selection is not open");
    CloseSelection(false);
    return {};
}

void Session::CloseSelection(bool ok) {
    dialog_ = {};
    Guarded([&] {
        // The selection is applied to the engine before the flow starts the chosen test, whether
        // it was confirmed or cancelled.
        if (ok) selection_.Ok(e_);
        else selection_.Cancel(e_);
        flow_.StartChosenTest();
    });
}

Outcome Session::PrintScreen() {
    if (auto why = Blocked(); !why.empty()) return Refuse(why);
    if (!flow_.view().menuPrint) return Refuse("\"Udskriv\" is not open now");
    dialog_ = {};
    Guarded([&] { ShowPrintout(flow_.ScreenPrintout()); });
    return {};
}

Outcome Session::Sheets(std::vector<int> types, const std::string& nameUtf8, int copies, bool answerKey,
                        bool toPaper, int linesPerPage, SheetOutput& out) {
    if (auto why = Blocked(); !why.empty()) return Refuse(why);
    if (!flow_.view().menuPrintTasks) return Refuse("\"Print opgaver\" is open only before the first screen");
    if (types.empty()) return Refuse("no task type chosen");
    for (int t : types)
        if (t < 1 || t > kTypeCount) return Refuse(Range("type", t, kTypeCount));
    if (copies < 1 || copies > 1000) return Refuse("copies must be 1..1000");
    // Lines per page are only checked, and only used, when printing to paper.
    if (toPaper && (linesPerPage < 20 || linesPerPage > 1000)) return Refuse("lines per page must be 20..1000");
    SheetOrder order;
    try {
        // An invalid_argument from the name conversion becomes a refusal carrying its own text.
        order.name = Str(SheetNameFromUtf8(nameUtf8));
    } catch (const std::invalid_argument& ex) {
        return Refuse(std::string("name: ") + ex.what());
    }
    // The teacher ticks types: each once, in the program's order.
    std::sort(types.begin(), types.end());
    // For example, {5, 2, 5} becomes {2, 5}.
    types.erase(std::unique(types.begin(), types.end()), types.end());
    order.types = std::move(types);
    order.copies = copies;
    order.answerKey = answerKey;
    order.toPaper = toPaper;
    if (toPaper) order.linesPerPage = linesPerPage;
    dialog_ = {};
    // Guarded swallows exceptions, so this flag is the only way to know MakeSheets finished. out
    // is assigned only on success, and on failure the message dialog stays up.
    bool built = false;
    Guarded([&] {
        e_.RenderForPrint();
        out = MakeSheets(e_, order);
        built = true;
    });
    if (!built) return Refuse("the sheets could not be made");
    return {};
}

// ---- the exercise window ------------------------------------------------------------

void Session::ShowPrintout(StrList lines) {
    dialog_ = {};
    dialog_.kind = SessionDialog::Kind::Printout;
    dialog_.lines = lines.items();
}

void Session::ShowCopy(const std::vector<Str>& lines) {
    dialog_ = {};
    dialog_.kind = SessionDialog::Kind::Copy;
    dialog_.text = ClipboardText(e_.HeadingText, lines);
}

Outcome Session::ResultFile(ResultFileOut& out) const {
    // Saving needs a screen on display, test mode and an ended test.
    if (!flow_.view().shown || !e_.Mode.TestMode() || !e_.Mode.TestEnded())
        return Refuse("Der er ingen afsluttet test at gemme.");
    // kNameFirstUtf8 is the Danish prompt asking the pupil to enter a name first.
    if (!NamesAPupil(e_.HeadingText)) return Refuse(kNameFirstUtf8);
    try {
        out = ResultFileOfTest(e_, flow_.TestEndedAt(), RUKO_VERSION);
    } catch (const std::exception& ex) {
        // A failure while building the file becomes a refusal carrying the exception's text.
        return Refuse(ex.what());
    }
    return {};
}

void Session::ShowResultFile() {
    ResultFileOut file;
    // Returns without changing the dialog when no file can be made; callers have already checked
    // the name.
    if (!ResultFile(file).ok()) return;
    dialog_ = {};
    dialog_.kind = SessionDialog::Kind::ResultFile;
    // The file name is converted from UTF-8 to Windows-1252 only for display, while fileName and
    // fileText keep the UTF-8 bytes for the front-end to save.
    dialog_.lines = {W("Resultatet er gemt i filen:"), Str(fromUtf8(file.fileName)), W("Aflever filen til din lærer.")};
    dialog_.fileName = std::move(file.fileName);
    dialog_.fileText = std::move(file.text);
}

Outcome Session::Command(std::string_view name) {
    const auto found = std::find(kCommandNames.begin(), kCommandNames.end(), name);
    // The three result-list commands are matched by name and are not in kCommandNames, so they
    // have no button index.
    const bool ofResults = name == "resultsPrint" || name == "resultsCopy" || name == "resultsSave";
    // An unknown name is refused before the block check.
    if (found == kCommandNames.end() && !ofResults) return Refuse("no command named \"" + std::string(name) + "\"");
    if (auto why = Blocked(); !why.empty()) return Refuse(why);
    const WindowView& v = flow_.view();
    if (ofResults) {
        // The result-list commands are open only while the results button is both visible and
        // enabled.
        if (!v.shown || !v.buttons.results.visible || !v.buttons.results.enabled)
            return Refuse("the result list is not open now");
        dialog_ = {};
        Guarded([&] {
            if (name == "resultsPrint") ShowPrintout(flow_.ResultPrintout());
            else if (name == "resultsCopy") ShowCopy(flow_.ResultCopyLines(ProgramCaption()));
            else if (!NamesAPupil(e_.HeadingText)) {
                // The file carries the pupil's name: it is asked for first,
                // in the heading dialog, and the file follows its "OK".
                dialog_.kind = SessionDialog::Kind::Heading;
                dialog_.text = e_.HeadingText.bytes();
                dialog_.thenSaveResult = true;
            } else ShowResultFile();
        });
        return {};
    }
    // Buttons are numbered from 1, in the order of kCommandNames.
    const ButtonView b = Button(static_cast<std::size_t>(found - kCommandNames.begin()) + 1);
    if (!v.shown || !b.visible || !b.enabled) return Refuse("\"" + std::string(name) + "\" is not open now");
    dialog_ = {};
    Guarded([&] {
        if (name == "print") ShowPrintout(flow_.ScreenPrintout());
        else if (name == "heading") {
            dialog_.kind = SessionDialog::Kind::Heading;
            dialog_.text = e_.HeadingText.bytes();
        } else if (name == "check") flow_.CheckAnswers();
        else if (name == "key") flow_.ShowKey();
        else if (name == "newScreen") flow_.NewScreen();
        else if (name == "nextType") flow_.NextTrainingType();
        else if (name == "previousType") flow_.PreviousTrainingType();
        else if (name == "previousTestType") flow_.PreviousTestType();
        else if (name == "nextTestType") flow_.NextTestType();
        else if (name == "startFraction") flow_.editor().StartFractionIfAllowed();
        else if (name == "startOver") flow_.editor().StartOverIfAllowed();
        else if (name == "copy") ShowCopy(flow_.ScreenCopyLines());
        else if (name == "results") {
            dialog_.kind = SessionDialog::Kind::Results;
            dialog_.lines = BuildResultList(e_);
        } else if (name == "endTest") {
            dialog_.kind = SessionDialog::Kind::EndTestQuestion;
            const std::array<Str, 2> question = ExerciseFlow::EndTestQuestion();
            dialog_.lines = {question.begin(), question.end()};
        }
    });
    return {};
}

ButtonView Session::Button(std::size_t k) const {
    ButtonView b = flow_.view().buttons[k];
    // Buttons 11 and 12 take their enabled state from the editor's view, not the window's.
    if (k == 11) b.enabled = flow_.editor().view().button11Enabled;
    if (k == 12) b.enabled = flow_.editor().view().button12Enabled;
    return b;
}

Outcome Session::AnswerQuestion(bool yes) {
    if (dialog_.kind != SessionDialog::Kind::EndTestQuestion) return Refuse("no question is open");
    dialog_ = {};
    // "No" only closes the question.
    if (yes) Guarded([&] { flow_.EndTest(); });
    return {};
}

Outcome Session::SetHeading(const std::string& utf8) {
    if (dialog_.kind != SessionDialog::Kind::Heading) return Refuse("the heading dialog is not open");
    std::string bytes;
    // The length is checked on the Windows-1252 bytes, not on the UTF-8 input.
    if (!ToWindows1252(utf8, bytes)) return Refuse("the heading is not Windows-1252 text without control characters");
    if (bytes.size() > Str::kMax) return Refuse("the heading is longer than 255 characters");
    // thenSaveResult is read before the dialog is reset, because the reset clears it.
    const bool thenSave = dialog_.thenSaveResult;
    dialog_ = {};
    e_.HeadingText = Str(bytes);
    if (thenSave && NamesAPupil(e_.HeadingText)) {
        Guarded([&] { ShowResultFile(); });
    } else if (thenSave) {
        // "OK" with no name: the pupil meant to save, and is told why nothing was.
        dialog_.kind = SessionDialog::Kind::Message;
        dialog_.title = " ";
        dialog_.lines = {W(kNameFirstUtf8)};
    }
    return {};
}

Outcome Session::CloseDialog() {
    // Closing the test selection goes through CancelTestSelection, so the cancelled selection
    // still reaches the engine and the flow.
    if (dialog_.kind == SessionDialog::Kind::TestSelection) return CancelTestSelection();
    // "Nej" to the question; "Fortryd" of the heading keeps the heading.
    dialog_ = {};
    return {};
}

std::string Session::BoxUnusable(int box) const {
    // Checks run in order (range, block, shown and visible, enabled), and the first failure gives
    // the reason. An empty string means the box can be used.
    if (box < 1 || box > 4) return Range("answer box", box, 4);
    if (auto why = Blocked(); !why.empty()) return why;
    const AnswerBoxView& b = flow_.view().box(box);
    if (!flow_.view().shown || !b.visible) return "answer box " + std::to_string(box) + " is not shown";
    if (!b.enabled) return "answer box " + std::to_string(box) + " takes no answer now";
    return {};
}

Outcome Session::BoxText(int box, const std::string& utf8) {
    if (auto why = BoxUnusable(box); !why.empty()) return Refuse(why);
    std::string bytes;
    if (!ToWindows1252(utf8, bytes)) return Refuse("the text holds a character no answer takes");
    const AnswerBoxView& b = flow_.view().box(box);
    // A maxLength of 0 means there is no limit.
    if (b.maxLength > 0 && bytes.size() > static_cast<std::size_t>(b.maxLength))
        return Refuse("answer box " + std::to_string(box) + " takes at most " + std::to_string(b.maxLength) +
                      " characters");
    std::optional<Str> kept;
    // If the filter throws, kept stays empty and the text is refused, with Guarded's message
    // dialog still open.
    Guarded([&] { kept = FilterAnswerText(e_.TypeCase(e_.CurrentType()), box, Str(bytes)); });
    if (!kept) return Refuse("the text holds a character the box does not take");
    dialog_ = {};
    Guarded([&] { flow_.AnswerTextChanged(box, *kept); });
    return {};
}

Outcome Session::BoxEnter(int box) {
    if (auto why = BoxUnusable(box); !why.empty()) return Refuse(why);
    dialog_ = {};
    // 13 is the carriage-return code the flow receives for the Enter key.
    Guarded([&] { flow_.AnswerKey(box, 13); });
    return {};
}

Outcome Session::BoxClick(int box) {
    if (auto why = BoxUnusable(box); !why.empty()) return Refuse(why);
    dialog_ = {};
    Guarded([&] { flow_.AnswerBoxClicked(box); });
    return {};
}

std::string Session::FractionBoxUnusable(int box) const {
    if (box < 1 || box > 3) return Range("fraction box", box, 3);
    if (auto why = Blocked(); !why.empty()) return why;
    // Fraction boxes are numbered 1 to 3 and stored from index 0.
    const EditorBox& b = flow_.editor().view().boxes[static_cast<std::size_t>(box - 1)];
    if (!flow_.view().shown || !b.visible) return "fraction box " + std::to_string(box) + " is not shown";
    if (!b.enabled) return "fraction box " + std::to_string(box) + " takes no answer now";
    return {};
}

Outcome Session::FractionKey(int box, const std::string& key) {
    if (auto why = FractionBoxUnusable(box); !why.empty()) return Refuse(why);
    char byte = 0;
    // The named keys map to their control codes: CR 13, ESC 27 and BS 8. Any other key must be
    // exactly one Windows-1252 character, so "é" passes and "ab" is refused.
    if (key == "Enter") byte = 13;
    else if (key == "Escape") byte = 27;
    else if (key == "Backspace") byte = 8;
    else {
        std::string bytes;
        if (!ToWindows1252(key, bytes) || bytes.size() != 1) return Refuse("not a key: \"" + key + "\"");
        byte = bytes[0];
    }
    dialog_ = {};
    Outcome out;
    // passes reports the editor's result from KeyPress.
    Guarded([&] { out.passes = flow_.editor().KeyPress(box, byte); });
    return out;
}

Outcome Session::FractionText(int box, const std::string& utf8) {
    if (auto why = FractionBoxUnusable(box); !why.empty()) return Refuse(why);
    std::string bytes;
    const bool text = ToWindows1252(utf8, bytes);
    if (!text || !std::all_of(bytes.begin(), bytes.end(), [](char c) { return c != 8 && FractionBoxTakes(c); }))
        return Refuse("the text holds a character a fraction box does not take");
    const EditorBox& b = flow_.editor().view().boxes[static_cast<std::size_t>(box - 1)];
    if (b.maxLength > 0 && bytes.size() > static_cast<std::size_t>(b.maxLength))
        return Refuse("fraction box " + std::to_string(box) + " takes at most " + std::to_string(b.maxLength) +
                      " characters");
    dialog_ = {};
    Guarded([&] { flow_.editor().TextChanged(box, Str(bytes)); });
    return {};
}

Outcome Session::PictureClick(int x, int y) {
    if (auto why = Blocked(); !why.empty()) return Refuse(why);
    if (!flow_.view().shown) return Refuse("no screen is on display");
    // Both coordinates must lie in 0 to 9999.
    if (x < 0 || y < 0 || x >= 10000 || y >= 10000) return Refuse("the point lies outside the picture");
    dialog_ = {};
    Guarded([&] { flow_.PictureMouseUp(x, y); });
    return {};
}

Outcome Session::SetArea(int width, int height) {
    // A phone held sideways to an 8K screen at a small zoom: anything beyond
    // is a front-end's mistake, not a screen.
    if (width < 1 || height < 1 || width > 20000 || height > 20000)
        return Refuse("area: width and height from 1 to 20000 are needed");
    // The stored size is used by zoom in and out; "fit" does not use it.
    areaWidth_ = width;
    areaHeight_ = height;
    return {};
}

Outcome Session::Zoom(std::string_view how) {
    if (how == "in") zoom_.ZoomIn(areaWidth_, areaHeight_);
    else if (how == "out") zoom_.ZoomOut(areaWidth_, areaHeight_);
    else if (how == "fit") zoom_.Fit();
    else return Refuse("zoom: \"in\", \"out\" or \"fit\" is needed");
    return {};
}

std::vector<std::string> Session::RightAnswers() const {
    std::vector<std::string> out;
    // With no screen on display, the list is empty.
    if (!flow_.view().shown) return out;
    const int type = e_.CurrentType();
    const bool fraction = e_.FractionMode();
    for (int t = 1; t <= e_.TasksPerScreen(type); ++t) {
        const TAnswerSlot& a = e_.AnswerSlots[t];
        if (!fraction) {
            // Outside fraction mode, each task gives the normalised correct text of its first
            // part, in UTF-8.
            out.push_back(toUtf8(NormaliseAnswer(a.Parts[1].CorrectText).bytes()));
            continue;
        }
        auto n = [&a](int p) { return std::to_string(a.Parts[p].CorrectNumber); };
        // Fraction answers are written as key sequences with CR after each box: a whole 5 gives
        // "5\r", a fraction 3 and 4 gives "b3\r4\r", and a mixed 1, 3 and 4 gives "1b3\r4\r".
        if (a.Kind == AnswerForm::Whole) out.push_back(n(1) + "\r");
        else if (a.Kind == AnswerForm::Fraction) out.push_back("b" + n(1) + "\r" + n(2) + "\r");
        else out.push_back(n(1) + "b" + n(2) + "\r" + n(3) + "\r");
    }
    return out;
}

}  // namespace ruko
