// Ruko: the pupil's program.
#include <QApplication>
#include <QTextBrowser>
#include <cstdio>

#include "engine/engine.h"
#include "ruko_version.h"
#include "ui/app.h"
#include "ui/command_line.h"
#include "ui/dialog_service.h"
#include "ui/glyphs.h"
#include "ui/help_window.h"
#include "ui/tform1.h"
#include "typetable/all_types.h"

namespace {
// The help window's own document, as text: what a pupil would read in it, so
// a missing document shows here as it would in the window.
int PrintGuide() {
    ruko::ui::HelpWindow help(nullptr);
    const QString text = help.Browser->toPlainText();
    if (text.trimmed().isEmpty()) {
        std::fprintf(stderr, "ruko: vejledningen findes ikke i programmet\n");
        return 1;
    }
    return ruko::ui::WriteStandardOutput(text + QLatin1Char('\n')) ? 0 : 1;
}
}  // namespace

int main(int argc, char* argv[]) {
    ruko::ui::StartupTraceBegin();
    QApplication::setApplicationName(QStringLiteral("Ruko"));
    QApplication::setApplicationVersion(QStringLiteral(RUKO_VERSION));
    // The command line is read before Qt looks for a display: help, version
    // and a mistyped option are answered over ssh and in a package's checks
    // too, never with Qt's abort for want of a display.
    QStringList given;
    for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    const ruko::ui::StartRequest first = ruko::ui::ReadStartArguments(given);
    if (!first.problem.isEmpty()) {
        std::fprintf(stderr, "ruko: %s (se ruko --help)\n", first.problem.toUtf8().constData());
        return 2;
    }
    if (first.help) return ruko::ui::WriteStandardOutput(ruko::ui::StartHelpText()) ? 0 : 1;
    if (first.version) return ruko::ui::WriteStandardOutput(ruko::ui::StartVersionText()) ? 0 : 1;
    if (first.guide) {
        // The text needs no display; Qt's notes on the way (no runtime folder
        // and the like) would only mix into what the reader sees.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "ruko: %s\n", qPrintable(msg));
        });
    }

    QApplication app(argc, argv);
    if (first.guide) return PrintGuide();
    // Every window without an icon of its own takes this one; the desktop
    // file's name ties the running program to its entry and icon.
    QApplication::setWindowIcon(ruko::ui::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("dk.ruko.Ruko"));
    ruko::ui::UseDanishQtTexts();
    ruko::ui::StartupTraceStep("application");
    ruko::Engine engine(ruko::AllTaskTypes(), ruko::RandomSource::clockSeed());
    ruko::ui::QtDialogService dialogs;
    auto form1 = ruko::ui::CreateWindows(engine, dialogs);
    ruko::ui::StartupTraceStep("windows created");
    dialogs.setParent(form1.get());
    dialogs.setYesNoWindow([f = form1.get()] { return f->Form6.get(); });
    form1->show();
    ruko::ui::StartupTraceStep("shown");
    return QApplication::exec();
}
