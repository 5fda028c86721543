/*
 * Test canvases that record each draw call together with the brush, pen and font set at that
 * moment. RecordingCanvas appends every fill, outline, line and text to public vectors in call
 * order, and its setters only change the state later calls will use. PictureCanvas also keeps what
 * still stands after later drawing has covered or repeated it. That lets tests compare the final
 * picture rather than the call history.
 */
#pragma once
// A canvas that remembers what was drawn, for asserting positions and texts.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace ruko::testing {

// One textOut call, with the font and brush that were current when it was made.
struct DrawnText {
    int x, y;
    std::string text;  // Windows-1252 bytes
    Font font;
    Color brush;
};
struct DrawnRect {
    int x1, y1, x2, y2;
    Color brush, pen;
    // True for rectangle and false for fillRect.
    bool outlined;
};
struct DrawnLine {
    int x1, y1, x2, y2;
    Color pen;
    int width;
};

class RecordingCanvas : public Canvas {
public:
    void setBrushColor(Color c) override { brush_ = c; }
    void setPenColor(Color c) override { pen_ = c; }
    void setPenWidth(int w) override { penWidth_ = w; }
    void setFont(const Font& f) override { font_ = f; }
    Font font() const override { return font_; }
    void fillRect(int x1, int y1, int x2, int y2) override {
        rects.push_back({x1, y1, x2, y2, brush_, pen_, false});
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        rects.push_back({x1, y1, x2, y2, brush_, pen_, true});
    }
    void line(int x1, int y1, int x2, int y2) override {
        lines.push_back({x1, y1, x2, y2, pen_, penWidth_});
    }
    void textOut(int x, int y, const Str& text) override {
        texts.push_back({x, y, text.bytes(), font_, brush_});
    }

    // Returns the earliest text with exactly these bytes, or nullptr. The pointer is invalidated
    // once a later draw grows the vector.
    const DrawnText* findText(const std::string& bytes) const {
        for (const auto& t : texts)
            if (t.text == bytes) return &t;
        return nullptr;
    }
    // Leaves the brush, pen and font settings as they are. It also leaves PictureCanvas's standing
    // lists untouched.
    void clear() { texts.clear(); rects.clear(); lines.clear(); }

    std::vector<DrawnText> texts;
    std::vector<DrawnRect> rects;
    std::vector<DrawnLine> lines;

private:
    Color brush_{}, pen_{};
    // Lines are drawn with width 1 until setPenWidth is called.
    int penWidth_ = 1;
    Font font_{};
};

// A recording canvas that also keeps what the picture shows now: a fill
// covers every text that starts inside it and every line lying inside it,
// opaque text replaces the text that started at the same place, and text or
// a line drawn again over itself shows once.
class PictureCanvas : public RecordingCanvas {
public:
    void fillRect(int x1, int y1, int x2, int y2) override {
        RecordingCanvas::fillRect(x1, y1, x2, y2);
        cover(x1, y1, x2, y2);
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        RecordingCanvas::rectangle(x1, y1, x2, y2);
        cover(x1, y1, x2, y2);
    }
    void line(int x1, int y1, int x2, int y2) override {
        RecordingCanvas::line(x1, y1, x2, y2);
        const DrawnLine& l = lines.back();
        // An earlier line with the same ends and width is replaced, so a redrawn line stands once.
        // The pen colour is not compared.
        std::erase_if(standingLines_, [&](const DrawnLine& o) {
            return o.x1 == l.x1 && o.y1 == l.y1 && o.x2 == l.x2 && o.y2 == l.y2 && o.width == l.width;
        });
        standingLines_.push_back(l);
    }
    void textOut(int x, int y, const Str& text) override {
        RecordingCanvas::textOut(x, y, text);
        const DrawnText& d = texts.back();
        std::erase_if(standing_, [&](const DrawnText& o) {
            // An opaque font replaces any text starting at the same point. Otherwise only
            // identical text in an equal font is replaced.
            return o.x == x && o.y == y && (d.font.opaque || (o.text == d.text && o.font == d.font));
        });
        standing_.push_back(d);
    }
    // The texts on the picture, each with its place and font, in reading order.
    std::vector<std::string> picture() const {
        std::vector<std::string> out;
        for (const DrawnText& d : standing_) {
            char head[96];
            // The y and x values are padded to width 3, so sorting the strings orders them by y
            // and then by x for coordinates 0 to 999, for example "y  40 x 120 ...".
            std::snprintf(head, sizeof head, "y %3d x %3d %s %d%s #%02x%02x%02x: ", d.y, d.x, d.font.family.c_str(),
                          d.font.pointSize, d.font.bold ? "b" : "", d.font.color.r, d.font.color.g, d.font.color.b);
            out.push_back(head + d.text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    const std::vector<DrawnText>& standingTexts() const { return standing_; }
    const std::vector<DrawnLine>& standingLines() const { return standingLines_; }

private:
    void cover(int x1, int y1, int x2, int y2) {
        const auto inside = [&](int x, int y) {
            // The box is half-open, and its corners may come in either order. A fill of
            // (0,0)-(10,10) covers text at (9,9) but not at (10,0).
            return std::min(x1, x2) <= x && x < std::max(x1, x2) && std::min(y1, y2) <= y && y < std::max(y1, y2);
        };
        std::erase_if(standing_, [&](const DrawnText& d) { return inside(d.x, d.y); });
        // A line is removed only when both of its ends are inside the box.
        std::erase_if(standingLines_,
                      [&](const DrawnLine& l) { return inside(l.x1, l.y1) && inside(l.x2, l.y2); });
    }
    std::vector<DrawnText> standing_;
    std::vector<DrawnLine> standingLines_;
};

}  // namespace ruko::testing
