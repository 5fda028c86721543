#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "model/range.h"
#include "model/records.h"
#include "model/text.h"
#include "output/text_file.h"

using namespace ruko;

TEST(Text, EveryTextFieldKeepsItsFirst255Bytes) {
    const std::string longText(300, 'x');
    const std::string first255(255, 'x');
    TNumberSlot n;
    n.Text = longText;
    TAnswerPart p;
    p.CorrectText = longText;
    p.EnteredText = Str(longText) + "tail";
    TTypeArchive a;
    a.Lines[3] = longText;
    Str appended(std::string(250, 'y'));
    appended += "0123456789";
    EXPECT_EQ(n.Text.bytes(), first255);
    EXPECT_EQ(p.CorrectText.bytes(), first255);
    EXPECT_EQ(p.EnteredText.bytes(), first255);
    EXPECT_EQ(a.Lines[3].bytes(), first255);
    EXPECT_EQ(appended.bytes(), std::string(250, 'y') + "01234");
}

// A chain of + grows its first part in place when that part is a temporary;
// every way of joining must still keep the first 255 bytes and leave named
// parts as they were.
TEST(Text, JoiningKeepsTheFirst255BytesWhateverTheParts) {
    const Str a(std::string(200, 'a'));
    const Str b(std::string(100, 'b'));
    const std::string ab255 = std::string(200, 'a') + std::string(55, 'b');
    struct Case { const char* what; Str joined; std::string want; };
    const Case cases[] = {
        {"named + named", a + b, ab255},
        {"temporary + named", Str(a) + b, ab255},
        {"named + literal", a + "xyz", std::string(200, 'a') + "xyz"},
        {"chain through the limit", a + "12345" + b + "tail", std::string(200, 'a') + "12345" + std::string(50, 'b')},
        {"literal + named", "<" + b, "<" + std::string(100, 'b')},
        {"full + anything", Str(std::string(255, 'f')) + "more" + b, std::string(255, 'f')},
        {"from a view", Str(std::string_view(std::string(300, 'v'))), std::string(255, 'v')},
    };
    for (const Case& c : cases) EXPECT_EQ(c.joined.bytes(), c.want) << c.what;
    EXPECT_EQ(a.bytes(), std::string(200, 'a'));
    EXPECT_EQ(b.bytes(), std::string(100, 'b'));
}

// Runs of ASCII are copied a word at a time, the last word over the one
// before it: a letter above ASCII must come out the same at any place in a
// line of any length, at word edges and in the tail.
TEST(Text, Utf8OutputIsTheSameWhereverTheLetterStands) {
    const std::string high[] = {"\xE6", "\x80", "\x81", "\xFF", "\xA0"};
    for (const std::string& h : high) {
        for (std::size_t length : {1u, 7u, 8u, 9u, 13u, 16u, 17u, 31u}) {
            for (std::size_t at : {0u, 1u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 30u}) {
                if (at >= length) continue;
                std::string line(length, 'k');
                line[at] = h[0];
                std::string want;
                for (char c : line) want += toUtf8(std::string(1, c));
                EXPECT_EQ(toUtf8(line), want)
                    << "byte " << int(static_cast<unsigned char>(h[0])) << " at " << at << " of " << length;
            }
        }
    }
    // And the same lines joined for the terminal, each after a line that is all ASCII.
    std::string lines;
    std::string want;
    for (std::size_t length : {0u, 5u, 8u, 12u, 16u, 23u}) {
        const std::string plain(length, 'p');
        std::string mixed(length + 1, 'm');
        mixed[length / 2] = '\xE6';
        lines += plain + "\n" + mixed + "\n";
        want += plain + "\n" + toUtf8(mixed) + "\n";
    }
    EXPECT_EQ(toUtf8(lines), want);
}

