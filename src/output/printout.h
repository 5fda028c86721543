#pragma once
#if !__has_include("output/printout.h")
#error "output/printout.h is ruko_output's: the target including it does not link ruko_output"
#endif
// Printed pages as text: the header of a screen printout, the page geometry
// a printer gives, pagination by "sideskift" markers and page length, and
// where each line of a page goes. The painting itself is the printer's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace ruko {

inline constexpr const char* kPageMarker = "sideskift";

// What a printer says of itself, in its own device pixels: its resolution,
// the height of its printable page, and the height of the text "H" in the
// print font (Courier New, bold, 12 points) at that resolution.
struct PrinterMetrics {
    int dotsPerInch = 72;
    int pageHeight = 0;
    int textHeight = 0;
};

struct PageGeometry {
    int lineHeight = 1;
    int leftMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    int usableHeight = 0;
    int linesPerPage = 1;  // never less than one
};
PageGeometry ComputePageGeometry(const PrinterMetrics& m);

// A4 as the PDF writer has it (300 dpi, no margins of its own) with the
// print font. Pages with no printer to ask, a browser's print view, are laid
// out on it, so they break where the desktop's PDF pages break.
inline constexpr PrinterMetrics kA4Metrics{300, 3508, 57};

// The lines of a screen or result printout: " ", the heading and " " when
// the heading is not blank, the program line with "(Test)" or "(Træning)",
// " ", then the given lines.
StrList PrintoutLines(const Str& heading, bool testMode, const StrList& lines);

// What the page printer prints: a printout of screens or results (pages
// also end when full), or a task sheet (pages end only at markers, and have
// their number at the foot).
enum class PrintKind { Printout, TaskSheet };

struct Page {
    int number = 1;
    std::vector<Str> lines;
};
// Pages end before a marker (which is never printed) and at the end; when
// not printing a task sheet, also after linesPerPage lines.
std::vector<Page> Paginate(const StrList& lines, bool taskSheet, int linesPerPage);

// The pages to print: the chosen range, its end held to the total.
struct PageRange {
    int first = 1;
    int last = 1;
};
PageRange ClampPageRange(bool rangeChosen, int from, int to, int total);

// One text on a page, at device pixels, 12 or 18 points.
struct PageText {
    int x = 0, y = 0;
    Str text;
    int pointSize = 12;
    friend bool operator==(const PageText&, const PageText&) = default;
};
// Lines starting "Type" are large and take two line heights; a task-sheet
// page has "Side " and its number at its foot.
std::vector<PageText> LayOutPage(const Page& page, const PageGeometry& g, bool taskSheet);

// How many line heights a printed line takes.
int LineHeights(std::string_view line);
inline int LineHeights(const Str& line) { return LineHeights(std::string_view(line.bytes())); }

// The text copied to the clipboard: " ", the heading and " " when it is not
// blank, then the lines, one per line (Windows-1252, "\n" between).
std::string ClipboardText(const Str& heading, const std::vector<Str>& lines);

// The heading dialog: "OK" takes the typed text as the heading; "Fortryd"
// takes the text the box held when the dialog was last opened, so a
// cancelled change is undone while the box keeps what was typed.
class HeadingEdit {
public:
    void Activate(const Str& boxText) { saved_ = boxText; }
    Str Ok(const Str& boxText) const { return boxText; }
    Str Cancel() const { return saved_; }

private:
    Str saved_;
};

// The key filter of the task set's name: on paper any key; for files only
// "0"-"9", the characters from "A" to "z" and Æ Ø Å æ ø å (a file name).
bool NameKeyAllowed(char key, bool toPaper);
// The name with only what the file command lets into a name: what is offered
// as a file name never holds blanks, dots or slashes typed for paper.
Str FileNamePart(const Str& name);

}  // namespace ruko
