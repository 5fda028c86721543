/*
 * Turns a Session's state after a call into one JSON object for a front-end other than the Qt
 * window: the call's outcome, the picture's placement, the window and fraction-editor views, the
 * spoken texts, the drawing calls from the picture log and the open dialog. A small writer, Json,
 * builds the text in order and puts commas in by itself through one flag, so every section is
 * written by chaining key, begin, values and end. ViewJson passes the placement it computes once
 * to each section, so boxes, note and picture agree on one factor. The smaller functions give an
 * outcome alone, the whole picture log, sheet file names, laid-out print pages or the right
 * answers.
 */
#include "session/view_json.h"

#include <charconv>
#include <cmath>

#include "engine/double_text.h"
#include "flow/reminder_layout.h"
#include "output/printout.h"
#include "output/text_file.h"

namespace ruko {

namespace {
// Just enough JSON for these views: objects, arrays, numbers, truth values
// and strings, written as they come.
class Json {
public:
    // The text built so far; each public function moves it out once the outermost bracket is
    // closed.
    std::string out;

    // Sets fresh_ after the colon so the value that follows gets no comma, giving {"a":1,"b":2}
    // rather than {"a":,1,...}.
    Json& key(std::string_view k) {
        comma();
        quoted(k);
        out += ':';
        fresh_ = true;
        return *this;
    }
    // A bracket is itself a value and may need a comma before it; fresh_ then keeps the first
    // element from getting one.
    Json& begin(char bracket) {
        comma();
        out += bracket;
        fresh_ = true;
        return *this;
    }
    // No comma goes before a closing bracket; clearing fresh_ makes the next sibling get one.
    Json& end(char bracket) {
        out += bracket;
        fresh_ = false;
        return *this;
    }
    // 24 bytes hold any long long: at most 19 digits and a sign.
    Json& num(long long v) {
        comma();
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        return *this;
    }
    // A factor, to six places: what the front-end scales its drawing by.
    Json& fixed(double v) {
        comma();
        char buf[48];
        out.append(buf, WriteFixed(buf, buf + sizeof buf, v, 6).ptr);
        return *this;
    }
    // Written as a four-number array [left, top, width, height].
    Json& rect(const PictureRect& r) {
        begin('[');
        num(r.left).num(r.top).num(r.width).num(r.height);
        return end(']');
    }
    Json& boolean(bool v) {
        comma();
        out += v ? "true" : "false";
        return *this;
    }
    // A UTF-8 string.
    Json& string(std::string_view s) {
        comma();
        quoted(s);
        fresh_ = false;
        return *this;
    }
    // Str's bytes are converted with toUtf8 first, since quoted passes bytes of 0x80 and above
    // through unchanged.
    Json& text(const Str& s) { return string(toUtf8(s.bytes())); }
    Json& texts(const std::vector<Str>& lines) {
        begin('[');
        for (const Str& l : lines) text(l);
        return end(']');
    }

private:
    void quoted(std::string_view s) {
        out += '"';
        for (const char c : s) {
            const auto b = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (b < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            } else {
                out += c;
            }
        }
        out += '"';
    }
    // The check on an empty out covers the very first value, which has no comma before it.
    void comma() {
        if (!fresh_ && !out.empty()) out += ',';
        fresh_ = false;
    }
    // True right after an opening bracket or a key, when the next value must not be preceded by a
    // comma.
    bool fresh_ = true;
};

// The three numbers go straight into the surrounding array, not into an array of their own.
void Color3(Json& j, Color c) { j.num(c.r).num(c.g).num(c.b); }

// Each call becomes an array whose first element names the operation, e.g. ["fill",x1,y1,x2,y2]; a
// pen width travels in x1.
void Call(Json& j, const DrawCall& c) {
    j.begin('[');
    switch (c.op) {
    case DrawCall::Op::BrushColor: j.string("brush"); Color3(j, c.color); break;
    case DrawCall::Op::PenColor: j.string("pen"); Color3(j, c.color); break;
    case DrawCall::Op::PenWidth: j.string("penWidth").num(c.x1); break;
    case DrawCall::Op::Font:
        j.string("font").string(c.font.family).num(c.font.pointSize).boolean(c.font.bold);
        Color3(j, c.font.color);
        j.boolean(c.font.opaque);
        break;
    case DrawCall::Op::FillRect: j.string("fill").num(c.x1).num(c.y1).num(c.x2).num(c.y2); break;
    case DrawCall::Op::Rectangle: j.string("rect").num(c.x1).num(c.y1).num(c.x2).num(c.y2); break;
    case DrawCall::Op::Line: j.string("line").num(c.x1).num(c.y1).num(c.x2).num(c.y2); break;
    case DrawCall::Op::TextOut: j.string("text").num(c.x1).num(c.y1).text(c.text); break;
    }
    j.end(']');
}

void Calls(Json& j, const std::vector<DrawCall>& calls) {
    j.begin('[');
    for (const DrawCall& c : calls) Call(j, c);
    j.end(']');
}

// A font's point size as the screen's pixels (96 to the inch), as the
// desktop sizes the boxes' and the picture's fonts.
int PixelsOf(int pointSize) { return static_cast<int>(std::lround(pointSize * 96.0 / 72.0)); }

// The answer boxes' font: Arial, 14 points at the design size.
constexpr int kAnswerBoxPoints = 14;

// Buttons are written as an object keyed by kCommandNames, each with visible and enabled flags.
void Window(Json& j, const Session& s, const PicturePlacement& place) {
    const WindowView& v = s.flow().view();
    j.key("window").begin('{');
    j.key("shown").boolean(v.shown);
    j.key("label").text(v.label);
    j.key("buttons").begin('{');
    for (std::size_t k = 1; k <= kCommandNames.size(); ++k) {
        // Button is counted from 1, the names from 0, hence k - 1; reading Button rather than the
        // view lets the fraction editor decide its two buttons.
        const ButtonView b = s.Button(k);
        j.key(kCommandNames[k - 1]).begin('{').key("visible").boolean(b.visible).key("enabled").boolean(b.enabled).end('}');
    }
    j.end('}');
    j.key("testBevel").boolean(v.testBevel);
    j.key("fractionBevel").boolean(v.fractionBevel);
    j.key("trainingBevel").boolean(v.trainingBevel);
    j.key("printHint").text(v.printHint);
    j.key("menu").begin('{');
    j.key("print").boolean(v.menuPrint).key("test").boolean(v.menuTest).key("printTasks").boolean(v.menuPrintTasks);
    j.end('}');
    j.key("boxes").begin('[');
    for (const AnswerBoxView& b : v.answerBoxes) {
        j.begin('{');
        j.key("visible").boolean(b.visible).key("enabled").boolean(b.enabled);
        j.key("left").num(b.left).key("top").num(b.top).key("width").num(b.width);
        j.key("maxLength").num(b.maxLength).key("text").text(b.text);
        // The answer box view has no height, so 0 is passed and only its place and width are
        // mapped into the area.
        j.key("area").rect(place.ToArea({b.left, b.top, b.width, 0}));
        // 14 points at 96 to the inch is lround(18.67) = 19 pixels, then scaled by the placement's
        // factor.
        j.key("fontPixels").num(place.Scaled(PixelsOf(kAnswerBoxPoints)));
        j.end('}');
    }
    j.end(']');
    j.key("focusBox").num(v.focusBox).key("focusSerial").num(v.focusSerial);
    j.key("testUnfinished").boolean(s.flow().TestUnfinished());
    j.end('}');
}

// Each editor box is written with its design geometry and, next to it, its area and font size at
// the placement's factor.
void Editor(Json& j, const FractionEditorView& v, const PicturePlacement& place) {
    j.key("editor").begin('{');
    j.key("boxes").begin('[');
    for (const EditorBox& b : v.boxes) {
        j.begin('{');
        j.key("visible").boolean(b.visible).key("enabled").boolean(b.enabled);
        j.key("left").num(b.left).key("top").num(b.top).key("width").num(b.width).key("height").num(b.height);
        j.key("pointSize").num(b.pointSize).key("bold").boolean(b.bold);
        j.key("maxLength").num(b.maxLength).key("text").text(b.text);
        j.key("area").rect(place.ToArea({b.left, b.top, b.width, b.height}));
        j.key("fontPixels").num(place.Scaled(PixelsOf(b.pointSize)));
        j.end('}');
    }
    j.end(']');
    j.key("focus").num(v.focus).key("focusSerial").num(v.focusSerial);
    j.key("reminder").begin('{');
    j.key("shown").boolean(v.reminder.shown);
    j.key("labelShown").begin('[');
    for (bool on : v.reminder.labelShown) j.boolean(on);
    j.end(']');
    j.key("labelText").begin('[');
    for (const Str& t : v.reminder.labelText) j.text(t);
    j.end(']');
    // The note and its labels at the picture's factor, as the desktop scales
    // its note window: each length on its own, so the note keeps its shape.
    const PicturePoint at = place.ToArea(kReminderAt.x, kReminderAt.y);
    // Rounds each length at the factor on its own: at factor 1.5 a length of 15 becomes
    // lround(22.5) = 23.
    auto scaled = [&place](int v) { return static_cast<int>(std::lround(v * place.factor)); };
    j.key("area").rect({at.x, at.y, scaled(kReminderWidth), scaled(kReminderHeight)});
    j.key("labels").begin('[');
    for (const ReminderLabelLayout& l : kReminderLabels) {
        j.begin('{');
        // Label rectangles are scaled but not moved, so they stay relative to the note's corner.
        j.key("area").rect({scaled(l.rect.left), scaled(l.rect.top), scaled(l.rect.width), scaled(l.rect.height)});
        // At small factors a font could round to 0 pixels; it is held at 1.
        j.key("fontPixels").num(std::max(1, scaled(l.pixels))).key("bold").boolean(l.bold);
        j.key("alignRight").boolean(l.alignRight);
        j.end('}');
    }
    j.end(']');
    j.end('}');
    j.end('}');
}

void Spoken(Json& j, Session& s) {
    // The key is written before the try so both branches must supply its value: an object, or an
    // empty string when the flow throws.
    j.key("spoken");
    const SpokenView* v = nullptr;
    try {
        v = &s.flow().Spoken();
    } catch (const std::exception&) {
        // Only a step that failed half-way leaves the flow so; the pupil was
        // told of it then. The page keeps the words it has.
        j.string("");
        return;
    }
    j.begin('{');
    j.key("pictureName").text(v->pictureName);
    j.key("pictureLines").texts(v->pictureLines);
    j.key("answerBoxNames").texts({v->answerBoxNames.begin(), v->answerBoxNames.end()});
    j.key("answerBoxDescriptions").texts({v->answerBoxDescriptions.begin(), v->answerBoxDescriptions.end()});
    j.key("fractionBoxNames").texts({v->fractionBoxNames.begin(), v->fractionBoxNames.end()});
    j.key("fractionTask").text(v->fractionTask);
    j.key("announcement").texts(v->announcement);
    j.end('}');
}

// Where the picture goes in the area the front-end gave, and how large the
// surface to draw on is: the drawn area at the factor, plus the margin that
// centres it.
void Placement(Json& j, const Session& s, const PicturePlacement& place) {
    // The surface's width and height include the left and top margin: a drawn area placed at left
    // 10 with width 800 gives 810.
    const PictureRect whole = place.ToArea(kDrawnArea);
    j.key("placement").begin('{');
    j.key("factor").fixed(place.factor).key("originX").num(place.originX).key("originY").num(place.originY);
    j.key("percent").num(s.ZoomPercent());
    j.key("width").num(whole.left + whole.width).key("height").num(whole.top + whole.height);
    j.end('}');
}

void Dialog(Json& j, const SessionDialog& d) {
    // Indexed by the Kind's value, so these nine names must stay in the enum's order.
    static constexpr const char* kKinds[] = {"none",    "message", "endTestQuestion", "heading", "testSelection",
                                             "results", "printout", "copy",    "resultFile"};
    j.key("dialog").begin('{');
    j.key("kind").string(kKinds[static_cast<int>(d.kind)]);
    j.key("title").text(d.title);
    j.key("lines").texts(d.lines);
    // toUtf8 converts the dialog text's bytes, as for a copy's Windows-1252 text.
    j.key("text").string(toUtf8(d.text));
    j.key("ticks").begin('[');
    for (bool on : d.ticks) j.boolean(on);
    j.end(']');
    // The file's name and contents are written only for the ResultFile kind.
    if (d.kind == SessionDialog::Kind::ResultFile) j.key("fileName").string(d.fileName).key("fileText").string(d.fileText);
    j.end('}');
}
}  // namespace

std::string ViewJson(Session& s, const Outcome& outcome) {
    Json j;
    j.begin('{');
    j.key("ok").boolean(outcome.ok()).key("error").string(outcome.error).key("passes").boolean(outcome.passes);
    // The placement is computed once here and shared by the placement, window and editor sections.
    const PicturePlacement place = s.Placement();
    Placement(j, s, place);
    Window(j, s, place);
    Editor(j, s.flow().editor().view(), place);
    Spoken(j, s);
    // The drawing calls come from the log's take; restart is sent along with them.
    const PictureLog::Taken drawn = s.picture().take();
    j.key("picture").begin('{').key("restart").boolean(drawn.restart).key("calls");
    Calls(j, drawn.calls);
    j.end('}');
    Dialog(j, s.dialog());
    j.end('}');
    return std::move(j.out);
}

// Only the outcome's fields, with none of the view.
std::string OutcomeJson(const Outcome& outcome) {
    Json j;
    j.begin('{');
    j.key("ok").boolean(outcome.ok()).key("error").string(outcome.error).key("passes").boolean(outcome.passes);
    j.end('}');
    return std::move(j.out);
}

// The whole picture log as a bare array of calls, not wrapped in an object.
std::string PictureJson(const Session& s) {
    Json j;
    Calls(j, s.picture().whole());
    return std::move(j.out);
}

// The two sheet file names, each converted to UTF-8.
std::string SheetNamesJson(const SheetOutput& out) {
    Json j;
    j.begin('{');
    j.key("sheetFileName").string(toUtf8(out.sheetFileName));
    j.key("keyFileName").string(toUtf8(out.keyFileName));
    j.end('}');
    return std::move(j.out);
}

// The page geometry comes from the A4 metrics; the lines are paginated to its lines per page and
// each placed text becomes [x, y, pointSize, text].
std::string PrintPagesJson(const StrList& lines, bool taskSheet) {
    const PageGeometry g = ComputePageGeometry(kA4Metrics);
    Json j;
    j.begin('{');
    j.key("dotsPerInch").num(kA4Metrics.dotsPerInch).key("pageHeight").num(kA4Metrics.pageHeight);
    j.key("pages").begin('[');
    for (const Page& page : Paginate(lines, taskSheet, g.linesPerPage)) {
        j.begin('[');
        for (const PageText& t : LayOutPage(page, g, taskSheet)) {
            j.begin('[').num(t.x).num(t.y).num(t.pointSize).text(t.text).end(']');
        }
        j.end(']');
    }
    j.end(']');
    j.end('}');
    return std::move(j.out);
}

std::string RightAnswersJson(const Session& s) {
    Json j;
    j.begin('[');
    for (const std::string& a : s.RightAnswers()) j.string(a);
    j.end(']');
    return std::move(j.out);
}

}  // namespace ruko
