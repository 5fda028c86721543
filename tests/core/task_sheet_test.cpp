#include <gtest/gtest.h>


#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/double_text.h"
#include "engine/task_type.h"
#include "output/printout.h"
#include "output/task_sheet.h"
#include "output/text_file.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

std::vector<std::string> Lines(const StrList& l) {
    std::vector<std::string> out;
    for (const Str& s : l.items()) out.push_back(s.bytes());
    return out;
}

std::vector<std::string> Lines(const std::string& lfText) { return Lines(LinesOf(lfText)); }

// The lines of one type's block: from its heading up to the next heading.
std::vector<std::string> Block(const std::vector<std::string>& all, int type) {
    const std::string heading = "Type " + std::to_string(type) + ":   ";
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : all) {
        if (l.rfind("Type ", 0) == 0) in = l.rfind(heading, 0) == 0;
        if (in) out.push_back(l);
    }
    return out;
}

std::vector<double> KeyValues(const std::vector<std::string>& keyBlock) {
    std::vector<double> v;
    for (const std::string& l : keyBlock)
        if (l.rfind("Opgave nr. ", 0) == 0) {
            // Read as the sheet writes it, with "." whatever the locale.
            const std::string num = l.substr(l.find(":   ") + 4);
            const auto from = num.find_first_not_of(' ');
            double x = 0;
            if (from != std::string::npos) ReadDouble(num.data() + from, num.data() + num.size(), x);
            v.push_back(x);
        }
    return v;
}

TaskSheetRequest Request(std::vector<int> types, const char* name) {
    TaskSheetRequest r;
    r.types = std::move(types);
    r.name = W(name);
    return r;
}

}  // namespace

TEST(TaskSheet, LayoutOfSheetAndAnswerKey) {
    Engine e(AllTaskTypes(), 12);
    const TaskSheet built = BuildTaskSheet(e, Request({1, 3}, "Klasse 5å"));
    const auto sheet = Lines(built.SheetLines);
    ASSERT_GE(sheet.size(), 3u);
    EXPECT_EQ(sheet[0], "Opgaver til Ruko: F\xE6rdighedsregning");
    EXPECT_EQ(sheet[1], "Navn: Klasse 5\xE5");
    EXPECT_EQ(sheet[2], " ");

    // Type 1: heading, the five screen lines (answer lines followed by four
    // blanks), two blanks from the screen output, one blank after the block.
    const auto b1 = Block(sheet, 1);
    ASSERT_EQ(b1.size(), 1u + 5 + 2 + 1);
    EXPECT_EQ(b1[0], "Type 1:   Hele tal");
    EXPECT_EQ(b1[1], " ");
    for (int t = 1; t <= 4; ++t) {
        const std::string& l = b1[static_cast<std::size_t>(t + 1)];
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(l.substr(l.size() - 6), "=     ") << l;
    }
    EXPECT_EQ(b1[6], " ");
    EXPECT_EQ(b1[7], " ");
    EXPECT_EQ(b1[8], " ");

    const auto key = Lines(built.AnswerKeyLines);
    EXPECT_EQ(key[0], "Facitliste til opgaver til Ruko: F\xE6rdighedsregning");
    EXPECT_EQ(key[1], "Navn: Klasse 5\xE5");
    const auto k3 = Block(key, 3);
    ASSERT_EQ(k3.size(), 1u + 1 + 3 + 1);  // heading, blank, three answers, blank
    EXPECT_EQ(k3[0], "Type 3:   Afrunding 2");
    EXPECT_EQ(k3[2], "Opgave nr. 1:   " + e.TypeArchives[3].Answers[1].Parts[1].CorrectText.bytes());
    for (const auto& l : sheet) EXPECT_NE(l, "sideskift");
}

