#pragma once
// The program icon. Its one source is data/icons/dk.ruko.Ruko.svg, built in:
// the windows, the About box and the installed PNG files show the same picture.
#include <QImage>

namespace ruko::ui {

// size x size pixels, transparent around the rounded square; a null image if
// the picture is not built in. Needs no application object, so a build step
// can render the installed PNG files.
QImage ProgramIconImage(int size);

}  // namespace ruko::ui
