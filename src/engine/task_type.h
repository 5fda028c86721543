#pragma once
#if !__has_include("engine/task_type.h")
#error "engine/task_type.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// The behaviour of one task type, one case per engine operation. A type that
// has no case for an operation keeps the default, which tells the engine to
// take its default path.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "model/records.h"
#include "model/text.h"

namespace ruko {

class Engine;

// How many types the table holds. A new type raises it and registers its case
// in its family's file; everything else counts from here.
inline constexpr int kTypeCount = 20;

enum class AnswerKind { Text, Fraction };

// Whether a printout of the whole test (every type, in order) starts a new
// page before this type's screen.
enum class FullTestPage { Same, New };

// What a type is, as its registration declares it: what the menus, the
// dialogs, the sheets and the engine know of it without running its case.
struct TaskCatalogueEntry {
    const char* nameUtf8;  // as written in the source; TaskType::name() has it in Windows-1252
    int tasksPerScreen;
    int numbersPerTask;
    // Text answers typed in boxes, or fraction answers in the fraction editor;
    // the case's answer operations must be those of its kind.
    AnswerKind answerKind;
    FullTestPage fullTestPage;
};

// What judging one answer found. A text answer is right or wrong as a whole;
// a fraction answer may have the right value in another form, or lack a part.
struct CheckResult {
    bool valueCorrect = false;
    bool formCorrect = false;
    bool partMissing = false;
};

// Task t's line in a printout of its screen: which of the screen's archived
// lines it replaces, and its text with the pupil's answer. The text is put
// together in place and cut at the text limit as a Str would be: a task
// sheet has a few hundred of these lines, and a text of their own cost an
// allocation and a free for most of them.
class TaskOutputLine {
public:
    TaskOutputLine(int line, std::initializer_list<std::string_view> pieces) : line(line) {
        for (const std::string_view p : pieces) append(p);
    }
    int line = 0;
    std::string_view text() const { return {buf_.data(), size_}; }
    void append(std::string_view more) {
        const std::size_t n = std::min(more.size(), buf_.size() - size_);
        std::copy_n(more.data(), n, buf_.data() + size_);
        size_ += n;
    }

private:
    std::array<char, Str::kMax> buf_;
    std::size_t size_ = 0;
};

// One screen's records as a printout of it reads them: the archived lines of
// its type, and its numbers and answers, archived or live. Output reads
// these and never the engine's live records, so making a printout or a copy
// changes nothing.
struct ScreenRecords {
    int type = 0;
    const Arr<Str, kArchivedLines>& lines;
    const TaskSetupArray& numbers;
    const AnswerSlotArray& answers;
};

// The heading over the answer key and where it stands.
struct KeyHeading {
    const char* text;
    int y;
};

class TaskType {
public:
    explicit TaskType(const TaskCatalogueEntry& row) : row_(row), name_(W(row.nameUtf8)) {}
    virtual ~TaskType() = default;
    TaskType(const TaskType&) = delete;
    TaskType& operator=(const TaskType&) = delete;

    const TaskCatalogueEntry& row() const { return row_; }
    // The name in Windows-1252, converted once: every screen and sheet shows it.
    const Str& name() const { return name_; }

