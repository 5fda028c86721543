#pragma once
#if !__has_include("ui/program_icon.h")
#error "ui/program_icon.h is ruko_icon's: the target including it does not link ruko_icon"
#endif
// The program icon. Its one source is data/icons/dk.ruko.Ruko.svg, rendered by
// this code at build time: the installed PNG files and the sizes the windows
// and the About box show (built into the program, see ui/glyphs.h) are the
// same picture. The program itself does not link this.
#include <QImage>
#include <QPixmap>

namespace ruko::ui {

// size x size pixels, transparent around the rounded square; a null image if
// the picture is not built in. Needs no application object, so a build step
// can render the installed PNG files.
QImage ProgramIconImage(int size);
QPixmap ProgramIconPixmap(int size);

}  // namespace ruko::ui
