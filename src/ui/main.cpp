// Ruko: the pupil's program.
#include <QApplication>

#include "engine/engine.h"
#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/tform1.h"

int main(int argc, char* argv[]) {
    ruko::ui::StartupTraceBegin();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruko"));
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
