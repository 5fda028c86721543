/*
 * Turns the test selection's ticks into the engine's test order and builds the scored result list.
 * TickAll and Ok write TypeSequence from index 1 and set TypeCount, and Cancel sets TypeCount to
 * 0. BuildResultList then walks TypeSequence[1..TypeCount] and reads TaskResults for each type's
 * tasks.
 */
#include "flow/test_mode.h"

namespace ruko {

// Type 1..kTypeCount maps to ticks_ index 0..kTypeCount-1; any other type throws through
// throwRange.
std::size_t TestSelection::Index(int type) {
    if (type < 1 || type > kTypeCount) throwRange("type", type, 1, kTypeCount);
    return static_cast<std::size_t>(type - 1);
}

void TestSelection::TickAll(Engine& e) {
    ticks_.fill(true);
    e.TypeCount = kTypeCount;
    for (int i = 1; i <= kTypeCount; ++i) e.TypeSequence[i] = i;
}

// TypeCount restarts at 0, so ticked types land in ascending order: ticks on 2 and 5 give
// TypeSequence[1] = 2, TypeSequence[2] = 5 and TypeCount 2.
bool TestSelection::Ok(Engine& e) const {
    e.TypeCount = 0;
    for (int k = 1; k <= kTypeCount; ++k)
        if (ticked(k)) e.TypeSequence[++e.TypeCount] = k;
    return e.TypeCount > 0;
}

void TestSelection::Cancel(Engine& e) const { e.TypeCount = 0; }

char ResultMark(TaskResult r) {
    switch (r) {
        case TaskResult::Right: return '1';
        case TaskResult::Wrong: return '0';
        case TaskResult::Skipped: break;
    }
    return '-';
}

std::vector<Str> BuildResultList(const Engine& e) {
    std::vector<Str> lines{" ", " Type nr.         Point", " "};
    int right = 0, wrong = 0, skipped = 0;
    for (int p = 1; p <= e.TypeCount; ++p) {
        const int y = e.TypeSequence[p];
        // Each line is the type number in width 6 and 12 blanks, then each task's mark followed by
        // two blanks.
        std::string line = Fmt(y, 6, 0).bytes() + std::string(12, ' ');
        for (int t = 1; t <= e.TasksPerScreen(y); ++t) {
            const TaskResult r = e.TaskResults[y][t];
            line += ResultMark(r);
            line += "  ";
            switch (r) {
                case TaskResult::Right: ++right; break;
                case TaskResult::Wrong: ++wrong; break;
                case TaskResult::Skipped: ++skipped; break;
            }
        }
        lines.emplace_back(line);
    }
    lines.emplace_back("Test:  ");
    lines.emplace_back(" ");
    // The total counts every task of every tested type, whether right, wrong or skipped.
    lines.push_back(Fmt(right + wrong + skipped, 2, 0) + " opgaver i testen.");
    lines.push_back(Fmt(right, 2, 0) + " blev besvaret korrekt");
    lines.push_back(Fmt(skipped, 2, 0) + " blev sprunget over");
    lines.push_back(Fmt(wrong, 2, 0) + " blev besvaret forkert");
    return lines;
}

}  // namespace ruko
