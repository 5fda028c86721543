// Printed pages as text: header lines, pagination, the place of each line,
// task-sheet page markers that never let a page overflow, and saving files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/task_type.h"
#include "output/printout.h"
#include "output/task_sheet.h"
#include "output/text_file.h"
#include "support/scratch_mount.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

StrList Lines(std::initializer_list<const char*> l) {
    StrList out;
    for (const char* s : l) out.add(s);
    return out;
}

std::vector<std::string> Bytes(const std::vector<Str>& l) {
    std::vector<std::string> out;
    for (const Str& s : l) out.push_back(s.bytes());
    return out;
}

}  // namespace

TEST(Printout, HeaderLines) {
    struct Case { const char* heading; bool test; std::vector<std::string> want; };
    const std::string training = "\x20Ruko: F\xE6rdighedsregning.    (Tr\xE6ning)";
    const std::string test = "\x20Ruko: F\xE6rdighedsregning.    (Test)";
    const Case cases[] = {
        {"", false, {" ", training, " ", "a"}},
        {" ", false, {" ", training, " ", "a"}},  // a lone blank is no heading
        {"Navn: Anna", false, {" ", "Navn: Anna", " ", training, " ", "a"}},
        {"6.b", true, {" ", "6.b", " ", test, " ", "a"}},
        {"sideskift", false, {" ", "sideskift ", " ", training, " ", "a"}},  // text, not a page break
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(PrintoutLines(c.heading, c.test, Lines({"a"})).items()), c.want) << c.heading;
}

// A heading that reads like the page marker stays on the page, in a printout
// of a screen and of a whole test alike, and starts no page of its own.
TEST(Printout, AHeadingIsNeverAPageBreak) {
    for (bool test : {false, true}) {
        const auto pages = Paginate(PrintoutLines(Str(kPageMarker), test, Lines({"a", "b"})), false, 60);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_GE(pages[0].lines.size(), 2u);
        EXPECT_EQ(pages[0].lines[1].bytes().rfind("sideskift", 0), 0u);
    }
}

TEST(Printout, Geometry) {
    // 600 dpi, A4-like page, "H" 100 pixels high.
    const PageGeometry g = ComputePageGeometry({600, 6600, 100});
    EXPECT_EQ(g.lineHeight, 102);
    EXPECT_EQ(g.leftMargin, 300);
    EXPECT_EQ(g.topMargin, 600);
    EXPECT_EQ(g.usableHeight, 5400);
    EXPECT_EQ(g.linesPerPage, 52);
    // A page smaller than its margins still takes one line.
    EXPECT_EQ(ComputePageGeometry({600, 1000, 100}).linesPerPage, 1);
}

TEST(Printout, Pagination) {
    StrList longList;
    for (int i = 0; i < 130; ++i) longList.add(Str("line ") + IntStr(i));
    // A task sheet without markers is one page, however long.
    EXPECT_EQ(Paginate(longList, true, 50).size(), 1u);
    // A screen printout continues on pages of lines-per-page lines.
    const auto screen = Paginate(longList, false, 50);
    ASSERT_EQ(screen.size(), 3u);
    EXPECT_EQ(screen[1].lines.front().bytes(), "line 50");
    EXPECT_EQ(screen[2].lines.size(), 30u);
    EXPECT_EQ(screen[2].number, 3);
    // Markers end pages and are never printed.
    const auto sheet = Paginate(Lines({"a", "sideskift", "b", "c", "sideskift", "d"}), true, 50);
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(Bytes(sheet[1].lines), (std::vector<std::string>{"b", "c"}));
    for (const Page& p : sheet)
        for (const Str& l : p.lines) EXPECT_NE(l.bytes(), "sideskift");
}

