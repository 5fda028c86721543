#pragma once
#if !__has_include("ui/fit_screen.h")
#error "ui/fit_screen.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The program's windows are laid out at fixed sizes; a small or strongly
// scaled screen may have less room than that. A window that does not fit is
// made to fit: one that may be resized is shrunk to the room, one of fixed
// size keeps its layout inside a scroll area.
#include <QRect>

class QWidget;

namespace ruko::ui {

// Makes `window` fit `room` (the screen's available area, in the window's
// own pixels, title bar and frame included). Its contents keep the size and
// places they were laid out with. Once in a scroll area, a window stays there.
void FitToScreen(QWidget& window, const QRect& room);

// The available area of the screen the window is on (or will open on).
QRect AvailableRoom(const QWidget& window);

}  // namespace ruko::ui
