// A pupil's result file and the teacher's class table: a test through the
// flow comes back from its file with the result list's counts; every damaged
// file is refused with its reason and the rest is still tabled.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "flow/test_mode.h"
#include "results/class_table.h"
#include "results/result_file.h"
#include "session/session.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

// The expected file texts, file names and CSV rows below spell out this time.
constexpr LocalTime kEnded{2026, 12, 17, 9, 5, 3};

// Every record carries version "1.0"; the name is given as UTF-8 and converted by W.
TestRecord Record(const char* utf8Name, std::vector<TypeMarks> types, LocalTime ended = kEnded) {
    return {W(utf8Name), ended, "1.0", std::move(types)};
}

// Pairs a file name with the written text of r, forming one input for the class table.
ResultInput File(const std::string& name, const TestRecord& r) { return {name, ResultFileText(r)}; }

// The leading number of a result list's total line (" 5 opgaver i testen.").
int Leading(const Str& line) {
    // Skips the leading blanks, then parses digits with from_chars; " 5 opgaver i testen." gives
    // 5. If no digits follow, v stays -1.
    const std::string& b = line.bytes();
    const std::size_t first = b.find_first_not_of(' ');
    int v = -1;
    std::from_chars(b.data() + first, b.data() + b.size(), v);
    return v;
}

// Types in test order with right, wrong and skipped answers: right where the
// position is a multiple of three, "0" typed in every text box after one,
// nothing typed after two.
void EndTestOfAllTypes(Session& s) {
    // All types are started in one test, in type order, and the helper walks them from position 1
    // to kTypeCount.
    std::vector<int> all;
    for (int t = 1; t <= kTypeCount; ++t) all.push_back(t);
    EXPECT_TRUE(s.StartTest(all).ok());
    for (int p = 1; p <= kTypeCount; ++p) {
        const std::vector<std::string> right = s.RightAnswers();
        const bool fraction = s.engine().FractionMode();
        // t is the 1-based box number. Fraction screens skip this loop entirely and are keyed
        // below instead.
        for (std::size_t t = 1; t <= right.size() && !fraction; ++t) {
            if (p % 3 == 0) {
                // A key wider than its box ("-24.00" in five places) is left
                // out; whatever stands is what both the list and the file count.
                (void)s.BoxText(static_cast<int>(t), right[t - 1]);
                EXPECT_TRUE(s.BoxEnter(static_cast<int>(t)).ok());
            }
            if (p % 3 == 1) {
                EXPECT_TRUE(s.BoxText(static_cast<int>(t), "0").ok());
                EXPECT_TRUE(s.BoxEnter(static_cast<int>(t)).ok());
            }
        }
        // On fraction screens, positions with p % 3 of 0 and of 1 both receive the right keys;
        // only p % 3 == 2 is left empty.
        if (fraction && p % 3 != 2)
            for (const std::string& keys : right)
                for (const char k : keys) {
                    // focus is 1-based, hence focus - 1. The box text is read before the key so
                    // that an accepted key can be appended to it.
                    const int focus = s.flow().editor().view().focus;
                    const std::string before =
                        s.flow().editor().view().boxes[static_cast<std::size_t>(focus - 1)].text.bytes();
                    // A carriage return in a key string is sent as the Enter key; every other
                    // character is sent as itself.
                    const Outcome o = s.FractionKey(focus, k == '\r' ? std::string("Enter") : std::string(1, k));
                    if (o.passes) {
                        EXPECT_TRUE(s.FractionText(focus, before + k).ok());
                    }
                }
        // No nextTestType is sent after the last type. The test is then ended and the confirming
        // question answered yes.
        if (p < kTypeCount) {
            EXPECT_TRUE(s.Command("nextTestType").ok());
        }
    }
    EXPECT_TRUE(s.Command("endTest").ok());
    EXPECT_TRUE(s.AnswerQuestion(true).ok());
}

}  // namespace

// ---- the round trip ---------------------------------------------------------------

