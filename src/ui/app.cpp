/*
 * Builds the two windows that are open at start, times start-up, and switches Qt's own dialog
 * texts to Danish. The trace functions share one static timer: StartupTraceBegin must run first,
 * because steps and first paint report nothing while the timer is invalid, and they print only
 * when RUKO_TRACE_STARTUP is set.
 */
#include "ui/app.h"

#include <QDateTime>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "ui/tform1.h"
#include "ui/tform2.h"

namespace ruko::ui {

std::unique_ptr<TForm1> CreateWindows(Engine& engine, DialogService& dialogs) {
    auto form1 = std::make_unique<TForm1>(engine, dialogs);
    StartupTraceStep("main window created");
    // Made with new and handed to the main window through attachWindows.
    auto* form2 = new TForm2(engine, dialogs, form1->Client);
    StartupTraceStep("exercise window created");
    form1->attachWindows(form2);
    return form1;
}

namespace {
QElapsedTimer& startClock() {
    static QElapsedTimer t;
    return t;
}
bool& traced() {
    static bool done = false;
    return done;
}
}  // namespace

void StartupTraceBegin() { startClock().start(); }

void StartupTraceStep(const char* step) {
    if (!std::getenv("RUKO_TRACE_STARTUP") || !startClock().isValid()) return;
    std::fprintf(stderr, "ruko: %s at %lld ms\n", step, static_cast<long long>(startClock().elapsed()));
}

void StartupTraceFirstPaint() {
    if (traced()) return;
    // The flag is set before the check, so first paint is handled once even when tracing is off.
    traced() = true;
    if (!std::getenv("RUKO_TRACE_STARTUP") || !startClock().isValid()) return;
    std::fprintf(stderr, "ruko: first paint %lld ms after main; epoch_ms=%lld\n",
                 static_cast<long long>(startClock().elapsed()),
                 static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stderr);
}

void UseDanishQtTexts() {
    auto* texts = new QTranslator(QCoreApplication::instance());
    // The translator is parented to the application and deleted again when no Danish qtbase
    // translation loads.
    if (texts->load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}

}  // namespace ruko::ui
