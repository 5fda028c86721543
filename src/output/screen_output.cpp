#include "output/screen_output.h"

#include <utility>

#include "engine/task_type.h"

namespace ruko {

namespace {
// A printout of all twenty types is laid out as blocks of four types, each
// block on pages of its own: a page starts before types 5, 9, 13 and 17.
bool StartsABlockOfTheFullTest(int type) { return type == 5 || type == 9 || type == 13 || type == 17; }

template <class Lines>
void AddLinesOfScreen(Engine& e, Lines& out) {
    const int y = e.CurrentType();
    const TTypeArchive& arc = e.TypeArchives[y];
    const TaskType& c = e.TypeCase(y);
    int j = 1;
    for (int t = 1; t <= TasksPerScreen(y); ++t) {
        TaskOutputLine line = c.outputLine(e, t);
        while (j < line.line) {
            out.add(arc.Lines[j]);
            ++j;
        }
        ++j;
        if (e.TaskResults[y][t] == TaskResult::Right) line.append(" OK");
        out.add(line.text());
    }
    for (; j <= c.outputLinesAtLeast(); ++j) out.add(arc.Lines[j]);
    out.add(" ");
    out.add(" ");
}
}  // namespace

void AddScreenLines(Engine& e, StrList& out) { AddLinesOfScreen(e, out); }
void AddScreenLines(Engine& e, TextLines& out) { AddLinesOfScreen(e, out); }

void BuildOutputList(Engine& e, OutputScope scope) {
    const LiveStateGuard guard(e);
    BuildOutputList(e, scope, guard);
}

void BuildOutputList(Engine& e, OutputScope scope, const LiveStateGuard&) {
    const int savedPos = e.CurrentPos;
    const bool wholeTest = scope == OutputScope::WholeTest;
    const int first = wholeTest ? 1 : e.CurrentPos;
    const int last = wholeTest ? e.TypeCount : e.CurrentPos;
    const bool allTwenty = first == 1 && last == 20;
    e.OutputLines.clear();
    int loaded = 0;  // the type whose archive the live records hold, 0 for none
    for (int p = first; p <= last; ++p) {
        e.CurrentPos = p;
        const int y = e.TypeSequence[p];
        if (!e.PrintMode()) {
            e.OutputLines.add(" ");
            if (allTwenty && StartsABlockOfTheFullTest(y)) e.OutputLines.add("sideskift");
            e.OutputLines.add(Str("    Type ") + IntStr(y) + ": " + e.TypeLayouts[y].Name);
            e.OutputLines.add(" ");
        }
        // A test starts with every archive fresh, and a screen's archive stops
        // being fresh once the pupil has had it on display. One still fresh
        // holds no task of this test (perhaps a training screen from before
        // it), so only its heading and a word that it was not reached go out.
        if (wholeTest && e.TypeArchives[y].Fresh == 1) {
            e.OutputLines.add(W("    Opgavetypen blev ikke nået i testen."));
            e.OutputLines.add(" ");
            e.OutputLines.add(" ");
            continue;
        }
        e.LoadFromArchive(y);
        loaded = y;
        AddScreenLines(e, e.OutputLines);
    }
    e.CurrentPos = savedPos;
    // Nothing above changes the live records after loading them, so when the
    // screen on display was loaded last they already hold its archive.
    const int y = e.TypeSequence[savedPos];
    if (loaded != y) e.LoadFromArchive(y);
}

}  // namespace ruko
