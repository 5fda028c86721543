#pragma once
#if !__has_include("session/picture_log.h")
#error "session/picture_log.h is ruko_session's: the target including it does not link ruko_session"
#endif
// The exercise picture as the calls the engine makes on its canvas, for a
// front-end that paints them itself (a browser's canvas). The engine draws
// a screen step by step onto what stands; a front-end that has the picture
// applies the calls made since it last looked, one that has lost it (a page
// reloaded, a canvas resized) replays the whole log.
#include <cstddef>
#include <vector>

#include "engine/canvas.h"

namespace ruko {

struct DrawCall {
    enum class Op { BrushColor, PenColor, PenWidth, Font, FillRect, Rectangle, Line, TextOut };
    Op op = Op::FillRect;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // PenWidth: x1; TextOut: x1, y1
    Color color;                         // BrushColor, PenColor
    Font font;                           // Font
    Str text;                            // TextOut
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

class PictureLog : public Canvas {
public:
    // The design picture's size: a fill over all of it starts the picture anew.
    static constexpr int kWidth = 640, kHeight = 480;

    void setBrushColor(Color c) override;
    void setPenColor(Color c) override;
    void setPenWidth(int w) override;
    void setFont(const Font& f) override;
    Font font() const override { return font_; }
    void fillRect(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const Str& text) override;

    // Every call since the picture was last started anew, the pens and font
    // in force at that moment first: replayed on a blank surface, it gives
    // the picture as it stands.
    const std::vector<DrawCall>& whole() const { return calls_; }
    // The calls made since the last take, and whether the picture was started
    // anew among them (then they are the whole picture).
    struct Taken {
        bool restart = false;
        std::vector<DrawCall> calls;
    };
    Taken take();

private:
    void add(DrawCall c);
    std::vector<DrawCall> calls_;
    std::size_t taken_ = 0;     // calls_[0, taken_) were handed out
    bool restarted_ = true;     // since the last take
    Color brush_ = kWhite, pen_ = kBlack;
    int penWidth_ = 1;
    Font font_;
};

}  // namespace ruko
