#include "ui/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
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
// A strip of the picture filled over whole device pixels, at least one each
// way: below a factor of one a one-pixel outline would otherwise fall
// between the pixel centres and vanish.
void fillWhole(QPainter& p, const QRectF& design, const QColor& colour) {
    const QTransform toDevice = p.deviceTransform();
    const QRectF d = toDevice.mapRect(design);
    const int left = qRound(d.left()), top = qRound(d.top());
    const int right = std::max(left + 1, qRound(d.right()));
    const int bottom = std::max(top + 1, qRound(d.bottom()));
    p.save();
    // Device pixels: undo the world transform and the device pixel ratio.
    const QTransform ratio = p.worldTransform().inverted() * toDevice;
    p.setWorldTransform(ratio.inverted());
    p.fillRect(QRect(left, top, right - left, bottom - top), colour);
    p.restore();
}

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

void QtCanvas::showOn(QImage* shown, QSize area, const PicturePlacement& place, qreal ratio) {
    shown_ = shown;
    place_ = place;
    if (!shown_) return;
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                       static_cast<int>(std::ceil(area.height() * ratio)));
    if (shown_->size() != pixels || shown_->format() != QImage::Format_RGB32)
        *shown_ = QImage(pixels, QImage::Format_RGB32);
    shown_->setDevicePixelRatio(ratio);
    shown_->fill(blank_);
    if (record_.empty() || shown_->isNull()) return;
    QPainter p(shown_);
    placeShown(p);
    for (const Call& c : record_) paint(p, c, true);
}

// A painter on the shown image takes design coordinates.
void QtCanvas::placeShown(QPainter& p) const {
    p.translate(place_.originX, place_.originY);
    p.scale(place_.factor, place_.factor);
    // Only the design area is the picture's, as on the design-size image.
    p.setClipRect(QRect(QPoint(0, 0), blankSize_.isValid() ? blankSize_ : image_->size()));
}

void QtCanvas::paintShown(const Call& c) {
    if (!shown_ || shown_->isNull()) return;
    QPainter p(shown_);
    placeShown(p);
    paint(p, c, true);
}

void QtCanvas::draw(Call call) {
    {
        QPainter p(target());
        paint(p, call, false);
    }
    paintShown(call);
    drawn_ |= call.reach;
    if (call.covers) {
        // Whatever this call paints over entirely can never show again.
        const QRect cover = call.rect;
        std::erase_if(record_, [&](const Call& old) { return cover.contains(old.reach); });
    }
    record_.push_back(std::move(call));
}

// One call on a painter. On the design image the painter is plain; shown at a
// factor, strokes move half a design pixel so that a one-pixel line covers
// the scaled pixel it covers at the design size, not half of either side.
void QtCanvas::paint(QPainter& p, const Call& c, bool scaled) {
    switch (c.kind) {
    case Kind::Fill:
        p.fillRect(c.rect, toQColor(c.brush));
        break;
    case Kind::Rectangle: {
        p.fillRect(c.rect, toQColor(c.brush));
        // The outline lies inside the rectangle: its last column and row are x2 - 1, y2 - 1.
        if (scaled) {
            for (int i = 0; i < c.penWidth && c.rect.width() > 2 * i && c.rect.height() > 2 * i; ++i) {
                const QRect r = c.rect.adjusted(i, i, -i, -i);
                const QColor pen = toQColor(c.pen);
                fillWhole(p, QRectF(r.left(), r.top(), r.width(), 1), pen);
                fillWhole(p, QRectF(r.left(), r.bottom(), r.width(), 1), pen);
                fillWhole(p, QRectF(r.left(), r.top(), 1, r.height()), pen);
                fillWhole(p, QRectF(r.right(), r.top(), 1, r.height()), pen);
            }
            break;
        }
        QPen pen(toQColor(c.pen));
        pen.setWidth(1);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < c.penWidth && c.rect.width() > 2 * i && c.rect.height() > 2 * i; ++i)
            p.drawRect(c.rect.adjusted(i, i, -1 - i, -1 - i));
        break;
    }
    case Kind::Line: {
        QPen pen(toQColor(c.pen));
        pen.setWidth(c.penWidth);
        pen.setCapStyle(c.penWidth > 1 ? Qt::FlatCap : Qt::SquareCap);
        // A line thinner than a device pixel is drawn one device pixel wide,
        // or a fraction bar would vanish in a small picture.
        if (scaled && c.penWidth * p.deviceTransform().m11() < 1.0) {
            pen.setCosmetic(true);
            pen.setWidth(1);
        }
        p.setPen(pen);
        if (scaled) {
            p.save();
            p.translate(0.5, 0.5);
            p.drawLine(c.from, c.to);
            p.restore();
        } else {
            p.drawLine(c.from, c.to);
        }
        break;
    }
    case Kind::Text:
        // Opaque text: the cell behind the text takes the brush colour first.
        if (c.font.opaque) p.fillRect(c.rect, toQColor(c.brush));
        p.setFont(toQFont(c.font));
        p.setPen(toQColor(c.font.color));
        p.drawText(c.from, c.text);
        break;
    }
}

void QtCanvas::fillRect(int x1, int y1, int x2, int y2) {
    const QRect r = spanOf(x1, y1, x2, y2);
    if (r.isEmpty()) return;
    draw({Kind::Fill, r, {}, {}, brush_, pen_, penWidth_, {}, {}, r, true});
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
    const QRect r = spanOf(x1, y1, x2, y2);
    if (r.isEmpty()) return;
    draw({Kind::Rectangle, r, {}, {}, brush_, pen_, penWidth_, {}, {}, r, true});
}

void QtCanvas::line(int x1, int y1, int x2, int y2) {
    const int w = penWidth_ + 1;
    const QRect reach = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                            .adjusted(-w, -w, w, w);
    draw({Kind::Line, {}, {x1, y1}, {x2, y2}, brush_, pen_, penWidth_, {}, {}, reach, false});
}

void QtCanvas::textOut(int x, int y, const Str& text) {
    QString s = toQt(text);
    const QFontMetrics fm(toQFont(font_));
    const QRect cell(x, y, fm.horizontalAdvance(s), fm.height());
    const QPoint baseline(x, y + fm.ascent());
    // Glyphs may reach past their cell (an italic's overhang, a descender).
    const QRect reach = cell.united(fm.boundingRect(s).translated(baseline)).adjusted(-2, -2, 2, 2);
    draw({Kind::Text, cell, baseline, {}, brush_, pen_, penWidth_, font_, std::move(s), reach, font_.opaque});
}

}  // namespace ruko::ui
