/*
 * Records the engine's canvas calls in a vector instead of drawing them, tracking the brush, pen,
 * width and font in force. A fill that covers the whole 640×480 design area clears the log and
 * seeds it with that state, so the log always replays on its own. take() hands out only the calls
 * made since the last take and reports whether a restart happened in between.
 */
#include "session/picture_log.h"

namespace ruko {

namespace {
DrawCall Call(DrawCall::Op op, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0) {
    DrawCall c;
    c.op = op;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}
DrawCall ColorCall(DrawCall::Op op, Color color) {
    DrawCall c = Call(op);
    c.color = color;
    return c;
}
DrawCall FontCall(const Font& f) {
    DrawCall c = Call(DrawCall::Op::Font);
    c.font = f;
    return c;
}
}  // namespace

void PictureLog::add(DrawCall c) { calls_.push_back(std::move(c)); }

void PictureLog::setBrushColor(Color c) {
    brush_ = c;
    add(ColorCall(DrawCall::Op::BrushColor, c));
}

void PictureLog::setPenColor(Color c) {
    pen_ = c;
    add(ColorCall(DrawCall::Op::PenColor, c));
}

void PictureLog::setPenWidth(int w) {
    penWidth_ = w;
    add(Call(DrawCall::Op::PenWidth, w));
}

void PictureLog::setFont(const Font& f) {
    font_ = f;
    add(FontCall(f));
}

void PictureLog::fillRect(int x1, int y1, int x2, int y2) {
    // Only a fill reaching at least from (0,0) to (640,480) restarts the log; a fill from (1,0)
    // does not.
    if (x1 <= 0 && y1 <= 0 && x2 >= kWidth && y2 >= kHeight) {
        // Nothing before this fill shows any more: the log starts here, with
        // what the calls after it take for granted.
        calls_.clear();
        // Resetting taken_ makes the next take return the whole new log, and restarted_ tells the
        // front-end to paint it on a blank surface.
        taken_ = 0;
        restarted_ = true;
        // The setters above have already stored the current state, so the seeded calls reproduce
        // what the dropped calls had set up.
        add(ColorCall(DrawCall::Op::PenColor, pen_));
        add(Call(DrawCall::Op::PenWidth, penWidth_));
        add(FontCall(font_));
        add(ColorCall(DrawCall::Op::BrushColor, brush_));
    }
    add(Call(DrawCall::Op::FillRect, x1, y1, x2, y2));
}

void PictureLog::rectangle(int x1, int y1, int x2, int y2) {
    add(Call(DrawCall::Op::Rectangle, x1, y1, x2, y2));
}

void PictureLog::line(int x1, int y1, int x2, int y2) {
    add(Call(DrawCall::Op::Line, x1, y1, x2, y2));
}

void PictureLog::textOut(int x, int y, const Str& text) {
    DrawCall c = Call(DrawCall::Op::TextOut, x, y);
    c.text = text;
    add(std::move(c));
}

PictureLog::Taken PictureLog::take() {
    Taken t;
    t.restart = restarted_;
    // taken_ never exceeds the size of calls_, because a restart resets it to zero.
    t.calls.assign(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    restarted_ = false;
    return t;
}

}  // namespace ruko
