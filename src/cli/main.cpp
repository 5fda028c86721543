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
        SheetOrder order;
        order.types = opt.types;
        order.name = Str(opt.name);
        order.toPaper = !opt.pdfFile.empty();
        order.answerKey = opt.facit;
        order.copies = opt.copies;
        if (order.toPaper) order.linesPerPage = printing::PdfLinesPerPage();
        const SheetOutput out = MakeSheets(engine, order);
        if (order.toPaper) {
            const QByteArray pdf = printing::RenderPdf(out.printLines, true);
            const WriteResult written =
                WriteFileAtomically(opt.pdfFile, std::string(pdf.constData(), static_cast<std::size_t>(pdf.size())));
            if (!written.ok()) {
                std::fprintf(stderr, "ruko-opgaver: cannot write %s\n", written.detail.c_str());
                return 2;
            }
            return 0;
        }

        std::vector<FileContent> files;
        std::string toStdout;
        if (!opt.sheetFile.empty()) files.push_back({opt.sheetFile, JoinCrLf(out.sheetLines)});
        else toStdout += JoinLfUtf8(out.sheetLines);
        if (opt.facit) {
            if (!opt.facitFile.empty()) files.push_back({opt.facitFile, JoinCrLf(out.keyLines)});
            else toStdout += JoinLfUtf8(out.keyLines);
        }
        if (!files.empty()) {
            const WriteResult written = WriteFilesAtomically(files);
            if (!written.ok()) {
                std::fprintf(stderr, "ruko-opgaver: cannot write %s\n", written.detail.c_str());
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