TEST(ResultFile, AnEndedTestOfAllTypesComesBackWithTheResultListsCounts) {
    // Two seeds give two different sets of generated tasks.
    for (std::uint64_t seed : {3u, 29u}) {
        SCOPED_TRACE(seed);
        Session s(seed);
        EndTestOfAllTypes(s);
        const TestRecord record = RecordOfTest(s.engine(), W("Åse Ørsted"), kEnded, "1.0");
        ASSERT_EQ(record.types.size(), static_cast<std::size_t>(kTypeCount));

        const std::vector<Str> list = BuildResultList(s.engine());
        const MarkCounts totals = record.totals();
        // The last four lines of the result list hold the total, right, skipped and wrong counts
        // in that order, and each must equal the record's totals.
        EXPECT_EQ(Leading(list[list.size() - 4]), totals.total());
        EXPECT_EQ(Leading(list[list.size() - 3]), totals.right);
        EXPECT_EQ(Leading(list[list.size() - 2]), totals.skipped);
        EXPECT_EQ(Leading(list[list.size() - 1]), totals.wrong);
        EXPECT_EQ(totals.total(), 44);
        EXPECT_GT(totals.right, 0);
        EXPECT_GT(totals.skipped, 0);
        // Each type's line of the list holds its marks, two blanks after each.
        for (std::size_t p = 0; p < record.types.size(); ++p) {
            std::string marks;
            // From column 18, a type's list line holds each mark followed by two blanks; marks
            // "10-" give "1  0  -  ".
            for (char m : record.types[p].marks) (marks += m) += "  ";
            EXPECT_EQ(list[3 + p].bytes().substr(18), marks) << "type " << record.types[p].type;
        }

        const ReadResult back = ReadResultFile(ResultFileText(record));
        ASSERT_TRUE(back.record) << back.problem.bytes();
        EXPECT_EQ(*back.record, record);

        // A single file gives one row and a column per type; each column's rightPerTask counts the
        // '1' marks at each task position.
        const ClassTable table = BuildClassTable({File("RES_x.txt", record)});
        ASSERT_EQ(table.rows.size(), 1u);
        ASSERT_EQ(table.columns.size(), static_cast<std::size_t>(kTypeCount));
        int right = 0;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const TypeColumn& col = table.columns[c];
            EXPECT_EQ(col.pupils, 1);
            for (std::size_t k = 0; k < col.rightPerTask.size(); ++k) {
                EXPECT_EQ(col.rightPerTask[k], record.types[c].marks[k] == '1' ? 1 : 0);
                right += col.rightPerTask[k];
            }
        }
        EXPECT_EQ(right, totals.right);
    }
}

TEST(ResultFile, ANameWithBytesNoFileLineCanHoldIsWrittenSoItReadsBack) {
    Session s(5);
    ASSERT_TRUE(s.StartTest({8}).ok());
    ASSERT_TRUE(s.Command("endTest").ok());
    ASSERT_TRUE(s.AnswerQuestion(true).ok());
    // The three names hold a tab, bytes 0x81, 0x8D and 0x7F, and single-byte letters that are not
    // UTF-8.
    for (const std::string& name : {std::string("Bo\tIb"), std::string("A\x81\x8D\x7F"), std::string("\xC6" "blegr\xF8" "d")}) {
        const TestRecord r = RecordOfTest(s.engine(), Str(name), kEnded, "1.0");
        const ReadResult back = ReadResultFile(ResultFileText(r));
        ASSERT_TRUE(back.record) << name << ": " << back.problem.bytes();
        EXPECT_EQ(back.record->name, r.name);
        // The assertion requires that RecordOfTest has already removed those bytes from the name,
        // and the name must read back unchanged.
        EXPECT_EQ(r.name.bytes().find_first_of("\t\x81\x8D\x7F"), std::string::npos);
    }
}

TEST(ResultFile, TheFileIsReadableTextWithTheChecksumLast) {
    // The marks "10-1" and "1" make 5 tasks: three '1' are right, one '0' is wrong and one '-' is
    // skipped. Each line ends in CR LF, and the marks are written with blanks between them.
    const std::string text = ResultFileText(Record("Bo", {{1, "10-1"}, {8, "1"}}));
    EXPECT_EQ(text.substr(0, text.rfind("Kontrolsum: ")),
              "Ruko testresultat\r\nFormat: 1\r\nNavn: Bo\r\nAfsluttet: 2026-12-17 09:05:03\r\n"
              "Version: 1.0\r\nTyper: 1 8\r\nType 1: 1 0 - 1\r\nType 8: 1\r\nOpgaver i testen: 5\r\n"
              "Besvaret korrekt: 3\r\nSprunget over: 1\r\nBesvaret forkert: 1\r\n");
    // Only the length matters here: "Kontrolsum: " is followed by eight characters and CR LF.
    EXPECT_EQ(text.size() - text.rfind("Kontrolsum: "), std::string("Kontrolsum: 12345678\r\n").size());
}

TEST(ResultFile, TheFileNameKeepsWhatAFileNameCanHold) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Åse Ørsted", "RES_ÅseØrsted_2026-12-17.txt"},
        {"Bo/Ib: 6.b", "RES_BoIb6b_2026-12-17.txt"},
        {"a\\b", "RES_ab_2026-12-17.txt"},
        {"...", "RES_elev_2026-12-17.txt"},
        {"Zoë", "RES_Zo_2026-12-17.txt"},
    };
    // Spaces, slashes, colons, dots and backslashes are dropped. Å and Ø stay but ë does not, and
    // a name left empty becomes "elev".
    for (const auto& c : cases) EXPECT_EQ(ResultFileName(W(c.name), kEnded), c.file) << c.name;
}

