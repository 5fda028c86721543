// ruko-opgaver: task sheets and answer keys without the window, written
// exactly as the program's "Print til fil" writes them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "cli/options.h"
#include "output/printout.h"
#include "printing/page_painter.h"
#include "engine/engine.h"
#include "output/task_sheet.h"
#include "output/text_file.h"
#include "ruko_version.h"
#include "typetable/all_types.h"

namespace {
// A full disk or a closed pipe must not pass as a finished sheet: the teacher
// would print whatever part arrived.
bool WriteStdout(const std::string& bytes) {
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (ok) ok = std::fflush(stdout) == 0;
    int err = errno;
    if (std::fclose(stdout) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        std::fprintf(stderr, "ruko-opgaver: cannot write to standard output: %s\n",
                     err != 0 ? std::strerror(err) : "write error");
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace ruko;
    // Fonts for a PDF come through Qt, which needs an application object;
    // the tool never needs a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (no runtime folder, and the like) are not the tool's:
    // its standard error holds one line, and only when something failed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "ruko-opgaver: %s\n", qPrintable(msg));
    });
    QGuiApplication app(argc, argv);
    cli::Options opt;
    try {
        opt = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s (see --help)\n", ex.what());
        return 2;
    }
    if (opt.help) {
        return WriteStdout(cli::kUsage) ? 0 : 1;
    }
    if (opt.version) {
        return WriteStdout("ruko-opgaver " RUKO_VERSION "\n") ? 0 : 1;
    }
    try {
        Engine engine(AllTaskTypes(), opt.seed ? *opt.seed : RandomSource::clockSeed());
        StrList sheets;
        StrList keys;
        TaskSheetRequest req;
        req.types = opt.types;
        req.name = Str(opt.name);
        req.toPaper = !opt.pdfFile.empty();
        if (req.toPaper) req.linesPerPage = printing::PdfLinesPerPage();
        for (int k = 0; k < opt.copies; ++k) {
            BuildTaskSheet(engine, req);
            // On paper each sheet and each key begins a page of its own.
            if (req.toPaper && k > 0) {
                sheets.add(kPageMarker);
                keys.add(kPageMarker);
            }
            sheets.addAll(engine.SheetLines);
            keys.addAll(engine.AnswerKeyLines);
        }
        if (req.toPaper) {
            if (opt.facit) {
                sheets.add(kPageMarker);
                sheets.addAll(keys);
            }
            const QByteArray pdf = printing::RenderPdf(sheets, true);
            const std::string why =
                WriteFileAtomically(opt.pdfFile, std::string(pdf.constData(), static_cast<std::size_t>(pdf.size())));
            if (!why.empty()) {
                std::fprintf(stderr, "ruko-opgaver: cannot write %s\n", why.c_str());
                return 2;
            }
            return 0;
        }

        std::vector<FileContent> files;
        std::string toStdout;
        if (!opt.sheetFile.empty()) files.push_back({opt.sheetFile, JoinCrLf(sheets)});
        else toStdout += JoinLfUtf8(sheets);
        if (opt.facit) {
            if (!opt.facitFile.empty()) files.push_back({opt.facitFile, JoinCrLf(keys)});
            else toStdout += JoinLfUtf8(keys);
        }
        if (!files.empty()) {
            std::string why = WriteFilesAtomically(files);
            if (!why.empty()) {
                std::fprintf(stderr, "ruko-opgaver: cannot write %s\n", why.c_str());
                return 2;
            }
        }
        if (!WriteStdout(toStdout)) return 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s\n", ex.what());
        return 1;
    }
    return 0;
}
