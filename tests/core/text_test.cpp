#include <gtest/gtest.h>

#include "model/records.h"
#include "model/text.h"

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
