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
#include "output/text_file.h"

namespace ruko {

namespace {
// `head`, the number n and ":   ", then `tail`, put together in a buffer on
// the stack: a line of a sheet or key goes straight into its text from here,
// without a Str of its own.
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
// A sheet or key is made as text: its Windows-1252 lines, each ended by a
// line feed. Kept as a list of texts, a sheet cost a heap block for most of
// its lines, and many copies together a third more than the limit allows.
void AddLine(std::string& text, std::string_view line) {
    text += line.substr(0, Str::kMax);  // cut at the text limit, as a Str is
    text += '\n';
}

void AddLines(std::string& text, const StrList& lines) {
    for (const Str& l : lines.items()) AddLine(text, l.bytes());
}

// Line heights of a text's lines, as printed: a "Type" heading is large and
// takes two. Counting it as one let full pages run into their page number or
// off the paper.
int Heights(std::string_view text) {
    int h = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        h += LineHeights(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return h;
}

// The key's block of the type at CurrentPos, added to `key`; on paper its
// page began at byte `pageStart`.
void AddAnswerKey(Engine& e, std::string& key, bool toPaper, int linesPerPage, std::size_t& pageStart,
                  std::string_view heading) {
    const int y = e.CurrentType();
    // The block: a blank, its heading, a blank, one line per task, a blank.
    const int blockHeights = 1 + 2 + 1 + e.TasksPerScreen(y) + 1;
    if (toPaper && Heights(std::string_view(key).substr(pageStart)) + blockHeights > linesPerPage) {
        AddLine(key, kPageMarker);
        pageStart = key.size();
    } else {
        AddLine(key, " ");
    }
    AddLine(key, heading);
    AddLine(key, " ");
    const TaskType& c = e.TypeCase(y);
    for (int t = 1; t <= e.TasksPerScreen(y); ++t)
        AddLine(key, NumberedLine("Opgave nr. ", t, c.printedAnswer(e, t).bytes()).view());
    AddLine(key, " ");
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
// they hold; on paper their pages are counted from there. The caller's guard
// puts the live records back if anything fails.
void AddTaskSheet(Engine& e, const TaskSheetRequest& req, std::string& sheet, std::string& key, const LiveStateGuard&) {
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
    std::size_t sheetPageStart = sheet.size();
    std::size_t keyPageStart = key.size();
    const Str name = Str("Navn: ") + req.name;
    AddLine(sheet, kSheetTitle.bytes());
    AddLine(sheet, name.bytes());
    AddLine(sheet, " ");
    AddLine(key, kKeyTitle.bytes());
    AddLine(key, name.bytes());
    AddLine(key, " ");

    StrList screen;  // filled again for every type, in the room the last one left

    for (int p = 1; p <= e.TypeCount; ++p) {
        const int y = e.TypeSequence[p];
        e.CurrentPos = p;
        e.SetUpScreen();
        e.RenderScreen();
        const NumberedLine heading = HeadingOf(e, y);
        // The screen was just archived and rendered: the live records are
        // its own, so its lines come out without loading them back.
        screen.clear();
        AddScreenLines(e, e.LiveScreen(), screen);
        if (req.toPaper) {
            // The block: its heading, the screen's lines, a blank. One that
            // does not fit on the page begins the next.
            int blockHeights = 2 + 1;
            for (const Str& l : screen.items()) blockHeights += LineHeights(l);
            if (Heights(std::string_view(sheet).substr(sheetPageStart)) + blockHeights > req.linesPerPage) {
                AddLine(sheet, kPageMarker);
                sheetPageStart = sheet.size();
            }
        }
        AddLine(sheet, heading.view());
        AddLines(sheet, screen);
        AddAnswerKey(e, key, req.toPaper, req.linesPerPage, keyPageStart, heading.view());
        AddLine(sheet, " ");
    }
    // The live records end as they were left when every screen was loaded
    // back from its archive for its lines: holding the last type's.
    if (e.ArchivesGenerated()) e.LoadFromArchive(e.CurrentType());
}
}  // namespace

void AppendAnswerKey(Engine& e, StrList& key, bool toPaper, int linesPerPage, int& answerKeyPageStart) {
    // The key's page so far as text, the block after it, and the block's
    // lines added to the list.
    std::string page;
    for (int i = answerKeyPageStart; i < key.count(); ++i) AddLine(page, key[i].bytes());
    const std::size_t blockAt = page.size();
    std::size_t pageStart = 0;
    AddAnswerKey(e, page, toPaper, linesPerPage, pageStart, HeadingOf(e, e.CurrentType()).view());
    const int first = key.count();
    key.addAll(LinesOf(std::string_view(page).substr(blockAt)));
    if (pageStart != 0) answerKeyPageStart = first + 1;  // after the page marker
}

TaskSheet BuildTaskSheet(Engine& e, const TaskSheetRequest& req) {
    CheckRequest(req);
    const LiveStateGuard guard(e);
    std::string sheet, key;
    AddTaskSheet(e, req, sheet, key, guard);
    return {LinesOf(sheet), LinesOf(key)};
}

namespace {
// Switches the archiving of generated screens off for a draft copy, and back
// on however the copy ends.
class NoArchiving {
public:
    NoArchiving(Engine& e, bool draft) : e_(e), was_(e.ArchivesGenerated()) {
        if (draft) e_.SetArchivesGenerated(false);
    }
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
    std::string& sheets = order.toPaper ? out.printText : out.sheetText;
    std::string& keys = out.keyText;
    std::string noKey;  // the keys nobody asked for
    // One guard for all copies: a failure in any puts the live records back
    // as they were before the first.
    const LiveStateGuard guard(e);
    for (int k = 0; k < order.copies; ++k) {
        const bool last = k + 1 == order.copies;
        // On paper each sheet and each key begins a page of its own.
        if (order.toPaper && k > 0) {
            AddLine(sheets, kPageMarker);
            AddLine(keys, kPageMarker);
        }
        std::string& key = order.answerKey ? keys : noKey;
        noKey.clear();
        {
            // Only the last copy's screens stay in the archives; the window
            // goes on from them as from any screens rendered for print.
            const NoArchiving draft(e, !last);
            AddTaskSheet(e, req, sheets, key, guard);
        }
        // Every copy has about the first one's length: room for all of them
        // at once spares growing the texts copy by copy.
        if (k == 0 && order.copies > 1) {
            const auto n = static_cast<std::size_t>(order.copies) + 1;
            if (order.toPaper) sheets.reserve(n * (sheets.size() + keys.size() + 16));
            else sheets.reserve(n * sheets.size());
            keys.reserve(n * keys.size());
        }
    }
    if (order.toPaper) {
        if (order.answerKey) {
            AddLine(sheets, kPageMarker);
            sheets += keys;
        }
        keys.clear();
        return out;
    }
    out.sheetFileName = "OPG_" + FileNamePart(order.name).bytes() + ".DOC";
    out.keyFileName = "FAC_" + FileNamePart(order.name).bytes() + ".DOC";
    return out;
}

}  // namespace ruko