// ---- what is refused, and why ---------------------------------------------------------

TEST(ResultFile, LineEndsChangedOrAByteOrderMarkAddedStillRead) {
    const TestRecord r = Record("Åse", {{9, "1-"}, {16, "0-11"}});
    std::string lf = ResultFileText(r);
    // Erasing the first byte of every CR LF leaves bare LF line ends. The three variants read are
    // LF ends, a UTF-8 byte order mark in front, and an extra blank line at the end.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    for (const std::string& text : {lf, "\xEF\xBB\xBF" + ResultFileText(r), ResultFileText(r) + "\r\n"}) {
        const ReadResult back = ReadResultFile(text);
        ASSERT_TRUE(back.record) << back.problem.bytes();
        EXPECT_EQ(*back.record, r);
    }
}

TEST(ResultFile, EveryCutAndEveryChangedByteIsRefused) {
    // Every prefix missing at least three trailing bytes is checked, so at least part of the
    // checksum is always cut off.
    const std::string good = ResultFileText(Record("Anne", {{1, "10-1"}, {12, "1111"}, {20, "0"}}));
    // Cut anywhere short of the checksum's line end.
    for (std::size_t n = 0; n + 2 < good.size(); ++n)
        EXPECT_FALSE(ReadResultFile(good.substr(0, n)).record) << "cut at " << n;
    // One bit of one byte changed, anywhere.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (unsigned char bit : {0x01, 0x20, 0x80}) {
            std::string bad = good;
            // Bits 0x01, 0x20 and 0x80 are flipped in turn at every byte position.
            bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ bit);
            EXPECT_FALSE(ReadResultFile(bad).record) << "byte " << i << " bit " << int(bit);
        }
}

TEST(ResultFile, EachKindOfBadFileHasItsDanishReason) {
    const std::string good = ResultFileText(Record("Anne", {{1, "10-1"}}));
    std::string newer = good;
    // 9 is the length of "Format: 1".
    newer.replace(newer.find("Format: 1"), 9, "Format: 2");
    // Marks only gives the reason for the mark case in the table below; the "a mark changed" case
    // itself builds its bytes from good by replacing the first character of "1 0 - 1" with "0".
    std::string marks = good;  // a mark the program never writes, checksum and all redone below
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "Filen er ikke en resultatfil fra Ruko."},
        {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", "Filen er ikke en resultatfil fra Ruko."},
        {"a task sheet", "Navn: \r\n\r\n    Type 1: Hele tal\r\n", "Filen er ikke en resultatfil fra Ruko."},
        {"cut in the middle", good.substr(0, good.size() / 2), "Filen er ikke hel: den slutter for tidligt."},
        {"cut in the checksum", good.substr(0, good.size() - 5), "Filen er ikke hel: den slutter for tidligt."},
        {"a mark changed", std::string(good).replace(good.find("1 0 - 1"), 1, "0"),
         "Filen er beskadiget eller ændret: kontrolsummen passer ikke."},
        {"a newer format", newer, "Filen er fra en nyere version af Ruko. Hent den nyeste version."},
        {"too large", good + std::string(70000, ' '), "Filen er for stor til at være en resultatfil fra Ruko."},
    };
    // Every case must be refused and must report its own reason, compared after conversion by W.
    for (const auto& c : cases) {
        const ReadResult r = ReadResultFile(c.bytes);
        EXPECT_FALSE(r.record) << c.what;
        EXPECT_EQ(r.problem, W(c.reason)) << c.what;
    }
}

// ---- the class table ---------------------------------------------------------------

