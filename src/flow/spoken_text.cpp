#include "flow/spoken_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/task_type.h"
#include "output/printout.h"

namespace ruko {

namespace {
std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// By the bytes, never the locale's character classes.
bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

Str Said(int task, std::string_view what) {
    return TaskWord(task) + ": " + Str(Trimmed(what));
}
}  // namespace

Str TaskWord(int task) { return Str("Opgave ") + IntStr(task); }

std::vector<Str> SpokenLines(const Str& heading, const std::vector<Str>& copyLines) {
    // Taken from the clipboard's own text, so that the two never say different things.
    const std::string text = ClipboardText(heading, copyLines);
    std::vector<Str> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        if (!isBlank(Str(line))) lines.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

Str AnswerBoxName(const Engine& e, int task) {
    // A task is the lines after the previous task's answer line down to its
    // own: the instruction above it ("Til nærmeste hele kroner:") and the
    // numbers of a task of several lines belong to it.
    const int line = e.AnswerSlots[task].Parts[1].Line;
    int from = task > 1 ? e.AnswerSlots[task - 1].Parts[1].Line + 1 : 1;
    if (from > line) from = line;
    std::string words;
    for (int i = std::max(from, 1); i <= std::min(line, kArchivedLines); ++i) {
        const std::string_view l = e.TypeArchives[e.CurrentType()].Lines[i].bytes();
        // A line without letters or digits is a rule drawn with dashes, no words.
        if (std::none_of(l.begin(), l.end(), IsLetterOrDigit)) continue;
        for (char c : l) {
            // Runs of blanks that line up the picture's columns are one pause.
            if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
            words += c;
        }
        if (!words.empty() && words.back() != ' ') words += ' ';
    }
    return Said(task, words);
}

Str FractionBoxName(int box) {
    switch (box) {
        case 1: return WL<"hele tal">();
        case 2: return WL<"tæller">();
        case 3: return WL<"nævner">();
        default: break;
    }
    throwRange("fraction box", box, 1, 3);
}

Str SpokenMarkOf(const Engine& e, int task) {
    const Str mark = e.TypeCase(e.CurrentType()).markText(e, task);
    // The result list's word for a task without an answer.
    return Str(Trimmed(mark.empty() ? "sprunget over" : mark.bytes()));
}

Str SpokenKeyOf(const Engine& e, int task) {
    if (!e.AnswerSlots[task].Finished) return {};  // as DrawAnswerKey shows it
    const TaskType& c = e.TypeCase(e.CurrentType());
    return Str(Trimmed(c.keyHeading().text)) + " " + Str(Trimmed(c.keyText(e, task).bytes()));
}

std::vector<Str> SpokenMarks(const Engine& e) {
    std::vector<Str> lines;
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) lines.push_back(Said(t, SpokenMarkOf(e, t).bytes()));
    return lines;
}

std::vector<Str> SpokenKey(const Engine& e) {
    const TaskType& c = e.TypeCase(e.CurrentType());
    std::vector<Str> lines;
    for (int t = 1; t <= e.TasksPerScreen(e.CurrentType()); ++t) {
        if (!e.AnswerSlots[t].Finished) continue;  // as DrawAnswerKey shows it
        if (lines.empty()) lines.emplace_back(c.keyHeading().text);
        lines.push_back(Said(t, c.keyText(e, t).bytes()));
    }
    return lines;
}

}  // namespace ruko