TEST(TaskSheet, EveryAnswerOfTypes1To3IsRightOnTheSheet) {
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        Engine e(AllTaskTypes(), seed);
        const TaskSheet built = BuildTaskSheet(e, Request({1, 2, 3}, ""));
        const auto sheet = Lines(built.SheetLines);
        const auto key = Lines(built.AnswerKeyLines);

        // Type 1: "a op b = " read back from the sheet.
        const auto b1 = Block(sheet, 1);
        const auto k1 = KeyValues(Block(key, 1));
        ASSERT_EQ(k1.size(), 4u);
        for (int t = 1; t <= 4; ++t) {
            const std::string& l = b1[static_cast<std::size_t>(t + 1)];
            const long a = std::atol(l.substr(0, 4).c_str());
            const long b = std::atol(l.substr(7, 4).c_str());
            const char op = l[5];
            const long want = op == '+' ? a + b : op == '-' ? a - b : op == ':' ? a / b : a * b;
            if (op == ':') {
                ASSERT_EQ(a % b, 0) << l;
            }
            ASSERT_EQ(static_cast<long>(k1[static_cast<std::size_t>(t - 1)]), want) << l;
        }

        // Type 2: the shown number rounded to the decimals of the instruction.
        const auto b2 = Block(sheet, 2);
        const int d = b2[1].rfind("Til helt", 0) == 0 ? 0 : b2[1].rfind("Til to", 0) == 0 ? 2 : 1;
        const auto k2 = KeyValues(Block(key, 2));
        for (int t = 1; t <= 2; ++t) {
            const std::string num = b2[static_cast<std::size_t>(t + 2)].substr(6, 14);
            const std::string digits = num.substr(num.find_first_not_of(' '));
            const std::size_t dot = digits.find('.');
            const int shown = static_cast<int>(digits.size() - dot - 1);
            long units = std::atol((digits.substr(0, dot) + digits.substr(dot + 1)).c_str());
            long scale = 1;
            for (int i = d; i < shown; ++i) scale *= 10;
            const long rounded = (units + scale / 2) / scale;  // last digit is never 5: no tie
            ASSERT_NE(units % 10, 5);
            ASSERT_NE(units % 10, 0);
            ASSERT_EQ(std::lround(k2[static_cast<std::size_t>(t - 1)] * std::pow(10, d)), rounded) << digits;
        }

        // Type 3: "123 kr 45 øre" to the step that its instruction names.
        const auto b3 = Block(sheet, 3);
        const auto k3 = KeyValues(Block(key, 3));
        for (int t = 1; t <= 3; ++t) {
            const std::string& instr = b3[static_cast<std::size_t>(2 * t - 1)];
            const std::string& amount = b3[static_cast<std::size_t>(2 * t)];
            const long kr = std::atol(amount.c_str());
            const long ore = std::atol(amount.substr(amount.find(" kr ") + 4).c_str());
            const long total = 100 * kr + ore;
            const long step = instr.find("25") != std::string::npos ? 25 : 100;
            const long want = (total + step / 2) / step * step;  // øre never a multiple of 5: no tie
            ASSERT_EQ(std::lround(k3[static_cast<std::size_t>(t - 1)] * 100), want) << amount;
        }
    }
}

TEST(TaskSheet, RefusesAnEmptyListAndUnbuiltTypes) {
    Engine e(AllTaskTypes(), 1);
    EXPECT_THROW(BuildTaskSheet(e, Request({}, "")), std::invalid_argument);
    EXPECT_THROW(BuildTaskSheet(e, Request({1, 21}, "")), std::invalid_argument);
}

TEST(TaskSheet, OnPaperABlockThatWouldNotFitStartsANewPage) {
    Engine e(AllTaskTypes(), 3);
    TaskSheetRequest r = Request({1, 2, 3, 4, 5, 6, 7, 8}, "");
    r.toPaper = true;
    r.linesPerPage = 20;
    const TaskSheet built = BuildTaskSheet(e, r);
    const auto sheet = Lines(built.SheetLines);
    int sinceBreak = 0;
    int breaks = 0;
    for (const std::string& l : sheet) {
        if (l == "sideskift") {
            ++breaks;
            sinceBreak = 0;
            continue;
        }
        ASSERT_LE(++sinceBreak, 20);
    }
    EXPECT_GT(breaks, 0);
    const auto key = Lines(built.AnswerKeyLines);
    sinceBreak = 0;
    for (const std::string& l : key) {
        if (l == "sideskift") {
            sinceBreak = 0;
        } else {
            ASSERT_LE(++sinceBreak, 20);
        }
    }
}

