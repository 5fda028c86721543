#pragma once
#if !__has_include("results/class_table.h")
#error "results/class_table.h is ruko_results's: the target including it does not link ruko_results"
#endif
// The teacher's table of a class's result files: one row per pupil and test,
// a column per type with right/total, the totals, and per type how many
// pupils got each task right. The same table for the desktop window, the
// command-line tool and the browser page, as lines, CSV and JSON.
#include <string>
#include <vector>

#include "model/range.h"
#include "results/result_file.h"

namespace ruko {

struct ResultInput {
    std::string fileName;  // UTF-8, as the teacher sees it (no folder needed)
    std::string bytes;
    // The file was chosen but could not be read (gone, no right to read it):
    // it is listed as left out like any other, and bytes are not looked at.
    bool unreadable = false;
    // The system's error number (errno) when the reader knows it, for a reason
    // that says more than that the file could not be read.
    int readError = 0;
};

struct RejectedFile {
    std::string fileName;  // UTF-8
    Str reason;            // Danish, Windows-1252
};

struct ClassRow {
    TestRecord record;
    std::string fileName;
};

// Per type column: per task, how many of the rows that tested the type got it
// right, and how many rows tested it.
struct TypeColumn {
    int type = 1;
    std::vector<int> rightPerTask;
    int pupils = 0;
};

struct ClassTable {
    std::vector<TypeColumn> columns;    // every type of an accepted file, ascending
    std::vector<ClassRow> rows;         // by name, then by the time the test ended
    std::vector<RejectedFile> rejected; // in the order given, each with its reason
};

// Never throws for what is in the files: a file that is no result file, cut
// short, damaged, of a newer version, or the same pupil's same test again is
// listed with its reason and the rest is tabled.
ClassTable BuildClassTable(const std::vector<ResultInput>& files);

// The table as fixed-width lines (Windows-1252) for a window, the terminal and
// the page printer: the type columns in blocks narrow enough for a printed
// line, then the tasks' counts, then the files left out and why.
StrList ClassTableLines(const ClassTable& table);
// For a spreadsheet: UTF-8 with a byte-order mark, ';' between fields, CR LF,
// as a Danish spreadsheet opens it.
std::string ClassTableCsv(const ClassTable& table);
// For the browser page (UTF-8 JSON): {"columns":[{"type","name","tasks","pupils",
// "rightPerTask"}], "rows":[{"name","time","file","cells":[{"right","total"} or
// null per column],"right","total"}], "rejected":[{"file","reason"}], "lines":[…]}.
std::string ClassTableJson(const ClassTable& table);

}  // namespace ruko