    // Writes LineCount, TemplateLines, the number slots' rules, the form
    // choices and the answer placement of the whole screen.
    virtual void setUp(Engine& e, int task) const = 0;
    // The same lines and placement from the stored form choices, drawing nothing.
    virtual void setUpReturn(Engine& e) const = 0;
    // Draws the numbers and writes each task's CorrectValue.
    virtual void generate(Engine& e) const = 0;
    // Builds and draws the finished lines; false means "use the default path".
    virtual bool draw(Engine&) const { return false; }
    // Builds the finished lines as text; false means "use the default path".
    virtual bool render(Engine&) const { return false; }
    // A type that generates, draws and answers its screen in one step of its
    // own (the fraction types) does it here; false means "generate, then draw
    // or render as usual".
    virtual bool makeScreen(Engine&) const { return false; }
    // A type's own verdict on a whole text answer, in place of the common
    // comparison of normalised texts and values; nullopt means "use the common one".
    virtual std::optional<bool> judgeText(const Engine&, int /*task*/) const { return std::nullopt; }
    // A type's own second chance for a text answer; nullopt means "compare values".
    virtual std::optional<bool> valueCheck(const Engine&, int /*task*/) const { return std::nullopt; }
    // Width in pixels of task t's answer box.
    virtual int answerBoxWidth(int /*task*/) const { return 100; }
    // Keys beyond the digits, "-", "." and "," that answer box `box` (1..4) takes.
    virtual bool takesKey(int /*box*/, char /*key*/) const { return false; }
    // The answer key's heading.
    virtual KeyHeading keyHeading() const { return {"Facit:", 91}; }
    // Whether generation writes the correct texts itself (no Fmt of CorrectValue).
    virtual bool writesOwnAnswerTexts() const { return false; }
    // Runs setUp for the screen: by default once, for the whole screen (one
    // run gives the same distribution of screens as repeated runs).
    virtual void setUpScreen(Engine& e) const { setUp(e, 1); }

    // ---- the answers ---------------------------------------------------------
    // What an answer is, and how it is judged, scored, shown and printed. The
    // default is a text answer typed in a box (Edit4..Edit7) and kept in
    // Parts[1]; the fraction types override all of these together.

    // Stores what the screen's answer boxes hold (box t-1 is task t's) as the
    // answers of a screen of this type.
    virtual void storeBoxTexts(AnswerSlotArray& answers, const std::array<Str, 4>& texts) const;
    // Judges task t's stored answer against its correct one.
    virtual CheckResult judge(const Engine& e, int task) const;
    // Whether task t counts as skipped in a test's score, whatever its verdict.
    virtual bool skipped(const Engine& e, int task) const;
    // "Kontrol": draws a mark beside every answered task, or blanks the column
    // when anything stands in it (MarksShown): the marks, and a key with them.
    // Text marks stand at markX (Edit4's right edge + 5).
    virtual void drawMarks(Engine& e, int markX) const;
    // The words of the mark "Kontrol" draws beside task t ("OK", "Fejl"),
    // empty for a task that gets none; what drawMarks draws, for whoever
    // cannot see it.
    virtual Str markText(const Engine& e, int task) const;
    // The column of the answer key on screen, given that of a text screen's
    // key (Edit4's right edge + 91), and task t's row in it.
    virtual int keyColumn(int textKeyX) const { return textKeyX; }
    virtual int keyRow(const Engine& e, int task) const;
    // Task t's correct answer in the key on screen.
    virtual Str keyText(const Engine& e, int task) const;
    // Task t's correct answer in a printed answer key.
    virtual Str printedAnswer(const Engine& e, int task) const;
    // Task t's line, with the pupil's answer, in a printout of the screen.
    virtual TaskOutputLine outputLine(const ScreenRecords& screen, int task) const;
    // How many of the archived lines a printout of the screen shows at least;
    // the lines after the last task's go out only up to here.
    virtual int outputLinesAtLeast() const { return 0; }

private:
    TaskCatalogueEntry row_;
    Str name_;
};

// A type whose finished lines are built as text first: the drawing case draws
// them (and any marks of its own), the rendering case keeps the text only, so
// a printed screen always says what the drawn one shows.
class LineBuildingTaskType : public TaskType {
public:
    using TaskType::TaskType;
    bool draw(Engine& e) const override {
        buildLines(e);
        drawLines(e);
        return true;
    }
    bool render(Engine& e) const override {
        buildLines(e);
        return true;
    }

protected:
    // Writes the finished lines into TemplateLines.
    virtual void buildLines(Engine& e) const = 0;
    // Draws them; by default every line 1..LineCount in blue on the grid.
    virtual void drawLines(Engine& e) const;
};

// The cases of types 1..kTypeCount (index = type number), each with its row.
// The engine is given the table when it is made, so the engine's steps never
// reach up to the families.
using TaskTypeTable = std::array<const TaskType*, kTypeCount + 1>;

}  // namespace ruko
