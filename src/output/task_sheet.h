#pragma once
// A task sheet and its answer key: one fresh screen of each chosen type,
// rendered as text, as printed on paper or written to the two files.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ruko {

struct TaskSheetRequest {
    std::vector<int> types;  // ascending type numbers
    Str name;                // the set's name
    bool toPaper = false;    // paper places "sideskift" markers
    int linesPerPage = 60;   // used on paper only
};

// Fills SheetLines and AnswerKeyLines (PrintMode is switched on). Throws
// std::invalid_argument for a type outside 1..20 or a list that is empty.
void BuildTaskSheet(Engine& e, const TaskSheetRequest& req);

// The answer-key block of the type at CurrentPos.
void AppendAnswerKey(Engine& e, bool toPaper, int linesPerPage, int& answerKeyPageStart);

// The heading line of a type block, for example "Type 16:   Funktionsskema".
Str TypeBlockHeading(Engine& e, int type);

}  // namespace ruko
