// Ruko: the pupil's program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "engine/engine.h"
#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/tform1.h"

int main(int argc, char* argv[]) {
    ruko::ui::StartupTraceBegin();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruko"));
    // The system's own dialogs (print, save) in Danish too, where Qt's
    // translations are installed; the program's texts are Danish anyway.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    ruko::ui::StartupTraceStep("application");
    ruko::Engine engine(ruko::RandomSource::clockSeed());
    ruko::ui::QtDialogService dialogs;
    auto form1 = ruko::ui::CreateWindows(engine, dialogs);
    ruko::ui::StartupTraceStep("windows created");
    dialogs.setParent(form1.get());
    dialogs.setYesNoWindow(form1->Form6);
    form1->show();
    ruko::ui::StartupTraceStep("shown");
    return QApplication::exec();
}
