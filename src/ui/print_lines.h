#pragma once
#if !__has_include("ui/print_lines.h")
#error "ui/print_lines.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The page printer: what is to be printed, through the system's print dialog,
// on the printer (or PDF file) chosen there.
#include "model/range.h"
#include "output/printout.h"

class QWidget;

namespace ruko::ui {

class DialogService;

// Prints `lines` (a printout with its header, or a task sheet) as `kind`
// says. The dialog offers pages 1 to the total; cancelling prints nothing.
void PrintLines(const StrList& lines, PrintKind kind, ui::DialogService& dialogs, QWidget* parent);

// Lines per page on the default printer, or on an A4 page when there is none,
// for placing a task sheet's page markers.
int DefaultLinesPerPage();

}  // namespace ruko::ui
