#pragma once
#if !__has_include("ui/app.h")
#error "ui/app.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// Start-up: the main window and the exercise window; the program's eight
// other windows are made by the main window when first used.
#include <memory>

#include "engine/engine.h"

namespace ruko::ui {

class DialogService;
class TForm1;

// Creates TForm1 and TForm2; TAboutBox, TForm6, TForm7, TForm8, TOverskrif,
// TForm9, TPrOpg and TValgTst follow on first use. The main window owns them all.
std::unique_ptr<TForm1> CreateWindows(Engine& engine, DialogService& dialogs);

// The system's own dialogs (print, save, replace) in Danish, where Qt's
// translations are installed; the program's texts are Danish anyway. Call
// once the application object exists.
void UseDanishQtTexts();

// With RUKO_TRACE_STARTUP set, the first paint of the main window reports the
// time since the process entered main (and the wall clock, for outside timing).
void StartupTraceBegin();
void StartupTraceFirstPaint();
// A named step of start-up, reported with the time since main when tracing.
void StartupTraceStep(const char* step);

}  // namespace ruko::ui