TEST(Printout, PageRange) {
    struct Case { bool chosen; int from, to, total, first, last; };
    const Case cases[] = {
        {false, 0, 0, 4, 1, 4},  // all pages
        {true, 2, 3, 4, 2, 3},   // pages 2-3 of four
        {true, 3, 9, 4, 3, 4},   // past the total: stops there
        {true, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const PageRange r = ClampPageRange(c.chosen, c.from, c.to, c.total);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(Printout, LayoutOfAPage) {
    const PageGeometry g = ComputePageGeometry({100, 1100, 18});  // line 20, margins 50/100
    const Page page{3, {Str("Type 1:   Hele tal"), Str(" Type 2"), Str("x")}};
    const auto sheet = LayOutPage(page, g, true);
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0], (PageText{50, 100, Str("Type 1:   Hele tal"), 18}));
    EXPECT_EQ(sheet[1], (PageText{50, 140, Str(" Type 2"), 12}));  // two line heights below
    EXPECT_EQ(sheet[2], (PageText{50, 160, Str("x"), 12}));
    EXPECT_EQ(sheet[3], (PageText{350, 900 + 100 + 80, Str("Side 3"), 12}));
    // A screen printout has no page number.
    EXPECT_EQ(LayOutPage(page, g, false).size(), 3u);
}

// However the types fall, no printed page of a sheet or its key runs past
// the lines a page holds, counting a "Type" heading as the two it takes.
TEST(Printout, TaskSheetPagesNeverOverflow) {
    for (int lpp : {24, 40, 55}) {
        for (std::uint64_t seed = 1; seed <= 15; ++seed) {
            Engine e(AllTaskTypes(), seed);
            TaskSheetRequest req;
            for (int t = 1; t <= kTypeCount; ++t)
                if ((seed >> (t % 4)) % 3 != 0 || t == 1) req.types.push_back(t);
            req.toPaper = true;
            req.linesPerPage = lpp;
            const TaskSheet built = BuildTaskSheet(e, req);
            StrList all = built.SheetLines;
            all.add(kPageMarker);
            all.addAll(built.AnswerKeyLines);
            for (const Page& p : Paginate(all, true, lpp)) {
                int heights = 0;
                for (const Str& l : p.lines) heights += LineHeights(l);
                EXPECT_LE(heights, lpp) << "page " << p.number << " seed " << seed << " lpp " << lpp;
            }
        }
    }
}

TEST(Printout, FilesHaveNoPageMarkers) {
    Engine e(AllTaskTypes(), 4);
    TaskSheetRequest req;
    for (int t = 1; t <= kTypeCount; ++t) req.types.push_back(t);
    req.toPaper = false;
    req.linesPerPage = 20;
    const TaskSheet built = BuildTaskSheet(e, req);
    for (const StrList* l : {&built.SheetLines, &built.AnswerKeyLines})
        for (const Str& s : l->items()) EXPECT_NE(s.bytes(), "sideskift");
}

TEST(Printout, NameKeyFilter) {
    struct Case { char key; bool file, paper; };
    const Case cases[] = {
        {'a', true, true},   {'Z', true, true},  {'7', true, true},   {'\\', true, true},
        {'_', true, true},   {'\xE6', true, true}, {'\xC5', true, true}, {' ', false, true},
        {8, false, true},    {'.', false, true}, {'-', false, true},  {'{', false, true},
        {'\xE9', false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameKeyAllowed(c.key, false), c.file) << int(static_cast<unsigned char>(c.key));
        EXPECT_EQ(NameKeyAllowed(c.key, true), c.paper) << int(static_cast<unsigned char>(c.key));
    }
}

// What is offered as a file name holds only what the file command lets in,
// whatever was typed for paper.
TEST(Printout, FileNamePartKeepsOnlyFileNameKeys) {
    struct Case { const char* typed; const char* kept; };
    const Case cases[] = {
        {"6.b / x y", "6bxy"}, {"Klasse 5\xE5", "Klasse5\xE5"}, {"...", ""}, {"", ""}, {"a_b", "a_b"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNamePart(Str(c.typed)).bytes(), c.kept) << c.typed;
    SheetOrder order;
    order.types = {1};
    order.name = Str("6.b / x y");
    Engine e(AllTaskTypes(), 1);
    const SheetOutput out = MakeSheets(e, order);
    EXPECT_EQ(out.sheetFileName, "OPG_6bxy.DOC");
    EXPECT_EQ(out.keyFileName, "FAC_6bxy.DOC");
    const StrList sheet = LinesOf(out.sheetText);
    EXPECT_NE(std::find(sheet.items().begin(), sheet.items().end(), "Navn: 6.b / x y"), sheet.items().end())
        << "the sheet keeps the name as typed";
}

TEST(Printout, HeadingCancelGivesBackTheTextOfTheLastOpening) {
    HeadingEdit h;
    h.Activate("");
    EXPECT_EQ(h.Ok("Anna"), Str("Anna"));
    h.Activate("Anna");  // opened again; the pupil types "Bo" and cancels
    EXPECT_EQ(h.Cancel(), Str("Anna"));
    h.Activate("Bo");  // the box still shows "Bo" at the next opening
    EXPECT_EQ(h.Cancel(), Str("Bo"));
}

TEST(Printout, ClipboardText) {
    EXPECT_EQ(ClipboardText("", {Str("a"), Str("b")}), " \na\nb");
    EXPECT_EQ(ClipboardText("Anna", {Str("a")}), " \nAnna\n \na");
}

namespace {
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(SaveTextFile, ExistingFileSurvivesEveryFailure) {
    char tmpl[] = "/tmp/ruko-save-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string kept = dir + "/OPG_6b.DOC";
    { std::ofstream(kept) << "old"; }

    const WriteResult saved = SaveTextFile(kept, "new\r\n");
    EXPECT_TRUE(saved.ok()) << saved.detail;
    EXPECT_EQ(SaveMessage(saved), Str());
    EXPECT_EQ(Read(kept), "new\r\n");

    // A folder that is not there, and a device in place of a file.
    const WriteResult noFolder = SaveTextFile(dir + "/no/such/FAC.DOC", "x");
    EXPECT_EQ(noFolder.error, WriteError::NoFolder);
    EXPECT_EQ(SaveMessage(noFolder), Str(" Det lykkedes ikke at gemme filen "));
    const WriteResult device = SaveTextFile("/dev/full", "x");
    EXPECT_EQ(device.error, WriteError::NotAFile);
    EXPECT_EQ(SaveMessage(device), Str(" Det lykkedes ikke at gemme filen "));
    EXPECT_EQ(Read(kept), "new\r\n");

    // A full disk: a tiny file system of our own, where root may mount one.
    const std::string tiny = dir + "/tiny";
    ::mkdir(tiny.c_str(), 0755);
    if (ruko::testing::MountScratch(tiny, false)) {
        const std::string onTiny = tiny + "/OPG.DOC";
        { std::ofstream(onTiny) << "keep me"; }
        const WriteResult full = SaveTextFile(onTiny, std::string(64 * 1024, 'x'));
        EXPECT_EQ(full.error, WriteError::DiskFull) << full.detail;
        EXPECT_EQ(SaveMessage(full), Str(" Disken er fuld eller disketten fjernet. "));
        EXPECT_EQ(Read(onTiny), "keep me");
        ruko::testing::UnmountScratch(tiny);
    } else {
        std::fprintf(stderr, "no tmpfs mount here: the full-disk case is not run\n");
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

