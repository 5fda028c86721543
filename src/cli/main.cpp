// ruko-opgaver: task sheets and answer keys without the window, written
// exactly as the program's "Print til fil" writes them.
#include <signal.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/pdf_loader.h"
#include "engine/engine.h"
#include "output/task_sheet.h"
#include "output/text_file.h"
#include "printing/pdf_module.h"
#include "ruko_version.h"
#include "typetable/all_types.h"

namespace {
using namespace ruko;

enum class Sent { All, PipeClosed, Failed };

// A full disk must not pass as a finished sheet: the teacher would print
// whatever part arrived. A reader that stopped reading (head, a pager that was
// quit) asked for no more, which is no error worth a message.
// The parts are written one after the other, without joining them first.
Sent WriteStdout(std::initializer_list<std::string_view> parts) {
    errno = 0;
    bool ok = true;
    for (const std::string_view bytes : parts)
        if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (ok) ok = std::fflush(stdout) == 0;
    int err = errno;
    if (std::fclose(stdout) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return Sent::All;
    if (err == EPIPE) return Sent::PipeClosed;
    std::fprintf(stderr, "ruko-opgaver: cannot write to standard output: %s\n",
                 err != 0 ? std::strerror(err) : "write error");
    return Sent::Failed;
}

// A closed pipe ends the tool as it ends cat or grep: by SIGPIPE, silently (a
// shell shows 141). The signal is ignored while writing so that the files'
// temporaries are cleared away first.
[[noreturn]] void EndByClosedPipe() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
}

int ExitStatus(Sent sent) {
    if (sent == Sent::PipeClosed) EndByClosedPipe();
    return sent == Sent::All ? 0 : 1;
}

// A file named on the command line may be a pipe (/dev/stdout into head): its
// reader stopping is the same quiet end as on standard output.
int ExitStatus(const WriteResult& written) {
    if (written.error == WriteError::ReaderGone) EndByClosedPipe();
    if (written.ok()) return 0;
    std::fprintf(stderr, "ruko-opgaver: cannot write %s\n", written.detail.c_str());
    return 2;
}

// The document date of a PDF: SOURCE_DATE_EPOCH when set, else a fixed one for
// a seeded run (same seed, same bytes), else the moment of writing (negative).
// Throws std::invalid_argument on a SOURCE_DATE_EPOCH that is no time.
std::int64_t PdfCreationTime(const cli::Options& opt) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr && *epoch != '\0') {
        const std::string text(epoch);
        std::int64_t v = -1;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || ptr != text.data() + text.size() || v < 0 || v > 253402300799)
            throw std::invalid_argument("SOURCE_DATE_EPOCH is not a time from 1970 to 9999: '" + text + "'");
        return v;
    }
    constexpr std::int64_t k2000 = 946684800;  // 2000-01-01 00:00:00 UTC
    return opt.seed ? k2000 : -1;
}

// Ends Qt's application object on every way out of the PDF step.
struct QtSession {
    const RukoPdfModule* pdf;
    ~QtSession() { pdf->finish(); }
};

int WritePdf(const cli::Options& opt, Engine& engine, SheetOrder order) {
    std::int64_t creationTime = -1;
    try {
        creationTime = PdfCreationTime(opt);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s\n", ex.what());
        return 2;
    }
    const RukoPdfModule* pdf = cli::LoadPdfModule("ruko-opgaver");
    if (pdf == nullptr) return 2;
    if (pdf->start() == 0) {
        std::fprintf(stderr, "ruko-opgaver: Qt could not start for the PDF\n");
        return 1;
    }
    std::string bytes;
    {
        const QtSession session{pdf};
        order.linesPerPage = pdf->linesPerPage();
        const SheetOutput out = MakeSheets(engine, order);
        std::vector<RukoPdfLine> lines;
        const StrList printLines = LinesOf(out.printText);
        lines.reserve(static_cast<std::size_t>(printLines.count()));
        for (const Str& s : printLines.items()) lines.push_back({s.bytes().data(), s.size()});
        char* data = nullptr;
        std::size_t size = 0;
        if (pdf->render(lines.data(), lines.size(), 1, creationTime, &data, &size) == 0) {
            std::fprintf(stderr, "ruko-opgaver: the PDF could not be made\n");
            return 1;
        }
        bytes.assign(data, size);
        pdf->release(data);
    }
    return ExitStatus(WriteFileAtomically(opt.pdfFile, bytes, NonRegular::Stream));
}

int WriteText(const cli::Options& opt, Engine& engine, const SheetOrder& order) {
    const SheetOutput out = MakeSheets(engine, order);
    std::vector<FileContent> files;
    std::string sheetToStdout, keyToStdout;
    if (!opt.sheetFile.empty()) files.push_back({opt.sheetFile, CrLf(out.sheetText)});
    else sheetToStdout = toUtf8(out.sheetText);
    if (opt.facit) {
        if (!opt.facitFile.empty()) files.push_back({opt.facitFile, CrLf(out.keyText)});
        else keyToStdout = toUtf8(out.keyText);
    }
    if (files.empty()) return ExitStatus(WriteStdout({sheetToStdout, keyToStdout}));

    // Standard output cannot be taken back, the files can: it is written once
    // every file waits in its temporary, and only its success lets them replace
    // what is there. A run that fails anywhere leaves every file as it was.
    Sent sent = Sent::All;
    const WriteResult written = WriteFilesAtomically(
        files,
        [&] {
            sent = WriteStdout({sheetToStdout, keyToStdout});
            return sent == Sent::All ? WriteResult{} : WriteResult{WriteError::Other, "standard output"};
        },
        NonRegular::Stream);
    if (sent != Sent::All) return ExitStatus(sent);
    return ExitStatus(written);
}
}  // namespace

int main(int argc, char** argv) {
    // Writes report a closed pipe as EPIPE; EndByClosedPipe ends the run by it.
    std::signal(SIGPIPE, SIG_IGN);
    cli::Options opt;
    try {
        opt = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s (see --help)\n", ex.what());
        return 2;
    }
    if (opt.help) return ExitStatus(WriteStdout({cli::kUsage}));
    if (opt.version) return ExitStatus(WriteStdout({"ruko-opgaver " RUKO_VERSION "\n"}));
    try {
        Engine engine(AllTaskTypes(), opt.seed ? *opt.seed : RandomSource::clockSeed());
        SheetOrder order;
        order.types = opt.types;
        order.name = Str(opt.name);
        order.toPaper = !opt.pdfFile.empty();
        order.answerKey = opt.facit;
        order.copies = opt.copies;
        return order.toPaper ? WritePdf(opt, engine, order) : WriteText(opt, engine, order);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s\n", ex.what());
        return 1;
    }
}
