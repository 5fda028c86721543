#pragma once
#if !__has_include("flow/window_view.h")
#error "flow/window_view.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// What the exercise window is to show, as the flow says it: its toolbar, the
// text answer boxes and the main window's menu items. The window applies it
// to its widgets and decides nothing.
#include <array>
#include <cstddef>

#include "model/range.h"
#include "model/text.h"

namespace ruko {

struct ButtonView {
    bool visible = false;
    bool enabled = false;
    friend bool operator==(const ButtonView&, const ButtonView&) = default;
};

struct ToolbarView {
    ButtonView print;             // SpeedButton1
    ButtonView heading;           // SpeedButton2
    ButtonView check;             // SpeedButton3, "Kontrol"
    ButtonView key;               // SpeedButton4, "Facit"
    ButtonView newScreen;         // SpeedButton5, "Ny opgave"
    ButtonView nextType;          // SpeedButton6, "Ny opgavetype"
    ButtonView endTest;           // SpeedButton7, "Slut testen"
    ButtonView results;           // SpeedButton8, "Vis testResultat"
    ButtonView previousTestType;  // SpeedButton9
    ButtonView nextTestType;      // SpeedButton10
    ButtonView startFraction;     // SpeedButton11
    ButtonView startOver;         // SpeedButton12
    ButtonView copy;              // SpeedButton13
    ButtonView previousType;      // SpeedButton14, training
    // SpeedButtonk, k = 1..14, for whoever goes through all of them.
    const ButtonView& operator[](std::size_t k) const;
    ButtonView& operator[](std::size_t k) {
        return const_cast<ButtonView&>(static_cast<const ToolbarView&>(*this)[k]);
    }
    friend bool operator==(const ToolbarView&, const ToolbarView&) = default;
};

// One of the text answer boxes Edit4..Edit7, in picture pixels.
struct AnswerBoxView {
    bool visible = false;
    bool enabled = false;
    int left = 0, top = 0, width = 100;
    int maxLength = 0;  // 0: no limit
    Str text;
    friend bool operator==(const AnswerBoxView&, const AnswerBoxView&) = default;
};

struct WindowView {
    bool shown = false;                  // the exercise window
    Str label;                           // Label1: "Træning" or "Test"
    ToolbarView buttons;
    bool testBevel = false;              // Bevel2, before the test's buttons
    bool fractionBevel = false;          // Bevel3, before the fraction buttons
    bool trainingBevel = true;           // Bevel4, before the training's buttons
    Str printHint = "Udskriv";           // SpeedButton1's hint
    // The main window's menu items.
    bool menuPrint = false;       // "Udskriv"
    bool menuTest = true;         // "Test"
    bool menuPrintTasks = true;   // "Print opgaver"
    std::array<AnswerBoxView, 4> answerBoxes;  // Edit4..Edit7
    // The answer box (1..4) that is to get the focus, asked for anew each
    // time focusSerial changes.
    int focusBox = 0;
    unsigned focusSerial = 0;

    AnswerBoxView& box(int task) { return answerBoxes[static_cast<std::size_t>(task - 1)]; }
    const AnswerBoxView& box(int task) const { return answerBoxes[static_cast<std::size_t>(task - 1)]; }
    void FocusAnswerBox(int task) {
        focusBox = task;
        ++focusSerial;
    }
};

}  // namespace ruko
