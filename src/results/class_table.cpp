/*
 * Builds a class overview from pupils' result files and writes it out three ways: printed lines, a
 * semicolon-separated spreadsheet file and JSON. BuildClassTable reads each file and sets aside
 * unreadable, invalid or repeated ones with a Danish reason. It sorts the rest by Danish name
 * order and then end time, and adds one column per task type that at least one pupil took, with
 * right answers counted per task. The three writers only read the finished table, and the JSON
 * also carries the printed lines. Names and reasons are Windows-1252 bytes and are turned into
 * UTF-8 for the spreadsheet and JSON.
 */
#include "results/class_table.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#include "typetable/all_types.h"

namespace ruko {

namespace {

// Danish order of names: case does not count, and Æ, Ø, Å come after Z.
std::string SortKey(const Str& name) {
    // Upper-case ASCII letters become lower case, and both cases of Æ, Ø and Å become 0xFB, 0xFC
    // and 0xFD, above 'z'. So "Åse" sorts after "zoe", because std::string compares its bytes as
    // unsigned.
    std::string key;
    for (unsigned char c : name.bytes()) {
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        else if (c == 0xC6 || c == 0xE6) c = 0xFB;  // Æ æ
        else if (c == 0xD8 || c == 0xF8) c = 0xFC;  // Ø ø
        else if (c == 0xC5 || c == 0xE5) c = 0xFD;  // Å å
        key += static_cast<char>(c);
    }
    return key;
}

// Pads on the left; a longer string comes back whole, so a wide number pushes the rest of the line
// right. Right("7", 4) gives "   7".
std::string Right(std::string s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
std::string Left(std::string s, std::size_t width) {
    // Cuts an overlong string to width - 1 bytes plus the ellipsis byte, so the result is exactly
    // width wide. A 20-byte name at width 16 keeps 15 bytes and the ellipsis.
    if (s.size() > width) s = s.substr(0, width - 1) + "\x85";  // an ellipsis in Windows-1252
    return s + std::string(width - s.size(), ' ');
}

// Empty when the pupil has no marks for that type, else right/total, such as "3/4".
std::string Cell(const ClassRow& row, int type) {
    const TypeMarks* t = row.record.marksOf(type);
    if (!t) return "";
    const MarkCounts c = CountMarks(t->marks);
    return std::to_string(c.right) + "/" + std::to_string(c.total());
}

std::string ShortTime(const LocalTime& t) { return TimeText(t).substr(0, 16); }

std::string Trimmed(const Str& s) {
    std::string b = s.bytes();
    const std::size_t first = b.find_first_not_of(' ');
    // Removes leading and trailing spaces; a name of only spaces gives an empty string.
    return first == std::string::npos ? std::string() : b.substr(first, b.find_last_not_of(' ') - first + 1);
}

// A printed line holds 77 characters of the print font on A4; the blocks stay
// well inside it.
constexpr std::size_t kNameWidth = 16;
// A type block line is 6 + 16 + 10 × 5 = 72 characters, within the 77 that fit.
constexpr std::size_t kTypesPerBlock = 10;

// A spreadsheet field: quoted when it holds the separator, a quote or a line
// end; a leading character that a spreadsheet takes for a formula is kept as
// text by a quote mark before it, so a typed name never runs as a formula.
std::string CsvField(const std::string& s) {
    std::string f = s;
    // The quote mark is added before the check for quoting, so "=1;2" becomes "'=1;2" and is then
    // quoted as well.
    if (!f.empty() && std::string_view("=+-@\t\r").find(f[0]) != std::string_view::npos) f = "'" + f;
    if (f.find_first_of(";\"\r\n") == std::string::npos) return f;
    std::string q = "\"";
    // Each double quote inside is doubled, so a"b becomes "a""b".
    for (char c : f) (q += c) += c == '"' ? "\"" : "";
    return q + "\"";
}

std::string JsonString(std::string_view utf8) {
    std::string j = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') (j += '\\') += static_cast<char>(c);
        else if (c < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            j += "\\u00";
            j += hex[c >> 4];
            j += hex[c & 15];
        } else j += static_cast<char>(c);
    }
    return j + "\"";
}

// Why a chosen file could not be read, in the teacher's words.
Str WhyUnreadable(int error) {
    // EACCES and EPERM get the same message; any other error number gets the general one.
    switch (error) {
        case ENOENT: return W("Filen findes ikke.");
        case EISDIR: return W("Det er en mappe, ikke en fil.");
        case EACCES:
        case EPERM: return W("Der er ikke adgang til filen.");
        default: return W("Filen kan ikke læses.");
    }
}

}  // namespace

ClassTable BuildClassTable(const std::vector<ResultInput>& files) {
    ClassTable table;
    // A pupil's test is known by the name and the moment it was ended: the
    // same file handed in twice, or saved twice, is one test.
    std::map<std::pair<std::string, LocalTime>, std::string> seen;
    // Rejected files keep the order in which they were given.
    for (const ResultInput& file : files) {
        if (file.unreadable) {
            table.rejected.push_back({file.fileName, WhyUnreadable(file.readError)});
            continue;
        }
        ReadResult read = ReadResultFile(file.bytes);
        if (!read.record) {
            table.rejected.push_back({file.fileName, read.problem});
            continue;
        }
        // The key uses the untrimmed name bytes and the end time. The first file with a key is
        // kept, and each later one is rejected with a reason that names that first file.
        auto [at, added] = seen.emplace(std::pair(read.record->name.bytes(), read.record->ended), file.fileName);
        if (!added) {
            table.rejected.push_back(
                {file.fileName, W("Samme elevs test er allerede med fra filen ") + Str(fromUtf8(at->second)) + "."});
            continue;
        }
        table.rows.push_back({std::move(*read.record), file.fileName});
    }
    // A stable sort keeps the input order for rows whose keys match, such as names that differ
    // only in case with the same end time.
    std::stable_sort(table.rows.begin(), table.rows.end(), [](const ClassRow& a, const ClassRow& b) {
        // The keys are built again on every comparison.
        const std::string ka = SortKey(a.record.name), kb = SortKey(b.record.name);
        if (ka != kb) return ka < kb;
        return a.record.ended < b.record.ended;
    });
    for (int type = 1; type <= kTypeCount; ++type) {
        // One counter per task of the type, sized by TasksPerScreen, before any pupil is counted.
        TypeColumn column{type, std::vector<int>(static_cast<std::size_t>(TasksPerScreen(type)), 0), 0};
        for (const ClassRow& row : table.rows)
            if (const TypeMarks* m = row.record.marksOf(type)) {
                ++column.pupils;
                for (std::size_t k = 0; k < m->marks.size(); ++k)
                    if (m->marks[k] == '1') ++column.rightPerTask[k];
            }
        // A type no kept pupil took gets no column, so the column list may skip type numbers.
        if (column.pupils > 0) table.columns.push_back(std::move(column));
    }
    return table;
}

StrList ClassTableLines(const ClassTable& table) {
    StrList out;
    auto add = [&out](const std::string& line) { out.add(Str(line)); };
    add(" ");
    // One test is "1 test", any other count "N tests", including 0.
    add(W(" Klasseoversigt").bytes() + ": " + std::to_string(table.rows.size()) +
        (table.rows.size() == 1 ? " test" : " tests"));
    add(" ");
    // With no rows, only the heading and the rejected files are printed.
    if (!table.rows.empty()) {
        add(" Nr.  " + Left("Navn", kNameWidth) + "  Afsluttet             Rigtige");
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const ClassRow& row = table.rows[r];
            const MarkCounts c = row.record.totals();
            add(Right(std::to_string(r + 1), 4) + "  " + Left(Trimmed(row.record.name), kNameWidth) + "  " +
                ShortTime(row.record.ended) + Right(std::to_string(c.right), 9) + " af " +
                std::to_string(c.total()));
        }
        // Types are printed in blocks of kTypesPerBlock: 23 columns give blocks of 10, 10 and 3.
        for (std::size_t first = 0; first < table.columns.size(); first += kTypesPerBlock) {
            const std::size_t last = std::min(table.columns.size(), first + kTypesPerBlock);
            add(" ");
            std::string head = " Nr.  " + Left("Type:", kNameWidth);
            for (std::size_t k = first; k < last; ++k) head += Right(std::to_string(table.columns[k].type), 5);
            add(head);
            for (std::size_t r = 0; r < table.rows.size(); ++r) {
                std::string line = Right(std::to_string(r + 1), 4) + "  " +
                                   Left(Trimmed(table.rows[r].record.name), kNameWidth);
                for (std::size_t k = first; k < last; ++k)
                    line += Right(Cell(table.rows[r], table.columns[k].type), 5);
                add(line);
            }
        }
        add(" ");
        add(" Rigtige svar pr. opgave: antal elever");
        add(" Opgave:" + std::string(30, ' ') + "1   2   3   4   af");
        for (const TypeColumn& c : table.columns) {
            std::string line = " Type" + Right(std::to_string(c.type), 3) + "  " +
                               Left(Trimmed(TaskTypeNames(c.type)), 24) + " ";
            for (int right : c.rightPerTask) line += Right(std::to_string(right), 4);
            // Empty four-character slots fill up to four tasks so the "af" part lines up. A type
            // with three tasks gets four spaces here.
            line += std::string(static_cast<std::size_t>(4 * (4 - static_cast<int>(c.rightPerTask.size()))), ' ');
            add(line + "   af " + std::to_string(c.pupils));
        }
    }
    if (!table.rejected.empty()) {
        add(" ");
        add(W(" Ikke med i oversigten:").bytes());
        for (const RejectedFile& f : table.rejected) {
            // File names are UTF-8 and are converted for the printed lines; reasons are already in
            // the printed encoding.
            add(" " + fromUtf8(f.fileName));
            add("    " + f.reason.bytes());
        }
    }
    return out;
}

