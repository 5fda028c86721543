#include "output/screen_output.h"

#include "fractions/fraction_tasks.h"

namespace ruko {

namespace {
// A printout of all twenty types is laid out as blocks of four types, each
// block on pages of its own: a page starts before types 5, 9, 13 and 17.
bool StartsABlockOfTheFullTest(int type) { return type == 5 || type == 9 || type == 13 || type == 17; }
}  // namespace

void BuildOutputList(Engine& e, OutputScope scope) {
    const LiveStateGuard guard(e);
    const int savedPos = e.CurrentPos;
    const bool wholeTest = scope == OutputScope::WholeTest;
    const int first = wholeTest ? 1 : e.CurrentPos;
    const int last = wholeTest ? e.TypeCount : e.CurrentPos;
    const bool allTwenty = first == 1 && last == 20;
    e.OutputLines.clear();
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
        const TTypeArchive& arc = e.TypeArchives[y];
        if (e.FractionMode()) {
            // Fraction screens have no text lines of their own: lines 1 and 3
            // become the tasks with the pupil's answers.
            TTypeArchive& lines = e.TypeArchives[y];
            for (int t = 1; t <= TasksPerScreen(y); ++t) {
                const Str mark = e.TaskResults[y][t] == '1' ? Str(" OK") : Str();
                lines.Lines[2 * t - 1] = FractionTaskLine(e, t) + mark;
            }
            for (int i = 1; i <= kArchivedLines; ++i) e.OutputLines.add(lines.Lines[i]);
            e.OutputLines.add(" ");
            e.OutputLines.add(" ");
            continue;
        }
        int j = 1;
        for (int t = 1; t <= TasksPerScreen(y); ++t) {
            const TAnswerPart& part = e.AnswerSlots[t].Parts[1];
            const int L = part.Line;
            while (j < L) {
                e.OutputLines.add(arc.Lines[j]);
                ++j;
            }
            ++j;
            const Str mark = e.TaskResults[y][t] == '1' ? Str(" OK") : Str();
            e.OutputLines.add(arc.Lines[L] + "    " + part.EnteredText + mark);
        }
        e.OutputLines.add(" ");
        e.OutputLines.add(" ");
    }
    e.CurrentPos = savedPos;
    const int y = e.TypeSequence[savedPos];
    e.LoadFromArchive(y);
}

}  // namespace ruko
