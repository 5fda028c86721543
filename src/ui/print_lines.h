#pragma once
// The page printer: what is to be printed, through the system's print dialog,
// on the printer (or PDF file) chosen there.
#include "engine/engine.h"

class QWidget;

namespace ruko::ui {

class DialogService;

// With PrintMode off, SheetLines := the printout's header and TemplateLines
// (a screen, a test or the results); with PrintMode on, SheetLines is the
// task sheet as it stands. The dialog offers pages 1 to the total; cancelling
// prints nothing.
void PrintLines(Engine& e, ui::DialogService& dialogs, QWidget* parent);

// Lines per page on the default printer, or on an A4 page when there is none,
// for placing a task sheet's page markers.
int DefaultLinesPerPage();

}  // namespace ruko::ui