// The line list against plain strings, over a seeded walk of adds, inserts
// and appends: the same lines, each cut at the text limit; and the list as a
// text of lines and back, and as a file's CR LF lines.
TEST(StrList, AgreesWithPlainStringsWhateverIsAddedWhere) {
    std::mt19937 rng(20261217);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto someLine = [&] {
        std::string l(static_cast<std::size_t>(pick(4) == 0 ? 250 + pick(20) : pick(30)), 'a');
        for (char& c : l) c = pick(9) == 0 ? '\xE6' : static_cast<char>('a' + pick(26));
        return l;
    };
    auto cut = [](const std::string& l) { return l.substr(0, Str::kMax); };
    for (int walk = 0; walk < 40; ++walk) {
        StrList list;
        std::vector<std::string> model;
        for (int step = 0; step < 60; ++step) {
            const std::string l = someLine();
            switch (pick(4)) {
                case 0:
                case 1:
                    list.add(Str(l));
                    model.push_back(cut(l));
                    break;
                case 2: {
                    const int at = pick(static_cast<int>(model.size()) + 1);
                    list.insert(at, Str(l));
                    model.insert(model.begin() + at, cut(l));
                    break;
                }
                default: {
                    StrList more;
                    more.add(Str(l));
                    more.add(" ");
                    if (pick(2) == 0) list.addAll(more);
                    else list.addAll(StrList(more));
                    model.push_back(cut(l));
                    model.push_back(" ");
                }
            }
        }
        ASSERT_EQ(list.count(), static_cast<int>(model.size())) << "walk " << walk;
        std::string lf, crlf;
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(list[static_cast<int>(i)].bytes(), model[i]) << "walk " << walk << ", line " << i;
            lf += model[i] + "\n";
            crlf += model[i] + "\r\n";
        }
        EXPECT_EQ(LinesOf(lf), list);
        EXPECT_EQ(CrLf(lf), crlf);

        // Copies and moves keep the lines; what was moved from can be
        // filled again.
        StrList copy = list;
        StrList assigned;
        assigned.add("old");
        assigned = copy;
        StrList moved = std::move(copy);
        EXPECT_EQ(moved, list);
        EXPECT_EQ(assigned, list);
        copy.clear();  // NOLINT: moved from on purpose
        copy.add("again");
        EXPECT_EQ(copy.count(), 1);
        EXPECT_EQ(copy[0], "again");
        assigned = std::move(moved);
        EXPECT_EQ(assigned, list);
    }
}

TEST(StrList, APlaceOutsideTheListIsARangeErrorAndChangesNothing) {
    StrList l;
    l.add("one");
    l.add("two");
    const StrList before = l;
    EXPECT_THROW((void)l[2], RangeError);
    EXPECT_THROW((void)l[-1], RangeError);
    EXPECT_THROW(l.insert(3, "x"), RangeError);
    EXPECT_THROW(l.insert(-1, "x"), RangeError);
    EXPECT_EQ(l, before);
    l.insert(2, "three");  // at the end is allowed
    EXPECT_EQ(l[2], "three");
}

TEST(Text, DanishLettersAreSingleBytesAndConvertBothWays) {
    const Str s = W("Træning øre Å é · ‰ ³ ² —");
    EXPECT_EQ(s.bytes(), "Tr\xE6ning \xF8re \xC5 \xE9 \xB7 \x89 \xB3 \xB2 \x97");
    EXPECT_EQ(toUtf8(s.bytes()), "Træning øre Å é · ‰ ³ ² —");
    EXPECT_EQ(fromUtf8("→"), "?");  // outside the code page
}

TEST(Text, BlankMeansNothingToSortAfterASpace) {
    struct Case { const char* text; bool blank; };
    const Case cases[] = {{"", true}, {" ", true}, {"  ", false}, {"\t5", true},
                          {"5", false}, {" 5", false}, {"\xE6", false}};
    for (const auto& c : cases) EXPECT_EQ(isBlank(Str(c.text)), c.blank) << '"' << c.text << '"';
}

// The pupil's message says in Danish what kind of thing went wrong, and
// nothing of the English detail the error carries.
TEST(StoppedReason, EachKindOfErrorHasItsOwnDanishReason) {
    RangeError range("range error: index 21 outside 1..20");
    std::invalid_argument argument("task type 21 is outside 1..20");
    std::length_error length("vector::reserve");
    std::logic_error logic("task type 9 is not built");
    std::bad_alloc memory;
    std::system_error system(std::make_error_code(std::errc::no_space_on_device), "write");
    std::overflow_error overflow("overflow");
    std::runtime_error other("something");
    struct Case { const std::exception* ex; const char* reason; };
    const Case cases[] = {
        {&range, "Et tal lå uden for sit område."},
        {&argument, "Et valg eller en værdi kunne ikke bruges."},
        {&length, "En tekst eller en liste blev for lang."},
        {&logic, "En del af programmet blev brugt forkert."},
        {&memory, "Der var ikke hukommelse nok."},
        {&system, "Systemet afviste en handling, for eksempel at læse eller skrive en fil."},
        {&overflow, "En udregning gav et tal, programmet ikke kan rumme."},
        {&other, "Der skete en uventet fejl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ex->what());
        const Str r = StoppedReason(*c.ex);
        EXPECT_EQ(r, W(c.reason));
        EXPECT_EQ(r.bytes().find(c.ex->what()), std::string::npos);
    }
}
