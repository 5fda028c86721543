#include "ui/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "ui/qt_text.h"

namespace ruko::ui {

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

int pixelSizeOf(int pointSize) {
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

QFont toQFont(const Font& f) {
    QFont q(QString::fromStdString(f.family));
    q.setPixelSize(pixelSizeOf(f.pointSize));
    q.setBold(f.bold);
    return q;
}

namespace {
// Corners may come in either order; a rectangle without width or height draws nothing.
QRect spanOf(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
}
}  // namespace

QImage* QtCanvas::target() {
    if (image_->isNull() && blankSize_.isValid()) {
        *image_ = QImage(blankSize_, QImage::Format_RGB32);
        image_->fill(blank_);
    }
    return image_;
}

void QtCanvas::fillRect(int x1, int y1, int x2, int y2) {
    const QRect r = spanOf(x1, y1, x2, y2);
    if (r.isEmpty()) return;
    QPainter p(target());
    p.fillRect(r, toQColor(brush_));
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
    const QRect r = spanOf(x1, y1, x2, y2);
    if (r.isEmpty()) return;
    QPainter p(target());
    p.fillRect(r, toQColor(brush_));
    // The outline lies inside the rectangle: its last column and row are x2 - 1, y2 - 1.
    QPen pen(toQColor(pen_));
    pen.setWidth(1);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < penWidth_ && r.width() > 2 * i && r.height() > 2 * i; ++i)
        p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
}

void QtCanvas::line(int x1, int y1, int x2, int y2) {
    QPainter p(target());
    QPen pen(toQColor(pen_));
    pen.setWidth(penWidth_);
    pen.setCapStyle(penWidth_ > 1 ? Qt::FlatCap : Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(x1, y1, x2, y2);
}

void QtCanvas::textOut(int x, int y, const Str& text) {
    const QString s = toQt(text);
    const QFont qf = toQFont(font_);
    const QFontMetrics fm(qf);
    QPainter p(target());
    // Opaque text: the cell behind the text takes the brush colour first.
    if (font_.opaque) p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), toQColor(brush_));
    p.setFont(qf);
    p.setPen(toQColor(font_.color));
    p.drawText(QPoint(x, y + fm.ascent()), s);
}

}  // namespace ruko::ui
