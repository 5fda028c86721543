#include "output/task_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/task_type.h"
#include "fractions/fraction_tasks.h"
#include "output/printout.h"
#include "output/screen_output.h"

namespace ruko {

namespace {
// `head`, the number n and ":   ", then `tail`, put together in a buffer on
// the stack: a line of a sheet or key goes straight into its list from here,
// without a text of its own.
class NumberedLine {
public:
    NumberedLine(std::string_view head, int n, std::string_view tail) {
        char* p = std::copy(head.begin(), head.end(), buf_.data());
        p = std::to_chars(p, p + 12, n).ptr;
        p = std::copy_n(":   ", 4, p);
        const std::size_t room = static_cast<std::size_t>(buf_.data() + buf_.size() - p);
        const std::size_t take = tail.size() < room ? tail.size() : room;
        p = std::copy_n(tail.data(), take, p);
        size_ = std::min(static_cast<std::size_t>(p - buf_.data()), Str::kMax);  // cut at the text limit
    }
    std::string_view view() const { return {buf_.data(), size_}; }

private:
    std::array<char, 32 + Str::kMax> buf_;  // head and number are short
    std::size_t size_ = 0;
};

NumberedLine HeadingOf(Engine& e, int type) { return NumberedLine("Type ", type, e.TypeLayouts[type].Name.bytes()); }
}  // namespace

Str TypeBlockHeading(Engine& e, int type) { return Str(HeadingOf(e, type).view()); }

namespace {
// Line heights of the lines from..to-1, as printed: a "Type" heading is
// large and takes two. Counting it as one let full pages run into their
// page number or off the paper.
template <class Lines>
int HeightsBetween(const Lines& lines, int from, int to) {
    int h = 0;
    for (int i = from; i < to; ++i) h += LineHeights(lines[i]);
    return h;
}

template <class Lines>
void AddAnswerKey(Engine& e, Lines& key, bool toPaper, int linesPerPage, int& pageStart, std::string_view heading) {
    const int y = e.CurrentType();
    // The block: a blank, its heading, a blank, one line per task, a blank.
    const int blockHeights = 1 + 2 + 1 + e.TasksPerScreen(y) + 1;
    if (toPaper && HeightsBetween(key, pageStart, key.count()) + blockHeights > linesPerPage) {
        key.add(kPageMarker);
        pageStart = key.count();
    } else {
        key.add(" ");
    }
    key.add(heading);
    key.add(" ");
    const TaskType& c = e.TypeCase(y);
    for (int t = 1; t <= e.TasksPerScreen(y); ++t)
        key.add(NumberedLine("Opgave nr. ", t, c.printedAnswer(e, t).bytes()).view());
    key.add(" ");
}

void CheckRequest(const TaskSheetRequest& req) {
    if (req.types.empty()) throw std::invalid_argument("no task type chosen");
    // A sheet has room for each type once; more would run past TypeSequence.
    if (req.types.size() > static_cast<std::size_t>(kTypeCount))
        throw std::invalid_argument("more than " + std::to_string(kTypeCount) + " task types");
    for (int y : req.types) {
        if (y < 1 || y > kTypeCount)
            throw std::invalid_argument("task type " + std::to_string(y) + " is outside 1.." +
                                        std::to_string(kTypeCount));
    }
}

// One copy of the sheet and its key, added to `sheet` and `key` after what
// they hold; on paper their pages are counted from there.
// The caller's guard puts the live records back if anything fails.
template <class Lines>
void AddTaskSheet(Engine& e, const TaskSheetRequest& req, Lines& sheet, Lines& key, const LiveStateGuard&) {
    CheckRequest(req);
    e.RenderForPrint();
    e.Mode.LeaveTestForSheets();
    e.TypeCount = 0;
    for (int y : req.types) e.TypeSequence[++e.TypeCount] = y;

    // Nothing typed on any screen of the sheet. Emptied in place: this runs
    // for every type of every copy.
    auto clearEntered = [](TAnswerSlot& a) {
        for (int part = 1; part <= kMaxParts; ++part) a.Parts[part].EnteredText.clear();
    };
    for (int k = 1; k <= kMaxTasks; ++k) clearEntered(e.AnswerSlots[k]);
    for (int p = 1; p <= e.TypeCount; ++p) {
        const int y = e.TypeSequence[p];
        e.CurrentPos = p;
        e.TypeLayouts[y].Name = e.TypeName(y);
        TTypeArchive& arc = e.TypeArchives[y];
        arc.Fresh = 1;
        auto& results = e.TaskResults[y];
        for (int k = 1; k <= kMaxTasks; ++k) {
            results[k] = TaskResult::Skipped;
            clearEntered(arc.Answers[k]);
        }
    }

    static const Str kSheetTitle = W("Opgaver til Ruko: Færdighedsregning");
    static const Str kKeyTitle = W("Facitliste til opgaver til Ruko: Færdighedsregning");
    int sheetPageStart = sheet.count();
    int keyPageStart = key.count();
    sheet.add(kSheetTitle);
    sheet.add(Str("Navn: ") + req.name);
    sheet.add(" ");
    key.add(kKeyTitle);
    key.add(Str("Navn: ") + req.name);
    key.add(" ");

    for (int p = 1; p <= e.TypeCount; ++p) {
        const int y = e.TypeSequence[p];
        e.CurrentPos = p;
        e.SetUpScreen();
        e.RenderScreen();
        const int headingAt = sheet.count();
        const NumberedLine heading = HeadingOf(e, y);
        sheet.add(heading.view());
        // The screen was just archived and rendered: the live records are
        // its own, so its lines come out without loading them back.
        AddScreenLines(e, e.LiveScreen(), sheet);
        AddAnswerKey(e, key, req.toPaper, req.linesPerPage, keyPageStart, heading.view());
        if (req.toPaper) {
            // The block: its heading, the screen's lines, a blank. One that
            // does not fit on the page begins the next.
            const int blockHeights = 2 + HeightsBetween(sheet, headingAt + 1, sheet.count()) + 1;
            if (HeightsBetween(sheet, sheetPageStart, headingAt) + blockHeights > req.linesPerPage) {
                sheet.insert(headingAt, kPageMarker);
                sheetPageStart = headingAt + 1;
            }
        }
        sheet.add(" ");
    }
    // The live records end as they were left when every screen was loaded
    // back from its archive for its lines: holding the last type's.
    if (e.ArchivesGenerated()) e.LoadFromArchive(e.CurrentType());
}
}  // namespace

void AppendAnswerKey(Engine& e, bool toPaper, int linesPerPage, int& answerKeyPageStart) {
    AddAnswerKey(e, e.AnswerKeyLines, toPaper, linesPerPage, answerKeyPageStart,
                 HeadingOf(e, e.CurrentType()).view());
}

namespace {
void BuildTaskSheet(Engine& e, const TaskSheetRequest& req, const LiveStateGuard& guard) {
    CheckRequest(req);
    e.SheetLines.clear();
    e.AnswerKeyLines.clear();
    AddTaskSheet(e, req, e.SheetLines, e.AnswerKeyLines, guard);
}
}  // namespace

void BuildTaskSheet(Engine& e, const TaskSheetRequest& req) {
    CheckRequest(req);
    const LiveStateGuard guard(e);
    BuildTaskSheet(e, req, guard);
}

namespace {
// Switches the archiving of generated screens off for a while, and back on
// however the while ends.
class NoArchiving {
public:
    explicit NoArchiving(Engine& e) : e_(e), was_(e.ArchivesGenerated()) { e_.SetArchivesGenerated(false); }
    ~NoArchiving() { e_.SetArchivesGenerated(was_); }
    NoArchiving(const NoArchiving&) = delete;
    NoArchiving& operator=(const NoArchiving&) = delete;

private:
    Engine& e_;
    bool was_;
};
}  // namespace

SheetOutput MakeSheets(Engine& e, const SheetOrder& order) {
    TaskSheetRequest req;
    req.types = order.types;
    req.name = order.name;
    req.toPaper = order.toPaper;
    req.linesPerPage = order.linesPerPage;
    SheetOutput out;
    TextLines& sheets = order.toPaper ? out.printLines : out.sheetLines;
    TextLines& keys = out.keyLines;
    TextLines noKey;  // the keys nobody asked for
    // One guard for all copies: a failure in any puts the live records back
    // as they were before the first.
    const LiveStateGuard guard(e);
    for (int k = 0; k < order.copies; ++k) {
        // On paper each sheet and each key begins a page of its own.
        if (order.toPaper && k > 0) {
            sheets.add(kPageMarker);
            keys.add(kPageMarker);
        }
        if (k + 1 < order.copies) {
            // Straight into the output; only the last copy's screens stay in
            // the archives, the window goes on from them as from any screens
            // rendered for print.
            const NoArchiving draft(e);
            noKey.clear();
            AddTaskSheet(e, req, sheets, order.answerKey ? keys : noKey, guard);
        } else {
            // The engine keeps the last copy's lines, as the window prints them.
            BuildTaskSheet(e, req, guard);
            sheets.addAll(e.SheetLines);
            if (order.answerKey) keys.addAll(e.AnswerKeyLines);
        }
        // Every copy has about the first one's length: room for all of them
        // at once spares growing the lists copy by copy.
        if (k == 0 && order.copies > 1) {
            const int perCopy = sheets.count() + 1;
            const int keyPerCopy = order.answerKey ? keys.count() + 1 : 0;
            const std::size_t bytes = sheets.joinedLf().size() + 16;
            const std::size_t keyBytes = order.answerKey ? keys.joinedLf().size() + 16 : 0;
            const auto n = static_cast<std::size_t>(order.copies);
            if (order.toPaper) sheets.reserve(order.copies * (perCopy + keyPerCopy) + 1, n * (bytes + keyBytes) + 16);
            else sheets.reserve(order.copies * perCopy, n * bytes);
            keys.reserve(order.copies * keyPerCopy, n * keyBytes);
        }
    }
    if (order.toPaper) {
        if (order.answerKey) {
            sheets.add(kPageMarker);
            sheets.addAll(keys);
        }
        keys.clear();
        return out;
    }
    out.sheetFileName = "OPG_" + FileNamePart(order.name).bytes() + ".DOC";
    out.keyFileName = "FAC_" + FileNamePart(order.name).bytes() + ".DOC";
    return out;
}

}  // namespace ruko
