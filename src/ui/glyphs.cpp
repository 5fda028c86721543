/*
 * Draws the program's own small pictures with QPainter: GlyphPixmap paints one button glyph into a
 * transparent square pixmap, with every coordinate a fraction of the side so one drawing serves
 * any size. The shared helpers arrow and sheet paint into the caller's painter and leave its pen
 * and brush set. ProgramIcon gathers icon pixmaps from BuiltInIconImage at fixed sizes, and
 * PaintStartPicture paints the start picture at fixed pixel positions with no scaling.
 */
#include "ui/glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ruko::ui {

namespace {

const QColor kInk(20, 20, 90);
const QColor kGreen(0, 140, 0);
const QColor kRedInk(200, 0, 0);
const QColor kBlueInk(0, 0, 220);

// Seven-point outline: a shaft between m ± 0.15s and a head from x = 0.5s to the tip. For s = 18,
// m = 9, so the shaft runs from y 6.3 to 11.7 and the right-hand tip sits at x 16.2; the left
// arrow mirrors it with its tip at 0.1s.
void arrow(QPainter& p, bool right, double s) {
    QPolygonF poly;
    const double m = s / 2;
    if (right)
        poly << QPointF(s * 0.15, m - s * 0.15) << QPointF(s * 0.5, m - s * 0.15)
             << QPointF(s * 0.5, s * 0.12) << QPointF(s * 0.9, m) << QPointF(s * 0.5, s * 0.88)
             << QPointF(s * 0.5, m + s * 0.15) << QPointF(s * 0.15, m + s * 0.15);
    else
        poly << QPointF(s * 0.85, m - s * 0.15) << QPointF(s * 0.5, m - s * 0.15)
             << QPointF(s * 0.5, s * 0.12) << QPointF(s * 0.1, m) << QPointF(s * 0.5, s * 0.88)
             << QPointF(s * 0.5, m + s * 0.15) << QPointF(s * 0.85, m + s * 0.15);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(40, 110, 220));
    p.drawPolygon(poly);
}

// A white page 60% wide and 84% tall, centred across; a smaller s shrinks it towards the top-left
// corner, since every coordinate scales from the origin.
void sheet(QPainter& p, double s) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84));
}

}  // namespace

