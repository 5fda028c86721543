#pragma once
#if !__has_include("ui/qt_canvas.h")
#error "ui/qt_canvas.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The engine's drawing surface on a QImage. The screens were laid out at
// 96 dpi, so point sizes become pixel sizes here and every platform plugin
// (offscreen, xcb) renders the same picture.
//
// The canvas keeps what was drawn, in design coordinates, so that the window
// can show the picture at any factor and device pixel ratio: text is drawn
// anew at the shown size, crisp, never a stretched bitmap. What later
// drawing covers wholly is forgotten, so the record stays one screen long.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "flow/picture_zoom.h"

class QPainter;

namespace ruko::ui {

QColor toQColor(Color c);
int pixelSizeOf(int pointSize);
QFont toQFont(const Font& f);

class QtCanvas : public Canvas {
public:
    // The image at the design size, owned by the window.
    explicit QtCanvas(QImage* image) : image_(image) {}
    // An image still null when first drawn on is made first: size x colour.
    // A window that may never show its picture then does not keep one.
    void setBlank(QSize size, QColor colour) {
        blankSize_ = size;
        blank_ = colour;
    }

    // A second image, area x ratio device pixels, that shows the picture at
    // `place`: drawn afresh from the record now and kept up with every call
    // after. A null image stops it.
    void showOn(QImage* shown, QSize area, const PicturePlacement& place, qreal ratio);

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
    // What was drawn on since the last call, in design coordinates: the part
    // of the picture a window has to show anew.
    QRect takeDrawn() { return std::exchange(drawn_, QRect()); }
    std::size_t recordedCalls() const { return record_.size(); }

private:
    enum class Kind { Fill, Rectangle, Line, Text };
    struct Call {
        Kind kind;
        QRect rect;        // fills and rectangles; a text's opaque cell
        QPoint from, to;   // lines; a text's baseline start in `from`
        Color brush, pen;
        int penWidth;
        Font font;
        QString text;
        QRect reach;       // every pixel the call may touch
        bool covers;       // paints every pixel of `rect`
    };

    QImage* target();
    void draw(Call call);
    static void paint(QPainter& p, const Call& c, bool scaled);
    void paintShown(const Call& c);
    void placeShown(QPainter& p) const;

    QImage* image_;
    QImage* shown_ = nullptr;
    PicturePlacement place_;
    QSize blankSize_;
    QColor blank_;
    Color brush_ = kWhite;
    Color pen_ = kBlack;
    int penWidth_ = 1;
    Font font_;
    std::vector<Call> record_;
    QRect drawn_;
};

}  // namespace ruko::ui