TEST(TaskSheet, FilesAreWindows1252WithCrLf) {
    StrList l;
    l.add(W("Færdighedsregning"));
    l.add(" ");
    std::string lf;
    for (const Str& s : l.items()) lf += s.bytes() + "\n";
    EXPECT_EQ(CrLf(lf), "F\xE6rdighedsregning\r\n \r\n");
    EXPECT_EQ(toUtf8(lf), "Færdighedsregning\n \n");
}

// What the window and the tool print or write for each kind of order: every
// sheet and every key begins a page of its own on paper, the keys come after
// all the sheets, and files carry no markers at all.
TEST(SheetBuilder, PageMarkersAndFileNamesForEachOrder) {
    const std::string sheetHead = W("Opgaver til Ruko: Færdighedsregning").bytes();
    const std::string keyHead = W("Facitliste til opgaver til Ruko: Færdighedsregning").bytes();
    struct Case {
        const char* what;
        bool toPaper, answerKey;
        int copies;
    };
    const Case cases[] = {
        {"paper with key", true, true, 1},   {"paper without key", true, false, 1},
        {"paper, three copies with key", true, true, 3}, {"paper, two copies without key", true, false, 2},
        {"files with key", false, true, 1},  {"files, two copies with key", false, true, 2},
        {"files without key", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetOrder order;
        order.types = {1, 2, 5, 16};
        order.name = W("5å");
        order.toPaper = c.toPaper;
        order.answerKey = c.answerKey;
        order.copies = c.copies;
        order.linesPerPage = 30;  // small enough that a sheet breaks inside too
        Engine e(AllTaskTypes(), 7);
        const SheetOutput out = MakeSheets(e, order);

        // The documents in the order they come, each with whether a page
        // marker stands right before it.
        std::vector<std::string> heads;
        std::vector<bool> onNewPage;
        auto collect = [&](const std::string& lines) {
            const auto l = Lines(lines);
            for (std::size_t i = 0; i < l.size(); ++i)
                if (l[i] == sheetHead || l[i] == keyHead) {
                    heads.push_back(l[i] == sheetHead ? "sheet" : "key");
                    onNewPage.push_back(i > 0 && l[i - 1] == kPageMarker);
                }
        };
        std::vector<std::string> want(static_cast<std::size_t>(c.copies), "sheet");
        if (c.answerKey) want.resize(want.size() + static_cast<std::size_t>(c.copies), "key");

        if (c.toPaper) {
            EXPECT_TRUE(out.sheetText.empty());
            EXPECT_TRUE(out.keyText.empty());
            collect(out.printText);
            EXPECT_EQ(heads, want);
            for (std::size_t i = 0; i < onNewPage.size(); ++i) EXPECT_EQ(onNewPage[i], i > 0) << "document " << i;
            const auto all = Lines(out.printText);
            EXPECT_NE(all.back(), kPageMarker);
            for (std::size_t i = 1; i < all.size(); ++i)
                EXPECT_FALSE(all[i] == kPageMarker && all[i - 1] == kPageMarker) << "an empty page at " << i;
        } else {
            EXPECT_TRUE(out.printText.empty());
            collect(out.sheetText);
            collect(out.keyText);
            EXPECT_EQ(heads, want);
            for (bool b : onNewPage) EXPECT_FALSE(b);
            for (const std::string* l : {&out.sheetText, &out.keyText})
                for (const std::string& line : Lines(*l)) EXPECT_NE(line, kPageMarker);
            EXPECT_EQ(out.sheetFileName, "OPG_5\xE5.DOC");
            EXPECT_EQ(out.keyFileName, "FAC_5\xE5.DOC");
        }
    }
}

// Copies are drawn one after the other from the one engine: the same seed
// gives the same sheets on paper as in files, so the tool's two outputs agree.
TEST(SheetBuilder, PaperAndFilesHoldTheSameSheets) {
    SheetOrder order;
    order.types = {1, 3};
    order.name = W("6b");
    order.copies = 2;
    Engine files(AllTaskTypes(), 11);
    const SheetOutput f = MakeSheets(files, order);
    order.toPaper = true;
    order.linesPerPage = 1000;  // no page breaks inside a sheet
    Engine paper(AllTaskTypes(), 11);
    const SheetOutput p = MakeSheets(paper, order);
    std::vector<std::string> unmarked;
    for (const std::string& l : Lines(p.printText))
        if (l != kPageMarker) unmarked.push_back(l);
    std::vector<std::string> both = Lines(f.sheetText);
    const auto keys = Lines(f.keyText);
    both.insert(both.end(), keys.begin(), keys.end());
    EXPECT_EQ(unmarked, both);
    // The two copies differ.
    const auto sheet = Lines(f.sheetText);
    const std::size_t half = sheet.size() / 2;
    EXPECT_NE(std::vector<std::string>(sheet.begin(), sheet.begin() + static_cast<std::ptrdiff_t>(half)),
              std::vector<std::string>(sheet.begin() + static_cast<std::ptrdiff_t>(half), sheet.end()));
}

// The copies before the last skip the archives; every copy is whole, and
// the engine ends holding the last copy's screens.
TEST(SheetBuilder, TheEngineKeepsTheLastCopy) {
    SheetOrder order;
    order.types = {2, 9, 16, 18};
    order.copies = 3;
    Engine e(AllTaskTypes(), 5);
    const SheetOutput out = MakeSheets(e, order);
    const auto sheets = Lines(out.sheetText);
    const auto keys = Lines(out.keyText);
    // Every copy is whole: the same as building the three one by one.
    Engine ref(AllTaskTypes(), 5);
    TaskSheetRequest req;
    req.types = order.types;
    std::vector<std::string> wantSheets, wantKeys;
    for (int k = 0; k < order.copies; ++k) {
        const TaskSheet built = BuildTaskSheet(ref, req);
        const auto s = Lines(built.SheetLines);
        const auto a = Lines(built.AnswerKeyLines);
        wantSheets.insert(wantSheets.end(), s.begin(), s.end());
        wantKeys.insert(wantKeys.end(), a.begin(), a.end());
    }
    EXPECT_EQ(sheets, wantSheets);
    EXPECT_EQ(keys, wantKeys);
    // The copies before the last skip the archives; the window then goes on
    // from the same records as after building every copy alone. The numbers'
    // texts are left out: they are rewritten before any screen shows them.
    auto withoutTexts = [](TaskSetupArray n) {
        for (int t = 1; t <= kMaxTasks; ++t)
            for (int k = 1; k <= kMaxNumbers; ++k) n[t][k].Text = Str();
        return n;
    };
    for (int type : order.types) {
        SCOPED_TRACE(type);
        EXPECT_EQ(e.TypeArchives[type].Answers, ref.TypeArchives[type].Answers);
        EXPECT_EQ(withoutTexts(e.TypeArchives[type].Numbers), withoutTexts(ref.TypeArchives[type].Numbers));
        EXPECT_EQ(e.TypeArchives[type].Lines, ref.TypeArchives[type].Lines);
        EXPECT_EQ(e.TypeArchives[type].Fresh, ref.TypeArchives[type].Fresh);
    }
    EXPECT_EQ(e.AnswerSlots, ref.AnswerSlots);
    EXPECT_EQ(withoutTexts(e.TaskSetups), withoutTexts(ref.TaskSetups));
    EXPECT_EQ(Lines(e.TemplateLines), Lines(ref.TemplateLines));
}

// A sheet takes each screen's lines from the live records right after
// rendering it, without loading them back from its archive: rendering for
// print must leave them as archived, but for the numbers' texts.
TEST(SheetBuilder, RenderingForPrintLeavesTheRecordsAsArchived) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Engine e(AllTaskTypes(), seed);
        e.RenderForPrint();
        for (int type = 1; type <= kTypeCount; ++type) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " seed " << seed);
            e.TypeCount = 1;
            e.TypeSequence[1] = type;
            e.CurrentPos = 1;
            e.TypeArchives[type].Fresh = 1;
            e.SetUpScreen();
            e.RenderScreen();
            EXPECT_EQ(e.AnswerSlots, e.TypeArchives[type].Answers);
            for (int t = 1; t <= kMaxTasks; ++t)
                for (int k = 1; k <= kMaxNumbers; ++k) {
                    TNumberSlot live = e.TaskSetups[t][k];
                    TNumberSlot archived = e.TypeArchives[type].Numbers[t][k];
                    live.Text = archived.Text = Str();
                    EXPECT_EQ(live, archived) << "task " << t << " number " << k;
                }
        }
    }
}

