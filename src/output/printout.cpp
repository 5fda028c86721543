/*
 * Prepares text for paper and the clipboard. It works out page geometry from printer metrics,
 * builds the lines of a printout with its heading, splits them into pages and clamps the chosen
 * page range. It then places each line on a page and decides which characters a name may hold.
 * Paginate's pages feed LayOutPage, which places them using the result of ComputePageGeometry.
 */
#include "output/printout.h"

#include <algorithm>

namespace ruko {

PageGeometry ComputePageGeometry(const PrinterMetrics& m) {
    PageGeometry g;
    // Two dots of leading go between lines; the max keeps the height at least 1, so the division
    // below is never by zero.
    g.lineHeight = std::max(1, m.textHeight + 2);
    // Example: at 600 dpi the left margin is 300 and the top and bottom are 600 each. A 6600-dot
    // page leaves 5400 usable, and a text height of 48 gives line height 50 and 108 lines a page.
    g.leftMargin = m.dotsPerInch / 2;
    g.topMargin = m.dotsPerInch;
    g.bottomMargin = m.dotsPerInch;
    g.usableHeight = m.pageHeight - g.topMargin - g.bottomMargin;
    g.linesPerPage = std::max(1, g.usableHeight / g.lineHeight);
    return g;
}

StrList PrintoutLines(const Str& heading, bool testMode, const StrList& lines) {
    StrList out;
    out.add(" ");
    if (!isBlank(heading)) {
        // A heading is the pupil's text, never a page break: one that reads
        // exactly like the marker gets a blank after it, which paper does not show.
        out.add(heading == kPageMarker ? heading + " " : heading);
        out.add(" ");
    }
    out.add(testMode ? W(" Ruko: Færdighedsregning.    (Test)") : W(" Ruko: Færdighedsregning.    (Træning)"));
    out.add(" ");
    out.addAll(lines);
    return out;
}

std::vector<Page> Paginate(const StrList& lines, bool taskSheet, int linesPerPage) {
    std::vector<Page> pages(1);
    for (const Str& l : lines.items()) {
        // A marker line only starts a new page and is not printed itself. A task sheet breaks only
        // there, while other printouts also break once a page holds linesPerPage lines.
        if (l == kPageMarker) {
            // Pages are numbered from 1, so a new page gets the count of pages before it plus one.
            pages.push_back(Page{static_cast<int>(pages.size()) + 1, {}});
            continue;
        }
        if (!taskSheet && static_cast<int>(pages.back().lines.size()) >= std::max(1, linesPerPage))
            pages.push_back(Page{static_cast<int>(pages.size()) + 1, {}});
        pages.back().lines.push_back(l);
    }
    // A screen printout that ends exactly at a page's end has no empty page after it.
    return pages;
}

PageRange ClampPageRange(bool rangeChosen, int from, int to, int total) {
    // Without a chosen range every page prints; with one, the start is raised to at least 1 and
    // the end is cut to total.
    PageRange r{1, std::max(1, total)};
    if (rangeChosen) {
        r.first = std::max(1, from);
        r.last = std::min(std::max(r.first, to), r.last);
    }
    return r;
}

int LineHeights(std::string_view line) { return line.starts_with("Type") ? 2 : 1; }

std::vector<PageText> LayOutPage(const Page& page, const PageGeometry& g, bool taskSheet) {
    std::vector<PageText> out;
    int y = g.topMargin;
    for (const Str& l : page.lines) {
        const bool large = LineHeights(l) == 2;
        out.push_back(PageText{g.leftMargin, y, l, large ? 18 : 12});
        // A line starting with Type takes two line heights and the larger size, 18 against 12.
        y += g.lineHeight * LineHeights(l);
    }
    if (taskSheet) {
        // The page number sits seven left margins in, and four line heights below the usable area.
        out.push_back(PageText{7 * g.leftMargin, g.usableHeight + g.topMargin + 4 * g.lineHeight,
                               Str("Side ") + IntStr(page.number), 12});
    }
    return out;
}

std::string ClipboardText(const Str& heading, const std::vector<Str>& lines) {
    std::string out = " \n";
    if (!isBlank(heading)) out += heading.bytes() + "\n \n";
    // Lines are joined by line feeds, with none after the last line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i].bytes();
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

bool NameKeyAllowed(char key, bool toPaper) {
    if (toPaper) return true;
    const auto k = static_cast<unsigned char>(key);
    if (k >= '0' && k <= '9') return true;
    if (k >= 'A' && k <= 'z') return true;
    // Besides digits and the byte range from A to z, only these six letters pass, as Windows-1252
    // bytes.
    for (unsigned char letter : {0xC6, 0xD8, 0xC5, 0xE6, 0xF8, 0xE5})  // Æ Ø Å æ ø å
        if (k == letter) return true;
    return false;
}

Str FileNamePart(const Str& name) {
    std::string kept;
    for (char c : name.bytes())
        if (NameKeyAllowed(c, false)) kept += c;
    return Str(kept);
}

}  // namespace ruko
