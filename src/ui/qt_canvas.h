#pragma once
// The engine's drawing surface on a QImage. The screens were laid out at
// 96 dpi, so point sizes become pixel sizes here and every platform plugin
// (offscreen, xcb) renders the same picture.
#include <QColor>
#include <QFont>
#include <QImage>

#include "engine/canvas.h"

namespace ruko::ui {

QColor toQColor(Color c);
int pixelSizeOf(int pointSize);
QFont toQFont(const Font& f);

class QtCanvas : public Canvas {
public:
    // The image is owned by the window and may be replaced (resized) between calls.
    explicit QtCanvas(QImage* image) : image_(image) {}
    // An image still null when first drawn on is made first: size x colour.
    // A window that may never show its picture then does not keep one.
    void setBlank(QSize size, QColor colour) {
        blankSize_ = size;
        blank_ = colour;
    }

    void setBrushColor(Color c) override { brush_ = c; }
    void setPenColor(Color c) override { pen_ = c; }
    void setPenWidth(int w) override { penWidth_ = w < 1 ? 1 : w; }
    void setFont(const Font& f) override { font_ = f; }
    Font font() const override { return font_; }

    void fillRect(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const Str& text) override;

    Color brushColor() const { return brush_; }

private:
    QImage* target();

    QImage* image_;
    QSize blankSize_;
    QColor blank_;
    Color brush_ = kWhite;
    Color pen_ = kBlack;
    int penWidth_ = 1;
    Font font_;
};

}  // namespace ruko::ui