TEST(SheetBuilder, AFileNameIsNotCutWithANameOfFullLength) {
    SheetOrder order;
    order.types = {1};
    order.name = Str(std::string(255, 'n'));
    order.answerKey = false;
    Engine e(AllTaskTypes(), 1);
    const SheetOutput out = MakeSheets(e, order);
    EXPECT_EQ(out.sheetFileName, "OPG_" + std::string(255, 'n') + ".DOC");
    EXPECT_EQ(out.keyFileName, "FAC_" + std::string(255, 'n') + ".DOC");
}

TEST(SheetBuilder, ABadOrderIsRefusedAsTheSheetIs) {
    Engine e(AllTaskTypes(), 1);
    SheetOrder order;
    EXPECT_THROW(MakeSheets(e, order), std::invalid_argument);
    order.types = {0};
    EXPECT_THROW(MakeSheets(e, order), std::invalid_argument);
}

namespace {
// A plain type of one line whose numbers cannot be drawn the n-th time: the
// failure comes in the middle of a copy, after other types have moved the
// live records, and in whichever copy the test asks for.
class FailingType final : public LineBuildingTaskType {
public:
    // It stands in for type 20, so it declares type 20's row.
    explicit FailingType(int failOn) : LineBuildingTaskType(TaskCatalogue(20)), failOn_(failOn) {}
    void setUp(Engine& e, int) const override { setUpReturn(e); }
    void setUpReturn(Engine& e) const override {
        e.BeginLines(1, 2);
        for (int t = 1; t <= TasksPerScreen(20); ++t) e.SetAnswer(t, 5, 0, 40, 1);
    }
    void generate(Engine&) const override {
        if (++calls_ == failOn_) throw std::runtime_error("no numbers to draw from");
    }
    void buildLines(Engine& e) const override { e.TemplateLines[1] = Str(" 1 + 1 ="); }

private:
    int failOn_;
    mutable int calls_ = 0;
};
}  // namespace

