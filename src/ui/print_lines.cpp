/*
 * Prints lines through the system print dialog: pages are laid out once for the default printer,
 * so the dialog can offer a page range, and again after the dialog, for the printer and paper
 * chosen there, before being painted.
 */
#include "ui/print_lines.h"

#include <QPrintDialog>
#include <QPrinter>

#include "output/printout.h"
#include "printing/page_painter.h"
#include "ui/dialog_service.h"

namespace ruko::ui {

int DefaultLinesPerPage() {
    QPrinter printer(QPrinter::HighResolution);
    // A machine without a printer still makes task sheets: A4 stands in.
    if (!printer.isValid() || printer.height() <= 0) return printing::PdfLinesPerPage();
    return ComputePageGeometry(printing::MetricsOf(printer)).linesPerPage;
}

void PrintLines(const StrList& lines, PrintKind kind, ui::DialogService& dialogs, QWidget* parent) {
    const bool taskSheet = kind == PrintKind::TaskSheet;

    QPrinter printer(QPrinter::HighResolution);
    PageGeometry g = ComputePageGeometry(printing::MetricsOf(printer));
    // This first pagination only gives the dialog its page count.
    std::vector<Page> pages = Paginate(lines, taskSheet, g.linesPerPage);
    const int total = static_cast<int>(pages.size());

    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Udskriv"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, total);
    // The whole document is preselected, so accepting the dialog unchanged prints every page.
    printer.setFromTo(1, total);
    if (dialogs.exec(dialog) != QDialog::Accepted) return;

    // The pupil may have chosen another printer or paper.
    g = ComputePageGeometry(printing::MetricsOf(printer));
    pages = Paginate(lines, taskSheet, g.linesPerPage);
    const bool chosen = printer.printRange() == QPrinter::PageRange;
    // The dialog's pages are clamped to the count after repagination, which may differ from the
    // one the dialog offered.
    const PageRange range =
        ClampPageRange(chosen, printer.fromPage(), printer.toPage(), static_cast<int>(pages.size()));
    // A failure to paint is reported to the pupil; cancelling the dialog returned earlier without
    // a message.
    if (!printing::PaintPages(printer, pages, range, g, taskSheet))
        dialogs.message(QStringLiteral("Ruko"), QStringLiteral("Udskrivningen lykkedes ikke."));
}

}  // namespace ruko::ui
