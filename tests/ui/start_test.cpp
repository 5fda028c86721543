// What the program does before its windows: the command line, and the icon
// every window and the About box show.
#include <QLabel>
#include <QtTest>

#include "ui/command_line.h"
#include "ui/glyphs.h"
#include "ui/program_icon.h"
#include "ui/taboutbox.h"
#include "ui/tvalgtst.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

namespace {
// The picture's places in its 256-unit square: the middle of the plus, the
// upper bar of the equals sign, plain yellow, and the cut-off corner.
enum class Ink { Red, Blue, Yellow, None };
// One probe of the icon picture. x and y are in the picture's 256-unit design square, ink is the
// colour class expected there, and what names the probe in the failure message.
struct Spot {
    const char* what;
    double x, y;
    Ink ink;
};
// Mismatch checks these in order and reports only the first that fails. So a broken corner is
// reported only once the plus, equals and square all pass.
const Spot kSpots[] = {
    {"plus", 80, 96, Ink::Red},
    {"equals", 176, 160, Ink::Blue},
    {"square", 200, 64, Ink::Yellow},
    {"corner", 0, 0, Ink::None},
};

// Scales each probe from design units to pixels of a size-by-size image, reads that pixel, and
// tests it against loose colour bounds. It returns an empty string when every probe passes.
// Callers rely on that with isEmpty().
QString Mismatch(const QImage& image, int size) {
    for (const Spot& s : kSpots) {
        // s.x is a double, so the product stays fractional until the int() cast truncates it. At
        // 33 px the plus lands on int(80*33/256)=int(10.31)=10 and int(96*33/256)=int(12.37)=12.
        const QPoint at(int(s.x * size / 256), int(s.y * size / 256));
        const QColor c = image.pixelColor(at);
        bool ok = false;
        switch (s.ink) {
            // Red, Blue and Yellow also demand alpha 255, so a half-transparent edge pixel fails
            // even if its colour is right.
            case Ink::Red: ok = c.red() > 150 && c.green() < 80 && c.blue() < 80 && c.alpha() == 255; break;
            case Ink::Blue: ok = c.blue() > 150 && c.red() < 80 && c.green() < 80 && c.alpha() == 255; break;
            case Ink::Yellow: ok = c.red() > 230 && c.green() > 190 && c.blue() < 130 && c.alpha() == 255; break;
            // The corner is judged by alpha alone, so any colour below half opacity passes.
            case Ink::None: ok = c.alpha() < 128; break;
        }
        // The message carries the probe, the pixel, the size and the colour, for example "plus at
        // 5,6 of 16 px is #ffffff alpha 255".
        if (!ok)
            return QStringLiteral("%1 at %2,%3 of %4 px is %5 alpha %6")
                .arg(QString::fromLatin1(s.what)).arg(at.x()).arg(at.y()).arg(size).arg(c.name()).arg(c.alpha());
    }
    // A default QString is empty, which is the "no mismatch" result.
    return {};
}
}  // namespace

class StartTest : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void helpNamesEveryOption();
    void iconAtEverySize_data();
    void iconAtEverySize();
    void everyWindowShowsTheIcon();
    void builtInIconIsTheSvgPicture();
    void windowsOffTheFirstScreenWaitForFirstUse();
};

