// "Gem resultat" of the result list: the session makes the ended test's file
// under the pupil's name, asking for the name first when none is set, and
// the file reads back as the test the result list showed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "results/result_file.h"
#include "session/session.h"
#include "session/view_json.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

constexpr std::int64_t kEnded = 1797500000;  // a moment in December 2026

// A line of the result list without the blanks that align its numbers.
std::string Trimmed(const Str& line) {
    const std::string& b = line.bytes();
    const std::size_t first = b.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : b.substr(first);
}

std::string Now(Session& s) {
    ViewJson(s, {});
    return ViewJson(s, {});
}

// A test of types 3 and 9: type 3 answered right from the key, type 9 left
// blank, then ended at kEnded.
void EndTest(Session& s) {
    s.flow().SetClock([] { return kEnded; });
    ASSERT_TRUE(s.StartTest({3, 9}).ok());
    const std::vector<std::string> answers = s.RightAnswers();
    for (std::size_t t = 1; t <= answers.size(); ++t) {
        ASSERT_TRUE(s.BoxText(static_cast<int>(t), answers[t - 1]).ok());
        ASSERT_TRUE(s.BoxEnter(static_cast<int>(t)).ok());
    }
    ASSERT_TRUE(s.Command("nextTestType").ok());
    ASSERT_TRUE(s.Command("endTest").ok());
    ASSERT_TRUE(s.AnswerQuestion(true).ok());
}

TEST(SessionResultFile, ReadsBackAsTheTestTheResultListShows) {
    Session s(17);
    EndTest(s);
    ASSERT_TRUE(s.Command("heading").ok());
    ASSERT_TRUE(s.SetHeading("Åse Ærø").ok());
    ResultFileOut file;
    const Outcome made = s.ResultFile(file);
    ASSERT_TRUE(made.ok()) << made.error;

    const LocalTime ended = LocalTimeOf(kEnded);
    EXPECT_EQ(file.fileName, ResultFileName(W("Åse Ærø"), ended));
    const ReadResult read = ReadResultFile(file.text);
    ASSERT_TRUE(read.record) << toUtf8(read.problem.bytes());
    const TestRecord& r = *read.record;
    EXPECT_EQ(r.name, W("Åse Ærø"));
    EXPECT_EQ(r.ended, ended);
    const std::vector<TypeMarks> want{{3, std::string(static_cast<std::size_t>(TasksPerScreen(3)), '1')},
                                      {9, std::string(static_cast<std::size_t>(TasksPerScreen(9)), '-')}};
    EXPECT_EQ(r.types, want);

    // The same totals as the list the pupil reads.
    ASSERT_TRUE(s.Command("results").ok());
    const std::vector<Str>& list = s.dialog().lines;
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(Trimmed(list[list.size() - 4]), std::to_string(r.totals().total()) + " opgaver i testen.");
    EXPECT_EQ(Trimmed(list[list.size() - 3]), std::to_string(r.totals().right) + " blev besvaret korrekt");
}

// "Gem resultat" with the name as it stands, or asked for first: what the
// pupil does in the heading dialog decides whether a file comes.
TEST(SessionResultFile, SaveAsksForTheNameOnlyWhenNoneIsSet) {
    struct Case {
        const char* name;
        const char* headingBefore;  // nullptr: never set
        std::function<Outcome(Session&)> inDialog;  // nullptr: no dialog expected
        const char* fileName;       // nullptr: no file
        bool toldWhy = false;       // no file, and the pupil is told to write a name
    };
    const std::string date = DateText(LocalTimeOf(kEnded));
    const Case cases[] = {
        {"a name set before", "Bo", nullptr, "Bo"},
        {"no name, then one typed", nullptr, [](Session& s) { return s.SetHeading("Åse"); }, "Åse"},
        {"a blank name, then one typed", "   ", [](Session& s) { return s.SetHeading("7.b Li"); }, "7bLi"},
        {"no name, then blanks", nullptr, [](Session& s) { return s.SetHeading("  "); }, nullptr, true},
        {"no name, then Fortryd", nullptr, [](Session& s) { return s.CloseDialog(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(4);
        EndTest(s);
        if (c.headingBefore) {
            ASSERT_TRUE(s.Command("heading").ok());
            ASSERT_TRUE(s.SetHeading(c.headingBefore).ok());
        }
        ASSERT_TRUE(s.Command("resultsSave").ok());
        if (c.inDialog) {
            ASSERT_EQ(s.dialog().kind, SessionDialog::Kind::Heading);
            EXPECT_FALSE(s.Command("resultsSave").ok()) << "the heading dialog takes only its answer";
            ASSERT_TRUE(c.inDialog(s).ok());
        }
        if (!c.fileName) {
            EXPECT_EQ(s.dialog().kind, c.toldWhy ? SessionDialog::Kind::Message : SessionDialog::Kind::None);
            if (c.toldWhy) {
                EXPECT_EQ(s.dialog().lines, std::vector<Str>{W(kNameFirstUtf8)});
            }
            continue;
        }
        ASSERT_EQ(s.dialog().kind, SessionDialog::Kind::ResultFile);
        const std::string want = std::string("RES_") + c.fileName + "_" + date + ".txt";
        EXPECT_EQ(s.dialog().fileName, want);
        ResultFileOut direct;
        ASSERT_TRUE(s.ResultFile(direct).ok());
        EXPECT_EQ(s.dialog().fileText, direct.text);
        // The page takes the file from the view as it is.
        const std::string view = ViewJson(s, {});
        EXPECT_NE(view.find("\"kind\":\"resultFile\""), std::string::npos);
        EXPECT_NE(view.find("\"fileName\":\"" + want + "\""), std::string::npos);
        EXPECT_NE(view.find("Kontrolsum: "), std::string::npos);
    }
}

TEST(SessionResultFile, NoEndedTestOrNoNameIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Session&)> reach;
    };
    const Case cases[] = {
        {"before any screen", [](Session&) {}},
        {"training", [](Session& s) { s.Training(2); }},
        {"a test running", [](Session& s) { s.StartTest({1, 9}); }},
        {"the selection open after an ended test", [](Session& s) {
             EndTest(s);
             s.OpenTestSelection();
         }},
        {"training after an ended test", [](Session& s) {
             EndTest(s);
             s.Training(1);
         }},
        {"an ended test with no name", [](Session& s) { EndTest(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(9);
        c.reach(s);
        const std::string before = Now(s);
        ResultFileOut file;
        const Outcome o = s.ResultFile(file);
        EXPECT_FALSE(o.ok());
        EXPECT_TRUE(o.error.starts_with("Der er ingen") || o.error.starts_with("Skriv dit navn")) << o.error;
        EXPECT_TRUE(file.fileName.empty() && file.text.empty());
        EXPECT_EQ(Now(s), before);
        if (std::string(c.name) != "an ended test with no name") {
            EXPECT_FALSE(s.Command("resultsSave").ok());
            EXPECT_EQ(Now(s), before);
        }
    }
}

}  // namespace