// Whichever copy a failure comes in, the screen on display keeps its own
// numbers, answers and place, as before the sheets were asked for.
TEST(SheetBuilder, AFailureInAnyCopyLeavesTheLiveRecordsAsTheyWere) {
    struct Case { int copies, failOn; };
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{3, 2}, Case{2, 2}, Case{3, 3}}) {
        const FailingType failing(c.failOn);
        TaskTypeTable types = AllTaskTypes();
        types[20] = &failing;
        Engine e(types, 5);
        e.TypeCount = 1;
        e.TypeSequence[1] = 3;
        e.CurrentPos = 1;
        e.SetUpScreen();
        e.RenderScreen();
        e.AnswerSlots[2].Parts[1].EnteredText = "417";
        const auto setups = e.TaskSetups;
        const auto answers = e.AnswerSlots;

        SheetOrder order;
        order.types = {3, 9, 20, 14};
        order.copies = c.copies;
        const std::string where = std::to_string(c.copies) + " copies, failing in copy " + std::to_string(c.failOn);
        EXPECT_THROW(MakeSheets(e, order), std::runtime_error) << where;
        EXPECT_EQ(e.CurrentPos, 1) << where;
        EXPECT_TRUE(e.TaskSetups == setups) << where;
        EXPECT_TRUE(e.AnswerSlots == answers) << where;
    }
}
