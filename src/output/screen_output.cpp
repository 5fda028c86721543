#include "output/screen_output.h"

#include "engine/task_type.h"

namespace ruko {

void AddScreenLines(const Engine& e, const ScreenRecords& s, StrList& out) {
    const int y = s.type;
    const TaskType& c = e.TypeCase(y);
    int j = 1;
    for (int t = 1; t <= e.TasksPerScreen(y); ++t) {
        TaskOutputLine line = c.outputLine(s, t);
        while (j < line.line) {
            out.add(s.lines[j]);
            ++j;
        }
        ++j;
        if (e.TaskResults[y][t] == TaskResult::Right) line.append(" OK");
        out.add(line.text());
    }
    for (; j <= c.outputLinesAtLeast(); ++j) out.add(s.lines[j]);
    out.add(" ");
    out.add(" ");
}

StrList BuildOutputList(const Engine& e, OutputScope scope, const AnswerSlotArray& shownAnswers) {
    const bool wholeTest = scope == OutputScope::WholeTest;
    const int first = wholeTest ? 1 : e.CurrentPos;
    const int last = wholeTest ? e.TypeCount : e.CurrentPos;
    // A printout of every type is laid out in blocks, each on pages of its
    // own: a page starts before each type whose row says so.
    const bool everyType = first == 1 && last == kTypeCount;
    StrList out;
    for (int p = first; p <= last; ++p) {
        const int y = e.TypeSequence[p];
        out.add(" ");
        if (everyType && e.TypeCase(y).row().fullTestPage == FullTestPage::New) out.add("sideskift");
        out.add(Str("    Type ") + IntStr(y) + ": " + e.TypeLayouts[y].Name);
        out.add(" ");
        const TTypeArchive& arc = e.TypeArchives[y];
        // A test starts with every archive fresh, and a screen's archive stops
        // being fresh once the pupil has had it on display. One still fresh
        // holds no task of this test (perhaps a training screen from before
        // it), so only its heading and a word that it was not reached go out.
        if (wholeTest && arc.Fresh == 1) {
            out.add(W("    Opgavetypen blev ikke nået i testen."));
            out.add(" ");
            out.add(" ");
            continue;
        }
        if (p == e.CurrentPos) AddScreenLines(e, {y, arc.Lines, e.TaskSetups, shownAnswers}, out);
        else AddScreenLines(e, {y, arc.Lines, arc.Numbers, arc.Answers}, out);
    }
    return out;
}

}  // namespace ruko
