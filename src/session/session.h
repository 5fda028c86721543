#pragma once
#if !__has_include("session/session.h")
#error "session/session.h is ruko_session's: the target including it does not link ruko_session"
#endif
// One pupil's run of the program for a front-end that is not the Qt window:
// the engine, the exercise flow and its dialogs behind calls that take plain
// values (numbers, UTF-8 texts, command names) and check every one of them.
// A call that cannot be taken changes nothing and says why; a step of the
// flow that fails half-way is put to the pupil as the desktop puts it. What
// the front-end is to show is read from the flow's views, the picture log
// and dialog() after each call.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "flow/exercise_flow.h"
#include "flow/picture_zoom.h"
#include "flow/test_mode.h"
#include "output/task_sheet.h"
#include "results/result_file.h"
#include "session/picture_log.h"

namespace ruko {

// What a call came to: done, or not taken, with the reason in English for
// whoever writes the front-end (the pupil's own messages are dialogs).
struct Outcome {
    std::string error;
    bool passes = false;  // a fraction box's key: it goes on into the box
    bool ok() const { return error.empty(); }
};

// What the flow asks a front-end to show besides the exercise window. The
// modal ones (a question, the heading, the test selection) take the next
// call; the others are shown once and gone with the next call.
struct SessionDialog {
    enum class Kind { None, Message, EndTestQuestion, Heading, TestSelection, Results, Printout, Copy, ResultFile };
    Kind kind = Kind::None;
    Str title;
    // Message, question: its lines; Results: the result list; Printout: the
    // page printer's lines (PrintLines' input).
    std::vector<Str> lines;
    // Heading: the text the box opens with. Copy: the clipboard's text
    // (Windows-1252, "\n" between lines).
    std::string text;
    std::array<bool, kTypeCount> ticks{};  // TestSelection
    // Heading: the result file is made once a name is given ("Gem resultat"
    // with no name yet); a blank name, or "Fortryd", makes none.
    bool thenSaveResult = false;
    // ResultFile: the file to hand in, its name and its bytes (UTF-8 text);
    // lines: what the pupil is told of it.
    std::string fileName, fileText;
    bool modal() const { return kind == Kind::EndTestQuestion || kind == Kind::Heading || kind == Kind::TestSelection; }
};

// The toolbar's commands by the names of ToolbarView's fields, in the order
// of SpeedButton1..SpeedButton14.
inline constexpr std::array<std::string_view, 14> kCommandNames = {
    "print",    "heading",      "check",        "key",           "newScreen",           "nextType", "endTest",
    "results",  "previousTestType", "nextTestType", "startFraction", "startOver", "copy", "previousType"};

// The main window's caption, which the result list's copy starts with.
Str ProgramCaption();
// "Version 290306", as the About box shows it.
Str ProgramVersionText();

class Session {
public:
    explicit Session(std::uint64_t seed);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- the menus ----------------------------------------------------------
    Outcome Training(int type);                           // "Træning" > type
    Outcome OpenTestSelection();                          // "Test"
    // The selection's "OK" with these types ticked (opening it first if it is not).
    Outcome StartTest(const std::vector<int>& types);
    Outcome CancelTestSelection();                        // "Fortryd"
    Outcome PrintScreen();                                // "Filer" > "Udskriv"
    // "Print opgaver": the sheets of the order, as the desktop prints or
    // writes them. The name is UTF-8.
    Outcome Sheets(std::vector<int> types, const std::string& nameUtf8, int copies, bool answerKey, bool toPaper,
                   int linesPerPage, SheetOutput& out);

    // The ended test's result file under the heading now set. Refused, with
    // the pupil's reason in Danish, when no test has ended or no name is set;
    // changes nothing.
    Outcome ResultFile(ResultFileOut& out) const;

    // ---- the exercise window --------------------------------------------------
    // A toolbar command by its field's name in ToolbarView ("check", "key", …),
    // or "resultsPrint", "resultsCopy", "resultsSave" of the result list.
    // "resultsSave" gives the ResultFile dialog, or first the heading dialog
    // when no name is set.
    Outcome Command(std::string_view name);
    Outcome AnswerQuestion(bool yes);                     // "Ja" or "Nej"
    Outcome SetHeading(const std::string& utf8);          // the heading's "OK"
    Outcome CloseDialog();                                // "Fortryd", "OK" of a list
    // Text answer box t (1..4 = Edit4..Edit7): its whole new text; Enter; a click.
    Outcome BoxText(int box, const std::string& utf8);
    Outcome BoxEnter(int box);
    Outcome BoxClick(int box);
    // The fraction editor's box k (1..3 = Edit1..Edit3): a key ("Enter",
    // "Escape", "Backspace" or one character) before it reaches the box, then
    // the box's whole new text if it passed.
    Outcome FractionKey(int box, const std::string& key);
    Outcome FractionText(int box, const std::string& utf8);
    // A click on the picture at design pixel (x, y).
    Outcome PictureClick(int x, int y);

    // ---- the picture's place ------------------------------------------------------
    // The drawing area's size in the front-end's own pixels (CSS pixels in a
    // browser): the picture is fitted to it, as the desktop fits its window.
    Outcome SetArea(int width, int height);
    // The zoom keys: "in" (Ctrl++), "out" (Ctrl+-), "fit" (Ctrl+0).
    Outcome Zoom(std::string_view how);
    PicturePlacement Placement() const { return zoom_.Place(areaWidth_, areaHeight_); }
    int ZoomPercent() const { return zoom_.Percent(); }

    // ---- reading ------------------------------------------------------------------
    const Engine& engine() const { return e_; }
    ExerciseFlow& flow() { return flow_; }
    const ExerciseFlow& flow() const { return flow_; }
    const SessionDialog& dialog() const { return dialog_; }
    // SpeedButton k (1..14) as a front-end is to show it: the flow's view,
    // but the fraction editor decides when its two buttons may be used.
    ButtonView Button(std::size_t k) const;
    PictureLog& picture() { return picture_; }
    const PictureLog& picture() const { return picture_; }
    // The right answer of each task of the screen on display, as a pupil
    // types it: the text of a text box; for the fraction editor the keys
    // ("b" starts the fraction, "\r" is Enter). For demonstrations and tests.
    std::vector<std::string> RightAnswers() const;

private:
    // Runs a step of the flow as the window does: a failure stops the step,
    // and the pupil is told in Danish.
    template <class Step>
    void Guarded(Step step);
    Outcome Refuse(std::string why) const { return Outcome{std::move(why)}; }
    // The checks every pupil's event passes: no modal dialog is open, and a
    // screen is on display.
    std::string Blocked() const;
    std::string BoxUnusable(int box) const;
    std::string FractionBoxUnusable(int box) const;
    // The selection's "OK" (the ticks are set) or "Fortryd", then the test or
    // the screen as it was.
    void CloseSelection(bool ok);
    void ShowPrintout(StrList lines);
    void ShowCopy(const std::vector<Str>& lines);
    // The ResultFile dialog, if the file can be made.
    void ShowResultFile();

    PictureLog picture_;
    PictureZoom zoom_;
    int areaWidth_ = kPictureWidth;
    int areaHeight_ = kPictureHeight;
    Engine e_;
    ExerciseFlow flow_;
    TestSelection selection_;
    SessionDialog dialog_;
};

}  // namespace ruko
