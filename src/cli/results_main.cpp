// ruko-resultater: the teacher's table of a class's result files, on the
// terminal, for a spreadsheet or as a printable page.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "cli/pdf_loader.h"
#include "output/text_file.h"
#include "printing/pdf_module.h"
#include "results/class_table.h"
#include "ruko_version.h"

namespace {
using namespace ruko;

// The exit statuses promised here are the ones main returns: 1 when BuildClassTable rejected any
// file, and 2 for bad arguments, a failed PDF or a failed write.
constexpr const char* kUsage =
    "Usage: ruko-resultater FILE... [--csv OUT] [--pdf OUT]\n"
    "\n"
    "Reads result files (RES_<name>_<date>.txt, saved by Ruko after a test) and\n"
    "shows the class table: one row per pupil and test, right/total per task type,\n"
    "the totals, and per type how many pupils got each task right. A file that is\n"
    "no result file, cut short, damaged or edited, from a newer Ruko, or the same\n"
    "pupil's test again is listed with its reason; the rest is still tabled.\n"
    "No input file is ever changed.\n"
    "\n"
    "  --csv OUT    write the table for a spreadsheet (UTF-8 with BOM, ';')\n"
    "  --pdf OUT    write the table as printable A4 pages\n"
    "  --           every argument after it is a file\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Without --csv or --pdf the table goes to standard output (UTF-8).\n"
    "Exit status: 0 every file tabled, 1 some file left out (the table is still\n"
    "made), 2 wrong arguments or a file that could not be written.\n";

struct Options {
    std::vector<std::string> files;
    std::string csv, pdf;
    bool help = false, version = false;
};

// Returns false after printing one line, and main then exits 2. After '--' every argument is a
// file, even '--csv'. A lone '-' is a file too, since only arguments longer than one character
// that start with '-' count as options. --help or --version removes the need for files.
bool Parse(int argc, char** argv, Options& o) {
    bool filesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!filesOnly && (a == "--csv" || a == "--pdf")) {
            // The value is taken as it stands even when it starts with '-', so '--csv --pdf'
            // writes the CSV to a file named '--pdf'.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                std::fprintf(stderr, "ruko-resultater: %s needs a file name (see --help)\n", argv[i]);
                return false;
            }
            // A repeated option keeps its last value, as in ruko-opgaver.
            (a == "--csv" ? o.csv : o.pdf) = argv[++i];
        } else if (!filesOnly && a == "--help") {
            o.help = true;
        } else if (!filesOnly && a == "--version") {
            o.version = true;
        } else if (!filesOnly && a == "--") {
            filesOnly = true;
        } else if (!filesOnly && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "ruko-resultater: unknown option %s (see --help)\n", argv[i]);
            return false;
        } else {
            o.files.emplace_back(a);
        }
    }
    if (!o.help && !o.version && o.files.empty()) {
        std::fprintf(stderr, "ruko-resultater: no result files given (see --help)\n");
        return false;
    }
    return true;
}

// Only the part after the last '/' is passed on as the file's name: 'class/RES_a.txt' becomes
// 'RES_a.txt'.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// At most one byte more than a result file may hold: a large file chosen by
// mistake is refused for its size without being read whole.
bool ReadSome(const std::string& path, std::string& bytes) {
    // Reads in chunks of at most 4096 bytes, each cut to what is left of kLimit. At most
    // kMaxResultFileBytes + 1 bytes are kept, and that one extra byte tells a file over the limit
    // from one exactly at it.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    constexpr std::size_t kLimit = kMaxResultFileBytes + 1;
    char chunk[4096];
    std::size_t n = 0;
    while (bytes.size() < kLimit && (n = std::fread(chunk, 1, std::min(sizeof chunk, kLimit - bytes.size()), f)) > 0)
        bytes.append(chunk, n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// SOURCE_DATE_EPOCH when set (reproducible pages), else now.
std::int64_t CreationTime() {
    // Unlike ruko-opgaver, a SOURCE_DATE_EPOCH that is not a whole number from 0 to 253402300799
    // is no error here. It quietly falls back to -1, the moment of writing.
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') return -1;
    std::int64_t v = -1;
    const std::string_view text(epoch);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() && v >= 0 && v <= 253402300799 ? v : -1;
}

// The bytes are copied out before release hands the module's buffer back. finish runs whether or
// not rendering worked, but only once start has succeeded.
bool MakePdf(const StrList& lines, std::string& bytes) {
    const RukoPdfModule* pdf = cli::LoadPdfModule("ruko-resultater");
    if (pdf == nullptr) return false;
    if (pdf->start() == 0) {
        std::fprintf(stderr, "ruko-resultater: Qt could not start for the PDF\n");
        return false;
    }
    std::vector<RukoPdfLine> plain;
    for (const Str& s : lines.items()) plain.push_back({s.bytes().data(), s.size()});
    char* data = nullptr;
    std::size_t size = 0;
    const bool ok = pdf->render(plain.data(), plain.size(), 0, CreationTime(), &data, &size) != 0;
    if (ok) {
        bytes.assign(data, size);
        pdf->release(data);
    } else {
        std::fprintf(stderr, "ruko-resultater: the PDF could not be made\n");
    }
    pdf->finish();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    if (o.help) return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 2;
    if (o.version) return std::printf("ruko-resultater %s\n", RUKO_VERSION) > 0 && std::fflush(stdout) == 0 ? 0 : 2;

    // Every named file gets an input, readable or not, so an unreadable one can still be reported.
    // Its errno is taken straight after ReadSome fails.
    std::vector<ResultInput> inputs;
    for (const std::string& path : o.files) {
        ResultInput in{BaseName(path), {}};
        if (!ReadSome(path, in.bytes)) {
            in.unreadable = true;
            in.readError = errno;
        }
        inputs.push_back(std::move(in));
    }
    const ClassTable table = BuildClassTable(inputs);
    for (const RejectedFile& r : table.rejected)
        std::fprintf(stderr, "ruko-resultater: %s: %s\n", r.fileName.c_str(), toUtf8(r.reason.bytes()).c_str());

    const StrList lines = ClassTableLines(table);
    std::vector<FileContent> files;
    if (!o.csv.empty()) files.push_back({o.csv, ClassTableCsv(table)});
    // The PDF is made before anything is written, so a failed render exits 2 with no output file
    // touched.
    if (!o.pdf.empty()) {
        std::string pdf;
        if (!MakePdf(lines, pdf)) return 2;
        files.push_back({o.pdf, std::move(pdf)});
    }
    // Standard output is used only when neither --csv nor --pdf is given. Each line goes out in
    // UTF-8, ended by '\n'.
    if (files.empty()) {
        std::string text;
        for (const Str& l : lines.items()) text += toUtf8(l.bytes()) + "\n";
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "ruko-resultater: cannot write to standard output: %s\n", std::strerror(errno));
            return 2;
        }
    } else if (const WriteResult w = WriteFilesAtomically(files, nullptr, NonRegular::Stream); !w.ok()) {
        std::fprintf(stderr, "ruko-resultater: cannot write %s\n", w.detail.c_str());
        return 2;
    }
    // A run that rejected files still exits 1 after the table is written, so a script can tell a
    // complete table from a partial one.
    return table.rejected.empty() ? 0 : 1;
}
