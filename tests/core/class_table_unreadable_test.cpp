// A file the teacher chose but the program could not read stands in the class
// table's list of files left out, in its place among the others, and never
// as a row; and the size a reader must look at to have a big file refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/class_table.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

std::string ResultOf(const char* name, int minute) {
    TestRecord r{Str(name), LocalTime{2026, 12, 17, 9, minute, 0}, "1.0", {}};
    r.types.push_back({1, std::string(static_cast<std::size_t>(TasksPerScreen(1)), '1')});
    return ResultFileText(r);
}

}  // namespace

TEST(ClassTableUnreadable, ListedInItsPlaceWithItsReasonAndNeverTabled) {
    const std::string sound = ResultOf("Ida", 5);
    const ClassTable table = BuildClassTable({
        {"a.txt", "no result file"},
        // Sound bytes, yet unreadable: what could not be read is not looked at.
        {"b.txt", sound, true},
        {"c.txt", sound},
        {"d.txt", "", true},
    });
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].fileName, "c.txt");  // not the same pupil's test again
    ASSERT_EQ(table.rejected.size(), 3u);
    EXPECT_EQ(table.rejected[0].fileName, "a.txt");
    EXPECT_EQ(table.rejected[1].fileName, "b.txt");
    EXPECT_EQ(table.rejected[1].reason, W("Filen kan ikke læses."));
    EXPECT_EQ(table.rejected[2].fileName, "d.txt");
    EXPECT_EQ(table.rejected[2].reason, W("Filen kan ikke læses."));
    // The lines the window prints carry the reason too.
    bool listed = false;
    const StrList lines = ClassTableLines(table);
    for (int i = 0; i + 1 < lines.count(); ++i)
        listed |= lines[i] == Str(" b.txt") && lines[i + 1] == W("    Filen kan ikke læses.");
    EXPECT_TRUE(listed);
}

// A window reads at most one byte past the limit: that byte must be enough
// for the file to be refused as too big rather than as cut short.
TEST(ClassTableUnreadable, OneBytePastTheLimitIsTooBig) {
    std::string big = ResultOf("Ida", 5);
    big.resize(kMaxResultFileBytes + 1, ' ');
    const ReadResult read = ReadResultFile(big);
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.problem, W("Filen er for stor til at være en resultatfil fra Ruko."));
    std::string fits = ResultOf("Ida", 5);
    fits.resize(kMaxResultFileBytes, ' ');
    EXPECT_NE(ReadResultFile(fits).problem, W("Filen er for stor til at være en resultatfil fra Ruko."));
}
