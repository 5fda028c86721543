#pragma once
#if !__has_include("printing/page_painter.h")
#error "printing/page_painter.h is ruko_printing's: the target including it does not link ruko_printing"
#endif
// Printed pages on a Qt paint device (a printer or a PDF writer): the print
// font's metrics at the device, and the laid-out lines painted page by page.
#include <QByteArray>

#include "output/printout.h"

class QPagedPaintDevice;

namespace ruko::printing {

// The device's resolution, printable height and the height of "H" in the
// print font (Courier New, bold, 12 points) there.
PrinterMetrics MetricsOf(QPagedPaintDevice& device);

// Paints pages first..last of `pages` on the device, a new page between them.
// False when the device cannot be painted on (a printer that is not there).
bool PaintPages(QPagedPaintDevice& device, const std::vector<Page>& pages, PageRange range,
                const PageGeometry& g, bool taskSheet);

// A PDF (A4) of the lines as they are printed on paper: a task sheet with
// its page markers and "Side" numbers when taskSheet, else a printout of
// pages of lines-per-page lines.
QByteArray RenderPdf(const StrList& lines, bool taskSheet);

// Lines per page of those PDF pages, for placing a task sheet's markers.
int PdfLinesPerPage();
// The metrics that count goes by (kA4Metrics where the fonts are as they should be).
PrinterMetrics PdfMetrics();

}  // namespace ruko::printing
