#pragma once
#if !__has_include("output/task_sheet.h")
#error "output/task_sheet.h is ruko_output's: the target including it does not link ruko_output"
#endif
// A task sheet and its answer key: one fresh screen of each chosen type,
// rendered as text, as printed on paper or written to the two files.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "model/range.h"

namespace ruko {

struct TaskSheetRequest {
    std::vector<int> types;  // ascending type numbers
    Str name;                // the set's name
    bool toPaper = false;    // paper places "sideskift" markers
    int linesPerPage = 60;   // used on paper only
};

// One copy of a sheet and its key, as lines.
struct TaskSheet {
    StrList SheetLines;
    StrList AnswerKeyLines;
};

// A sheet and its key of fresh screens (PrintMode is switched on; the live
// records end holding the last type's screen). Throws std::invalid_argument
// for a type outside 1..kTypeCount or a list that is empty.
TaskSheet BuildTaskSheet(Engine& e, const TaskSheetRequest& req);

// The answer-key block of the type at CurrentPos, added to `key`; on paper
// its page began at line `answerKeyPageStart`.
void AppendAnswerKey(Engine& e, StrList& key, bool toPaper, int linesPerPage, int& answerKeyPageStart);

// The heading line of a type block, for example "Type 16:   Funktionsskema".
Str TypeBlockHeading(Engine& e, int type);

// What the teacher chose in "Print på papir" or "Print til fil", or on the
// command line of ruko-opgaver.
struct SheetOrder {
    std::vector<int> types;  // ascending type numbers
    Str name;                // the set's name
    bool toPaper = false;    // paper (or a PDF) rather than files
    bool answerKey = true;
    int copies = 1;          // each copy has numbers of its own
    int linesPerPage = 60;   // used on paper only
};

// What is to be printed or written for an order.
struct SheetOutput {
    // Texts of Windows-1252 lines, each ended by a line feed.
    // Paper: the copies of the sheet, each after the first on a page of its
    // own; with the key, a page marker and the keys of the copies, likewise.
    std::string printText;
    // Files: the copies of the sheet one after the other, and of the key
    // (empty without one), with the names the save dialog offers for them.
    std::string sheetText;
    std::string keyText;
    std::string sheetFileName;  // "OPG_<name>.DOC", Windows-1252 bytes
    std::string keyFileName;    // "FAC_<name>.DOC"
};

// Builds every copy as BuildTaskSheet does, so it throws as that does; the
// engine's records end holding the last copy's screens.
SheetOutput MakeSheets(Engine& e, const SheetOrder& order);

}  // namespace ruko
