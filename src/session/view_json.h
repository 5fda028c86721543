#pragma once
#if !__has_include("session/view_json.h")
#error "session/view_json.h is ruko_session's: the target including it does not link ruko_session"
#endif
// A session's views as JSON (UTF-8), for a front-end in another language:
// the browser pages read exactly this, and a native run of the same calls
// writes the same bytes.
#include <string>

#include "session/session.h"

namespace ruko {

// {"ok", "error", "passes"} of the call, then the window, the fraction
// editor, what a screen reader is told, the picture's calls since the last
// view (all of it after a restart), and the dialog.
std::string ViewJson(Session& s, const Outcome& outcome);
// The outcome alone, where there is no session to show.
std::string OutcomeJson(const Outcome& outcome);
// Every drawing call of the picture as it stands, for a front-end that lost it.
std::string PictureJson(const Session& s);
// A sheet order's output: the printed text in UTF-8, the two files' names
// and their Windows-1252 bytes are not JSON's business and go separately.
std::string SheetNamesJson(const SheetOutput& out);
// Printed lines laid out on A4 pages as the desktop's PDF pages are
// (kA4Metrics): {"dotsPerInch", "pageHeight", "pages": [[[x, y, points,
// text], …], …]}, in the page's pixels, (x, y) the text's top-left corner.
// A task sheet breaks only at its markers and numbers its pages.
std::string PrintPagesJson(const StrList& lines, bool taskSheet);
// The right answers of the screen on display (Session::RightAnswers).
std::string RightAnswersJson(const Session& s);

}  // namespace ruko
