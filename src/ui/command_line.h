#pragma once
#if !__has_include("ui/command_line.h")
#error "ui/command_line.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The program's command line: what a start with arguments asks for.
#include <QString>
#include <QStringList>

namespace ruko::ui {

struct StartRequest {
    bool help = false;     // -h, --help
    bool version = false;  // -v, --version
    bool guide = false;    // --vejledning: the help document as text, no window
    QString problem;       // Danish, one line: an option or argument the program does not know
};

// Reads the arguments, the program's name first, before anything needs a
// display: Qt's own options (-platform, -style, -reverse, ...) are set aside
// for Qt, everything else must be one of ours. A problem outweighs help and
// version: "--version=3" is refused, not answered. "-reverse" is never read
// as "-r -e -v ...".
StartRequest ReadStartArguments(const QStringList& args);

QString StartHelpText();
QString StartVersionText();  // "Ruko 1.0" and a line feed

// The whole text on standard output, in UTF-8. A full disk or a closed pipe
// is reported on standard error and gives false.
bool WriteStandardOutput(const QString& text);

}  // namespace ruko::ui