std::string ClassTableCsv(const ClassTable& table) {
    // The UTF-8 byte order mark tells a spreadsheet to read the file as UTF-8, with ';' as the
    // separator.
    std::string csv = "\xEF\xBB\xBF";
    auto row = [&csv](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) csv += (i ? ";" : "") + CsvField(fields[i]);
        csv += "\r\n";
    };
    std::vector<std::string> head{"Navn", "Afsluttet"};
    // The type columns sit between Afsluttet and the totals, in the table's column order.
    for (const TypeColumn& c : table.columns) head.push_back("Type " + std::to_string(c.type));
    for (const char* h : {"Rigtige", "Opgaver", "Version", "Fil"}) head.emplace_back(h);
    row(head);
    for (const ClassRow& r : table.rows) {
        std::vector<std::string> f{toUtf8(r.record.name.bytes()), TimeText(r.record.ended)};
        for (const TypeColumn& c : table.columns) {
            const TypeMarks* m = r.record.marksOf(c.type);
            const MarkCounts k = m ? CountMarks(m->marks) : MarkCounts{};
            // "3 af 4", not "3/4", which a spreadsheet would read as a date.
            f.push_back(m ? std::to_string(k.right) + " af " + std::to_string(k.total()) : "");
        }
        const MarkCounts t = r.record.totals();
        f.push_back(std::to_string(t.right));
        f.push_back(std::to_string(t.total()));
        f.push_back(r.record.version);
        f.push_back(r.fileName);
        row(f);
    }
    // A blank line separates the pupils' section from the per-task section, and below from the
    // rejected files.
    csv += "\r\n";
    row({"Type", "Opgave", "Rigtige", "Elever"});
    for (const TypeColumn& c : table.columns)
        for (std::size_t k = 0; k < c.rightPerTask.size(); ++k)
            row({std::to_string(c.type), std::to_string(k + 1), std::to_string(c.rightPerTask[k]),
                 std::to_string(c.pupils)});
    if (!table.rejected.empty()) {
        csv += "\r\n";
        row({"Fil", "Ikke med fordi"});
        for (const RejectedFile& f : table.rejected) row({f.fileName, toUtf8(f.reason.bytes())});
    }
    return csv;
}