TEST(ClassTable, RowsInDanishOrderColumnsOfEveryTypeAndTheBadFilesListed) {
    const TestRecord anne = Record("anne", {{1, "10-1"}, {8, "1"}});
    const TestRecord aase = Record("Åse", {{1, "1111"}, {19, "0"}});
    const TestRecord oern = Record("Ørn", {{8, "0"}});
    const TestRecord zara1 = Record("Zara", {{1, "0000"}}, {2026, 12, 18, 8, 0, 0});
    const TestRecord zara0 = Record("Zara", {{1, "1100"}}, {2026, 12, 1, 8, 0, 0});
    std::string damaged = ResultFileText(anne);
    // Lower-casing the T of "Type 1" keeps the file parseable but breaks its checksum.
    damaged[damaged.find("Type 1")] = 't';
    const ClassTable t = BuildClassTable({
        File("RES_Åse.txt", aase), File("RES_anne.txt", anne), File("RES_Zara2.txt", zara1),
        {"noter.txt", "Husk madpakke"}, File("RES_Ørn.txt", oern), File("RES_anne (1).txt", anne),
        File("RES_Zara1.txt", zara0), {"RES_anne_ødelagt.txt", damaged},
    });
    std::vector<std::string> order;
    for (const ClassRow& r : t.rows) order.push_back(r.fileName);
    // Rows follow Danish alphabetical order, with Ø before Å and case ignored for "anne". The two
    // Zara records have different end times, so both are kept, the earlier one first.
    EXPECT_EQ(order, (std::vector<std::string>{"RES_anne.txt", "RES_Zara1.txt", "RES_Zara2.txt", "RES_Ørn.txt",
                                               "RES_Åse.txt"}));
    std::vector<int> types;
    for (const TypeColumn& c : t.columns) types.push_back(c.type);
    // Columns cover only the types that occur in some kept row, in ascending order.
    EXPECT_EQ(types, (std::vector<int>{1, 8, 19}));
    // Type 1's tasks: anne 1 0 - 1, Åse 1 1 1 1, Zara 0 0 0 0 and 1 1 0 0.
    EXPECT_EQ(t.columns[0].rightPerTask, (std::vector<int>{3, 2, 1, 2}));
    EXPECT_EQ(t.columns[0].pupils, 4);
    // Refused files are listed in input order: the unreadable note, the exact duplicate of anne
    // (which names the first file), and the damaged copy.
    ASSERT_EQ(t.rejected.size(), 3u);
    EXPECT_EQ(t.rejected[0].fileName, "noter.txt");
    EXPECT_EQ(t.rejected[1].fileName, "RES_anne (1).txt");
    EXPECT_EQ(t.rejected[1].reason, W("Samme elevs test er allerede med fra filen RES_anne.txt."));
    EXPECT_EQ(t.rejected[2].reason, W("Filen er beskadiget eller ændret: kontrolsummen passer ikke."));

    // The printed lines name every kept row and every refused file, and
    // none runs past what a printed A4 line holds.
    const StrList lines = ClassTableLines(t);
    std::string all;
    for (const Str& l : lines.items()) {
        EXPECT_LE(l.bytes().size(), 77) << l.bytes();
        all += l.bytes() + "\n";
    }
    for (const char* s : {"anne", "Zara", "Ørn", "Åse", "noter.txt", "Husk"})
        EXPECT_EQ(all.find(W(s).bytes()) != std::string::npos, std::string(s) != "Husk") << s;
}

TEST(ClassTable, AFullClassOfLongNamesStaysInsideAPrintedLine) {
    std::vector<ResultInput> files;
    for (int p = 0; p < 30; ++p) {
        std::vector<TypeMarks> types;
        // Each type gets TasksPerScreen(t) copies of one mark, cycling through '1', '0' and '-'
        // with p + t.
        for (int t = 1; t <= kTypeCount; ++t) types.push_back({t, std::string(static_cast<std::size_t>(TasksPerScreen(t)), "10-"[(p + t) % 3])});
        // Each file ends at a different minute, and all 30 rows must be kept.
        files.push_back(File("RES_" + std::to_string(p) + ".txt",
                             Record("Maximilian Alexander Christoffersen-Sørensen", types, {2026, 12, 17, 9, p, 0})));
    }
    const ClassTable t = BuildClassTable(files);
    EXPECT_EQ(t.rows.size(), 30u);
    const StrList lines = ClassTableLines(t);
    for (const Str& l : lines.items()) EXPECT_LE(l.bytes().size(), 77) << l.bytes();
}

TEST(ClassTable, TheCsvQuotesWhatItMustAndNeverStartsAFormula) {
    const ClassTable t = BuildClassTable({
        File("a.txt", Record("=HYPERLINK(\"x\";\"y\")", {{2, "1-"}})),
        File("b;c.txt", Record("Bo", {{2, "11"}, {5, "0-"}})),
    });
    // The CSV starts with a UTF-8 byte order mark and separates fields with semicolons.
    const std::string csv = ClassTableCsv(t);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(csv.find("Navn;Afsluttet;Type 2;Type 5;Rigtige;Opgaver;Version;Fil\r\n"), std::string::npos);
    // "b;c.txt" is quoted because it contains the separator. Type 5 for Bo shows "0 af 2" from
    // marks "0-", and the totals give 2 right of 4 tasks.
    EXPECT_NE(csv.find("Bo;2026-12-17 09:05:03;2 af 2;0 af 2;2;4;1.0;\"b;c.txt\"\r\n"), std::string::npos);
    // The name starting with '=' gets a leading apostrophe. Because it also holds quotes and a
    // semicolon, it is quoted with doubled inner quotes, and its missing type 5 cell stays empty.
    EXPECT_NE(csv.find("\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";2026-12-17 09:05:03;1 af 2;;1;2;1.0;a.txt\r\n"),
              std::string::npos)
        << csv;
}
