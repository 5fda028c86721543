#pragma once
// A canvas that remembers what was drawn, for asserting positions and texts.
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace ruko::testing {

struct DrawnText {
    int x, y;
    std::string text;  // Windows-1252 bytes
    Font font;
    Color brush;
};
struct DrawnRect {
    int x1, y1, x2, y2;
    Color brush, pen;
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

    const DrawnText* findText(const std::string& bytes) const {
        for (const auto& t : texts)
            if (t.text == bytes) return &t;
        return nullptr;
    }
    void clear() { texts.clear(); rects.clear(); lines.clear(); }

    std::vector<DrawnText> texts;
    std::vector<DrawnRect> rects;
    std::vector<DrawnLine> lines;

private:
    Color brush_{}, pen_{};
    int penWidth_ = 1;
    Font font_{};
};

}  // namespace ruko::testing
