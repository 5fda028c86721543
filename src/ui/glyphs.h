#pragma once
#if !__has_include("ui/glyphs.h")
#error "ui/glyphs.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The program's own pictures: button glyphs and the start picture drawn with
// QPainter, and the program icon as rendered from its SVG at build time.
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;

namespace ruko::ui {

enum class Glyph {
    Print, Heading, Copy, Check, AnswerKey, NewTask, Previous, Next,
    EndTest, Results, FractionNumerator, FractionRestart, Save
};

// A glyph of size x size pixels, drawn for a 33 x 33 speed button.
QPixmap GlyphPixmap(Glyph g, int size = 18);
// The program icon at one of the sizes built into the program (16, 24, 32, 33,
// 48, 64 pixels); null at any other size. The image's pixels are the program's
// own, read-only.
QImage BuiltInIconImage(int size);
QPixmap BuiltInIconPixmap(int size);
// The program icon in the sizes a window shows, for every window of the program.
QIcon ProgramIcon();
// The 273 x 225 start picture, painted with its top-left corner at (0, 0).
void PaintStartPicture(QPainter& p);

}  // namespace ruko::ui