std::string ClassTableJson(const ClassTable& table) {
    std::string j = "{\"columns\":[";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TypeColumn& c = table.columns[i];
        // The type name is trimmed of spaces and turned into UTF-8 before it is escaped.
        j += (i ? ",{" : "{") + std::string("\"type\":") + std::to_string(c.type) +
             ",\"name\":" + JsonString(toUtf8(Trimmed(TaskTypeNames(c.type)))) +
             ",\"tasks\":" + std::to_string(c.rightPerTask.size()) + ",\"pupils\":" + std::to_string(c.pupils) +
             ",\"rightPerTask\":[";
        for (std::size_t k = 0; k < c.rightPerTask.size(); ++k)
            j += (k ? "," : "") + std::to_string(c.rightPerTask[k]);
        j += "]}";
    }
    j += "],\"rows\":[";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const ClassRow& row = table.rows[r];
        const MarkCounts t = row.record.totals();
        j += (r ? ",{" : "{") + std::string("\"name\":") + JsonString(toUtf8(row.record.name.bytes())) +
             ",\"time\":" + JsonString(TimeText(row.record.ended)) + ",\"file\":" + JsonString(row.fileName) +
             ",\"cells\":[";
        for (std::size_t k = 0; k < table.columns.size(); ++k) {
            const TypeMarks* m = row.record.marksOf(table.columns[k].type);
            if (k) j += ",";
            // A type the pupil did not take is null, so the cells stay lined up with "columns".
            if (!m) {
                j += "null";
                continue;
            }
            const MarkCounts c = CountMarks(m->marks);
            // "marks" is the raw mark string, one character per task, of which '1' counts as
            // right.
            j += "{\"right\":" + std::to_string(c.right) + ",\"total\":" + std::to_string(c.total()) +
                 ",\"marks\":" + JsonString(m->marks) + "}";
        }
        j += "],\"right\":" + std::to_string(t.right) + ",\"total\":" + std::to_string(t.total()) + "}";
    }
    j += "],\"rejected\":[";
    for (std::size_t i = 0; i < table.rejected.size(); ++i)
        j += (i ? ",{" : "{") + std::string("\"file\":") + JsonString(table.rejected[i].fileName) +
             ",\"reason\":" + JsonString(toUtf8(table.rejected[i].reason.bytes())) + "}";
    j += "],\"lines\":[";
    // The printed overview goes along line by line, each line turned into UTF-8.
    const StrList lines = ClassTableLines(table);
    for (int i = 0; i < lines.count(); ++i) j += (i ? "," : "") + JsonString(toUtf8(lines[i].bytes()));
    return j + "]}";
}

}  // namespace ruko