// The transparent fill leaves the corners no shape covers clear, so the button behind shows
// through.
QPixmap GlyphPixmap(Glyph g, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A double, so fractions land between pixels: at size 18, 0.25s is 4.5, which antialiasing
    // spreads over two columns.
    const double s = size;
    switch (g) {
    case Glyph::Print:
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.25, s * 0.05, s * 0.5, s * 0.4));
        p.setBrush(QColor(160, 160, 170));
        p.drawRoundedRect(QRectF(s * 0.05, s * 0.4, s * 0.9, s * 0.35), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.25, s * 0.65, s * 0.5, s * 0.3));
        break;
    case Glyph::Heading:  // a name line and a pen
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(s * 0.08, s * 0.85), QPointF(s * 0.92, s * 0.85));
        // The pen's width scales with the glyph: at size 18 it is 2.52 pixels, with round ends.
        p.setPen(QPen(kRedInk, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.25, s * 0.7), QPointF(s * 0.8, s * 0.15));
        break;
    case Glyph::Copy:  // a clipboard
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(s * 0.15, s * 0.12, s * 0.7, s * 0.84), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.25, s * 0.25, s * 0.5, s * 0.62));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(s * 0.35, s * 0.04, s * 0.3, s * 0.15));
        break;
    case Glyph::Check:
        p.setPen(QPen(kGreen, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(s * 0.12, s * 0.55) << QPointF(s * 0.4, s * 0.82)
                                   << QPointF(s * 0.9, s * 0.15));
        break;
    case Glyph::AnswerKey: {  // a sheet with "=" lines
        sheet(p, s);
        p.setPen(QPen(kBlueInk, 1.5));
        // Three lines at 30%, 50% and 70% of the height, kept inside the sheet's 0.2s to 0.8s
        // width.
        for (double y : {0.3, 0.5, 0.7}) p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.68, s * y));
        break;
    }
    case Glyph::NewTask:  // a fresh sheet with a star
        sheet(p, s);
        p.setPen(QPen(kRedInk, 2));
        p.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.7));
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
        break;
    // Previous and Next are the same arrow, mirrored.
    case Glyph::Previous: arrow(p, false, s); break;
    case Glyph::Next: arrow(p, true, s); break;
    case Glyph::EndTest:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(210, 30, 30));
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        p.setPen(QPen(Qt::white, s * 0.14));
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
        break;
    case Glyph::Results:
        p.setPen(Qt::NoPen);
        p.setBrush(kBlueInk);
        p.drawRect(QRectF(s * 0.12, s * 0.5, s * 0.18, s * 0.4));
        p.setBrush(kGreen);
        p.drawRect(QRectF(s * 0.41, s * 0.2, s * 0.18, s * 0.7));
        p.setBrush(kRedInk);
        p.drawRect(QRectF(s * 0.7, s * 0.35, s * 0.18, s * 0.55));
        break;
    case Glyph::FractionNumerator:
    case Glyph::FractionRestart: {
        QFont f(QStringLiteral("Arial"));
        // Integer arithmetic: at size 18 the digits are 8 pixels high, small enough for two to
        // stack in halves of the square.
        f.setPixelSize(size * 4 / 9);
        f.setBold(true);
        p.setFont(f);
        // The two fraction glyphs differ only in the digits' colour.
        p.setPen(g == Glyph::FractionNumerator ? kBlueInk : kRedInk);
        p.drawText(QRectF(0, 0, s, s * 0.48), Qt::AlignCenter, QStringLiteral("1"));
        p.drawText(QRectF(0, s * 0.52, s, s * 0.48), Qt::AlignCenter, QStringLiteral("2"));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.8, s * 0.5));
        break;
    }
    case Glyph::Save:  // a sheet going down into a tray: handed in as a file
        // At 0.8 of the size the sheet spans y 0.064s to 0.736s, ending just above the tray drawn
        // at 0.76s.
        sheet(p, s * 0.8);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(40, 110, 220));
        // A downward arrow whose tip at (0.65s, 0.72s) points into the tray.
        p.drawPolygon(QPolygonF() << QPointF(s * 0.55, s * 0.3) << QPointF(s * 0.75, s * 0.3)
                                  << QPointF(s * 0.75, s * 0.5) << QPointF(s * 0.88, s * 0.5)
                                  << QPointF(s * 0.65, s * 0.72) << QPointF(s * 0.42, s * 0.5)
                                  << QPointF(s * 0.55, s * 0.5));
        p.setBrush(QColor(160, 160, 170));
        p.drawRect(QRectF(s * 0.08, s * 0.76, s * 0.84, s * 0.16));
        break;
    }
    return pm;
}

QPixmap BuiltInIconPixmap(int size) { return QPixmap::fromImage(BuiltInIconImage(size)); }

QIcon ProgramIcon() {
    // The sizes a window manager or task bar asks for, each drawn for its size
    // rather than scaled from one.
    QIcon icon;
    // Each size comes from BuiltInIconImage, not from scaling one larger pixmap.
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(BuiltInIconPixmap(size));
    return icon;
}

void PaintStartPicture(QPainter& p) {
    const QRectF r(0, 0, 273, 225);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 250, 225));
    g.setColorAt(1, QColor(255, 225, 150));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 140), 2));
    p.setBrush(g);
    // Inset by one pixel so the 2-pixel pen, centred on the edge, stays inside the 273 x 225 area.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 12, 12);

    QFont name(QStringLiteral("Times New Roman"));
    name.setPixelSize(72);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(200, 0, 0));
    // The three texts sit in stacked bands (y 18–108, 110–155, 165–205), each centred across the
    // full width.
    p.drawText(QRectF(0, 18, 273, 90), Qt::AlignCenter, QStringLiteral("Ruko"));

    // One face for the whole picture: every extra face is loaded before the first paint.
    QFont signs(QStringLiteral("Times New Roman"));
    signs.setPixelSize(34);
    signs.setBold(true);
    p.setFont(signs);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRectF(0, 110, 273, 45), Qt::AlignCenter, QStringLiteral("+ − · : ="));

    QFont sub(QStringLiteral("Times New Roman"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.setPen(QColor(0, 0, 120));
    p.drawText(QRectF(0, 165, 273, 40), Qt::AlignCenter, QStringLiteral("Færdighedsregning"));
}

}  // namespace ruko::ui