// Each row gives the arguments, with the program name first, and the three flags and problem text
// that ReadStartArguments must report for them.
void StartTest::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<bool>("guide");
    QTest::addColumn<QString>("problem");  // a part of the message, or empty for none
    QTest::newRow("nothing") << QStringList{"ruko"} << false << false << false << QString();
    QTest::newRow("--help") << QStringList{"ruko", "--help"} << true << false << false << QString();
    QTest::newRow("-h") << QStringList{"ruko", "-h"} << true << false << false << QString();
    QTest::newRow("--version") << QStringList{"ruko", "--version"} << false << true << false << QString();
    QTest::newRow("-v") << QStringList{"ruko", "-v"} << false << true << false << QString();
    QTest::newRow("--vejledning") << QStringList{"ruko", "--vejledning"} << false << false << true << QString();
    // Qt's own options and their values are Qt's: neither ours nor problems.
    QTest::newRow("beside -platform") << QStringList{"ruko", "-platform", "offscreen", "--version"} << false << true
                                      << false << QString();
    // Qt options in both forms, with the value attached by "=" (-style=fusion) and as the next
    // word (--display :3), must be skipped so that -h is still seen as help.
    QTest::newRow("-style=") << QStringList{"ruko", "-style=fusion", "--display", ":3", "-h"} << true << false
                             << false << QString();
    // A value that looks like an option is still the value of Qt's option.
    QTest::newRow("-qwindowtitle -v") << QStringList{"ruko", "-qwindowtitle", "-v"} << false << false << false
                                      << QString();
    // Qt's -reverse holds a v and an e: it must not read as -v.
    QTest::newRow("-reverse") << QStringList{"ruko", "-reverse"} << false << false << false << QString();
    // A value attached to -reverse is reported, and the message must name "-reverse".
    QTest::newRow("-reverse=1") << QStringList{"ruko", "-reverse=1"} << false << false << false << QString("-reverse");
    // The flag still counts although its value is refused. The problem text quotes the whole word
    // "--version=3".
    QTest::newRow("--version=3") << QStringList{"ruko", "--version=3"} << false << true << false
                                 << QString("--version=3");
    // Any bare word is reported, and that includes a file name as in the next row.
    QTest::newRow("extra") << QStringList{"ruko", "extra"} << false << false << false << QString("extra");
    QTest::newRow("unknown") << QStringList{"ruko", "--farve"} << false << false << false << QString("--farve");
    QTest::newRow("a file") << QStringList{"ruko", "opg.doc"} << false << false << false << QString("opg.doc");
    // As with --version=3, the guide flag is set, but here the problem only has to mention the
    // option name.
    QTest::newRow("a value") << QStringList{"ruko", "--vejledning=ja"} << false << false << true
                             << QString("--vejledning");
}

void StartTest::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(bool, help);
    QFETCH(bool, version);
    QFETCH(bool, guide);
    QFETCH(QString, problem);
    // The list includes the program name as its first element, as argv does.
    const StartRequest r = ReadStartArguments(args);
    QCOMPARE(r.help, help);
    QCOMPARE(r.version, version);
    QCOMPARE(r.guide, guide);
    // An expected problem is matched as a substring, so the wording around the quoted argument may
    // change. On failure, qPrintable shows the actual message.
    if (problem.isEmpty())
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
    else
        QVERIFY2(r.problem.contains(problem), qPrintable(r.problem));
}

