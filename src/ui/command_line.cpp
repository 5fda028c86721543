/*
 * Turns the program's arguments into a StartRequest and writes the help and version texts.
 * WithoutQtOptions takes Qt's own options out first. The rest goes to QCommandLineParser with the
 * options of kOptions, which also supply the lines of StartHelpText. A request carries at most one
 * problem: an unknown option comes first, then a value given to an option that takes none, then an
 * unexpected argument.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ruko_version.h"

namespace ruko::ui {

namespace {

struct OptionText {
    QStringList names;
    const char* shown;
    const char* description;
};

// Each entry serves both the parser (names, description) and the help text (shown, description).
const OptionText kOptions[] = {
    {{QStringLiteral("h"), QStringLiteral("help")}, "-h, --help", "Vis denne hjælp og afslut."},
    {{QStringLiteral("v"), QStringLiteral("version")}, "-v, --version", "Vis programmets version og afslut."},
    {{QStringLiteral("vejledning")}, "--vejledning", "Skriv programmets vejledning som tekst og afslut."},
};

const char* const kDescription =
    "Ruko – Færdighedsregning: øv skriftlig regning.\n"
    "Uden tilvalg åbner programmet sit vindue.";

// One letter gets one dash and longer names get two, as the options are written.
QString Dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

// The options QApplication and its X11 and Wayland platforms take out of the
// command line themselves, with "-" or "--"; those in the first list take the
// next argument (or "=value") as their value.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon",
                                       "icon", "session", "display", "name", "style", "stylesheet", "visual",
                                       "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability", "cmap"};

// The arguments without Qt's own options and their values.
QStringList WithoutQtOptions(const QStringList& args) {
    QStringList kept;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The program's name and anything not starting with a dash pass through untouched.
        if (i == 0 || !a.startsWith(QLatin1Char('-'))) {
            kept << a;
            continue;
        }
        QString name = a.mid(a.startsWith(QStringLiteral("--")) ? 2 : 1);
        // An "=value" part is cut off before the name is looked up, so "-style=fusion" and "-style
        // fusion" are both recognised.
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        const bool hasValue = eq >= 0;
        if (hasValue) name.truncate(eq);
        const auto is = [&name](const char* o) { return name == QLatin1String(o); };
        if (std::any_of(std::begin(kQtValueOptions), std::end(kQtValueOptions), is)) {
            if (!hasValue) ++i;  // its value, whatever it looks like
            continue;
        }
        // A flag option written with "=value" is kept, so the parser reports it.
        if (!hasValue && std::any_of(std::begin(kQtFlagOptions), std::end(kQtFlagOptions), is)) continue;
        kept << a;
    }
    return kept;
}

}  // namespace

StartRequest ReadStartArguments(const QStringList& given) {
    const QStringList args = WithoutQtOptions(given);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText& o : kOptions) parser.addOption(QCommandLineOption(o.names, QString::fromUtf8(o.description)));
    // The options are read even when parse fails, so help or version may be set alongside a
    // problem.
    const bool read = parser.parse(args);
    StartRequest r;
    r.help = parser.isSet(QStringLiteral("help"));
    r.version = parser.isSet(QStringLiteral("version"));
    r.guide = parser.isSet(QStringLiteral("vejledning"));
    if (!parser.unknownOptionNames().isEmpty())
        r.problem = QStringLiteral("ukendt tilvalg: %1").arg(Dashed(parser.unknownOptionNames().constFirst()));
    else if (!read) {
        // The one other fault the parser finds: a value given to an option that takes none.
        const auto valued = std::find_if(args.begin() + (args.isEmpty() ? 0 : 1), args.end(), [](const QString& a) {
            return a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('='));
        });
        r.problem = valued != args.end() ? QStringLiteral("tilvalget tager ingen værdi: %1").arg(*valued)
                                         : QStringLiteral("kan ikke læse kommandolinjen: %1").arg(parser.errorText());
    }
    else if (!parser.positionalArguments().isEmpty())
        r.problem = QStringLiteral("uventet argument: %1").arg(parser.positionalArguments().constFirst());
    return r;
}

QString StartHelpText() {
    QString text = QStringLiteral("Brug: ruko [tilvalg]\n\n") + QString::fromUtf8(kDescription) +
                   QStringLiteral("\n\nTilvalg:\n");
    for (const OptionText& o : kOptions)
        text += QStringLiteral("  %1%2\n").arg(QString::fromUtf8(o.shown), -17).arg(QString::fromUtf8(o.description));
    text += QStringLiteral("\nQt's egne tilvalg, som -platform, kan også gives.\n"
                           "Opgaveark og facitlister uden vindue: ruko-opgaver --help\n");
    return text;
}

QString StartVersionText() { return QStringLiteral("Ruko " RUKO_VERSION "\n"); }

bool WriteStandardOutput(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // errno is cleared first so a stale value is not reported, and it is saved before fprintf can
    // change it.
    errno = 0;
    // A short write counts as failure; the flush is checked only after a full write.
    bool ok = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
              static_cast<std::size_t>(bytes.size());
    if (ok) ok = std::fflush(stdout) == 0;
    const int err = errno;
    if (!ok)
        std::fprintf(stderr, "ruko: kan ikke skrive til standard output: %s\n",
                     err != 0 ? std::strerror(err) : "skrivefejl");
    return ok;
}

}  // namespace ruko::ui
