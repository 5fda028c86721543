#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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
            if (from != std::string::npos) std::from_chars(num.data() + from, num.data() + num.size(), x);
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
    BuildTaskSheet(e, Request({1, 3}, "Klasse 5å"));
    const auto sheet = Lines(e.SheetLines);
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

    const auto key = Lines(e.AnswerKeyLines);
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
        BuildTaskSheet(e, Request({1, 2, 3}, ""));
        const auto sheet = Lines(e.SheetLines);
        const auto key = Lines(e.AnswerKeyLines);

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
    BuildTaskSheet(e, r);
    const auto sheet = Lines(e.SheetLines);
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
    const auto key = Lines(e.AnswerKeyLines);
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
    EXPECT_EQ(JoinCrLf(l), "F\xE6rdighedsregning\r\n \r\n");
    EXPECT_EQ(JoinLfUtf8(l), "Færdighedsregning\n \n");
}
