#include "printing/page_painter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace ruko::printing {

namespace {
// The print font. Courier New where it is installed, else the system's
// fixed-pitch font of the same metrics (Liberation Mono), never a
// proportional one: the task lines line up by character.
QFont PrintFont(int pointSize) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setBold(true);
    f.setPointSize(pointSize);
    return f;
}

QString ToQt(const Str& s) {
    // Windows-1252 bytes as the printer's text: the one conversion, as on screen.
    return QString::fromStdString(toUtf8(s.bytes()));
}
}  // namespace

PrinterMetrics MetricsOf(QPagedPaintDevice& device) {
    const QFontMetrics fm(PrintFont(12), &device);
    PrinterMetrics m;
    m.dotsPerInch = device.logicalDpiY();
    m.pageHeight = device.height();
    m.textHeight = fm.height();
    return m;
}

bool PaintPages(QPagedPaintDevice& device, const std::vector<Page>& pages, PageRange range,
                const PageGeometry& g, bool taskSheet) {
    QPainter p;
    if (!p.begin(&device)) return false;
    p.setPen(Qt::black);
    const QFont normal = PrintFont(12);
    const QFont large = PrintFont(18);
    const QFontMetrics normalMetrics(normal, &device);
    const QFontMetrics largeMetrics(large, &device);
    for (int n = range.first; n <= range.last && n <= static_cast<int>(pages.size()); ++n) {
        if (n > range.first) device.newPage();
        for (const PageText& t : LayOutPage(pages[static_cast<std::size_t>(n - 1)], g, taskSheet)) {
            const bool big = t.pointSize == 18;
            p.setFont(big ? large : normal);
            // (x, y) is the text's top-left corner, as the layout places it.
            p.drawText(t.x, t.y + (big ? largeMetrics : normalMetrics).ascent(), ToQt(t.text));
        }
    }
    return p.end();
}

namespace {
// A4 at 300 dpi; the margins are the printout's own, worked out from the resolution.
void SetUpPdf(QPdfWriter& pdf) {
    pdf.setCreator(QStringLiteral("Ruko"));
    pdf.setTitle(QStringLiteral("Ruko: Færdighedsregning"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}
}  // namespace

PrinterMetrics PdfMetrics() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    SetUpPdf(pdf);
    return MetricsOf(pdf);
}

int PdfLinesPerPage() { return ComputePageGeometry(PdfMetrics()).linesPerPage; }

QByteArray RenderPdf(const StrList& lines, bool taskSheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        SetUpPdf(pdf);
        const PageGeometry g = ComputePageGeometry(MetricsOf(pdf));
        const std::vector<Page> pages = Paginate(lines, taskSheet, g.linesPerPage);
        PaintPages(pdf, pages, PageRange{1, static_cast<int>(pages.size())}, g, taskSheet);
    }
    return bytes;
}

}  // namespace ruko::printing