// Every option the parser accepts, long and short, must appear in the help text.
void StartTest::helpNamesEveryOption() {
    const QString text = StartHelpText();
    for (const char* option : {"--help", "--version", "--vejledning", "-h", "-v"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
    QVERIFY(text.startsWith(QStringLiteral("Brug: ruko")));
    QVERIFY(StartVersionText().startsWith(QStringLiteral("Ruko ")));
    // The version text ends in a newline, so it already forms a complete line.
    QVERIFY(StartVersionText().endsWith(QLatin1Char('\n')));
}

void StartTest::iconAtEverySize_data() {
    QTest::addColumn<int>("size");
    // 33 is odd and not a power of two, so it exercises the truncation in Mismatch's scaling.
    for (int size : {16, 32, 33, 48, 256}) QTest::addRow("%d px", size) << size;
}

// The same probes are applied to both the QImage and the QPixmap path, and each must be exactly
// size by size.
void StartTest::iconAtEverySize() {
    QFETCH(int, size);
    const QImage image = ProgramIconImage(size);
    QCOMPARE(image.size(), QSize(size, size));
    QString why = Mismatch(image, size);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QPixmap pm = ProgramIconPixmap(size);
    QCOMPARE(pm.size(), QSize(size, size));
    why = Mismatch(pm.toImage(), size);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The window icon must hold real 16, 32 and 48 px entries in availableSizes(), not just one
// picture that Qt scales.
void StartTest::everyWindowShowsTheIcon() {
    Program p;
    const QIcon icon = p.form1->windowIcon();
    for (int size : {16, 32, 48}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QString why = Mismatch(icon.pixmap(size).toImage(), size);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    // The windows the main window owns show its icon.
    for (QWidget* w : {static_cast<QWidget*>(p.form2), static_cast<QWidget*>(p.form1->AboutBox),
                       static_cast<QWidget*>(p.form1->ValgTst)})
        QCOMPARE(w->windowIcon().cacheKey(), icon.cacheKey());
    // The About box shows the icon in a QLabel named "ProgramIcon". Its pixmap is probed as 33 px.
    // Mismatch does not check the size, so a label pixmap of another size would move the probes.
    auto* label = p.form1->AboutBox->findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    QVERIFY(label);
    const QString why = Mismatch(label->pixmap().toImage(), 33);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The windows show PNG files rendered at build time; they must be the SVG's
// picture at exactly that size, not a stale or scaled one.
void StartTest::builtInIconIsTheSvgPicture() {
    for (int size : {16, 24, 32, 33, 48, 64}) {
        // Both sides are converted to ARGB32 so that pixel() returns comparable values whatever
        // format each source uses.
        const QImage built = BuiltInIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(built.size(), QSize(size, size));
        int worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = built.pixel(x, y), b = drawn.pixel(x, y);
                // worst ends up as the largest single-channel difference over the whole image,
                // with alpha included.
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        // A difference of 1 is allowed for rounding. Anything more fails, and the message gives
        // the size and the difference.
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 px: a channel differs by %2").arg(size).arg(worst)));
    }
    // 20 px has no built-in picture, so a null pixmap is expected rather than a scaled one.
    QVERIFY(BuiltInIconPixmap(20).isNull());
}

// Start-up makes only what the first screen shows; a window made on its first
// use is the same window on every later use, keeping what the pupil set in it.
void StartTest::windowsOffTheFirstScreenWaitForFirstUse() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 3);
    // CreateWindows returns the main window as an owning pointer. Its sub-windows are checked
    // through made(), which reports whether they have been constructed yet.
    auto f1 = CreateWindows(e, d);
    f1->show();
    QVERIFY(QTest::qWaitForWindowExposed(f1.get()));
    // None of these exist after start-up and exposure. Each is built only when first asked for.
    QVERIFY(!f1->AboutBox.made());
    QVERIFY(!f1->Form6.made());
    QVERIFY(!f1->Form7.made());
    QVERIFY(!f1->Form8.made());
    QVERIFY(!f1->Overskrif.made());
    QVERIFY(!f1->Form9.made());
    QVERIFY(!f1->PrOpg.made());
    QVERIFY(!f1->ValgTst.made());
    // The title ends with TAboutBox::FirstVersionText(), read without constructing the About box,
    // because the line above shows it is still unmade.
    QVERIFY(f1->windowTitle().endsWith(TAboutBox::FirstVersionText()));

    QDialog* shown = nullptr;
    // Every dialog exec goes through this hook. It records which dialog was run and rejects it at
    // once, so the test never blocks.
    d.onExec = [&](QDialog& dialog) {
        shown = &dialog;
        return int(QDialog::Rejected);
    };
    f1->Omprogrammet1->trigger();
    QVERIFY(f1->AboutBox.made());
    QCOMPARE(shown, static_cast<QDialog*>(f1->AboutBox.get()));
    // The box is parented to the main window, which is how findChildren below can count it.
    QCOMPARE(f1->AboutBox->parentWidget(), static_cast<QWidget*>(f1.get()));
    f1->Omprogrammet1->trigger();
    QCOMPARE(shown, static_cast<QDialog*>(f1->AboutBox.get()));
    // A second use reuses the first box instead of making another, so exactly one TAboutBox child
    // exists.
    QCOMPARE(f1->findChildren<TAboutBox*>().size(), 1);
    // Making the About box does not make any other window.
    QVERIFY(!f1->Form9.made());
}

QTEST_MAIN(StartTest)
#include "start_test.moc"
