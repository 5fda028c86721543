// Printing, task files and the clipboard from the real windows: the print
// dialog answered with a PDF file, the save dialog with paths, the PDF read
// back with pdftotext.
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>
#include <sys/stat.h>

#include "output/printout.h"
#include "printing/page_painter.h"
#include "ui/speed_button.h"
#include "ui/tform7.h"
#include "ui/tpropg.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

// Drives the program's print and save menu items through the test Program fixture and checks what
// ends up on disk, in a PDF or on the clipboard. Before each action, answerDialogs installs a
// dialog hook, so the task-choice dialog and Qt's print dialog are answered without a user. Save
// dialogs are answered from a queued list of paths, and the requests they receive are recorded for
// comparison. PDFs are turned back into text with the external pdftotext tool, and text checks
// compare word sequences because layout spacing is lost. Each test builds its own Program and
// QTemporaryDir, so no state is shared between tests.
class PrintingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void taskFilesThroughTheSaveDialog();
    void aFailedSaveKeepsTheOldFileAndStillOffersTheKey();
    void taskSheetOnPaperToPdf();
    void screenPrintoutAndCopy();
    void resultPrintoutStartsWithZedozover();
};

namespace {
// The print-tasks dialog with these types ticked, named, and "OK" pressed;
// the print dialog (if any) answered with a PDF file.
void answerDialogs(Program& p, std::initializer_list<int> ticks, const QString& name, const QString& pdf = {}) {
    const std::vector<int> types(ticks);  // the list's own array ends with this call
    // Assigning onExec replaces any earlier hook on the same Program, which is how the second half
    // of the failed-save test answers again with new ticks; everything is captured by value
    // because the lambda runs long after this call returns.
    p.dialogs.onExec = [types, name, pdf](QDialog& d) {
        if (auto* dlg = qobject_cast<TPrOpg*>(&d)) {
            // Any box already ticked is clicked off first, so only the listed types end up ticked;
            // click() goes through the same path as a user click, unlike setChecked().
            for (int k = 1; k <= kTypeCount; ++k)
                if (dlg->CheckBox(k)->isChecked()) dlg->CheckBox(k)->click();
            for (int k : types) dlg->CheckBox(k)->click();
            dlg->Edit1->setText(name);
            dlg->BitBtn1->click();
            // Returns whatever result pressing OK left on the dialog instead of forcing Accepted,
            // so the dialog's own OK handling decides.
            return dlg->result();
        }
        if (auto* print = qobject_cast<QPrintDialog*>(&d)) {
            // PdfFormat plus a file name makes the printer write a PDF file instead of reaching a
            // real device.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        }
        // Any other dialog is treated as cancelled.
        return int(QDialog::Rejected);
    };
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // Yields an empty array when the file cannot be opened, so a comparison against a missing file
    // fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pdfText(const QString& pdf) {
    // The variable's value is used as a plain prefix, so it must end in a slash: "/tmp/out/" plus
    // "ark.pdf" gives "/tmp/out/ark.pdf".
    if (qEnvironmentVariableIsSet("RUKO_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("RUKO_KEEP_PDF") + QFileInfo(pdf).fileName());
    QProcess p;
    // "-" sends the text to standard output, and -layout keeps words in their printed columns.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 20 seconds; if pdftotext or the PDF is missing, the output is empty, and
    // callers assert on that.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext places words by their position, not their blanks: compare words.
bool hasWords(const QString& text, const QString& words) { return text.simplified().contains(words.simplified()); }

// pdftotext ends every page with a form feed, so a three-page PDF counts 3.
int pdfPages(const QString& pdf) { return int(pdfText(pdf).count(QLatin1Char('\f'))); }
}  // namespace

void PrintingWindowTest::taskFilesThroughTheSaveDialog() {
    QTemporaryDir dir;
    Program p;
    // Ticks types 9 and 1; the name "6b" shows up in the suggested file names OPG_6b.DOC and
    // FAC_6b.DOC.
    answerDialogs(p, {9, 1}, QStringLiteral("6b"));
    // Consumed in order: the first path answers the sheet's save dialog, the second the answer
    // key's.
    p.dialogs.saveAnswers = {dir.filePath("OPG_6b.DOC"), dir.filePath("FAC_6b.DOC")};
    p.form1->Printtilfil1->trigger();
    // Each recorded request is the dialog title, a "|", then the suggested file name.
    QCOMPARE(p.dialogs.saveRequests,
             (QStringList{QStringLiteral(" Gem opgave(r) |OPG_6b.DOC"), QStringLiteral(" Gem facitliste |FAC_6b.DOC")}));
    QVERIFY(p.dialogs.messages.isEmpty());
    const QByteArray sheet = readAll(dir.filePath("OPG_6b.DOC"));
    const QByteArray key = readAll(dir.filePath("FAC_6b.DOC"));
    // Bytes are compared raw because the file is written single-byte with CR LF; type 1 comes
    // before type 9 although it was ticked second, so the output follows type number, not tick
    // order.
    QVERIFY(sheet.startsWith("Opgaver til Ruko: F\xE6rdighedsregning\r\nNavn: 6b\r\n \r\nType 1:   Hele tal\r\n"));
    QVERIFY(key.startsWith("Facitliste til opgaver til Ruko: F\xE6rdighedsregning\r\nNavn: 6b\r\n"));
    QVERIFY(sheet.contains("Type 9:   Regning med br\xF8ktal\r\n"));
    for (const QByteArray& f : {sheet, key}) {
        // If the LF count equals the CR LF count, no line ends in a bare LF.
        QCOMPARE(f.count("\n"), f.count("\r\n"));  // every line ends CR LF
        QVERIFY(!f.contains("sideskift"));
    }
    // The key holds exactly six numbered tasks across the two ticked types.
    QCOMPARE(key.count("Opgave nr. "), 4 + 2);
    QVERIFY(p.engine.PrintMode());
}

void PrintingWindowTest::aFailedSaveKeepsTheOldFileAndStillOffersTheKey() {
    QTemporaryDir dir;
    const QString kept = dir.filePath("OPG.DOC");
    QFile f(kept);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old sheet");
    f.close();
    Program p;
    // An empty name gives the suggested file name "OPG_.DOC".
    answerDialogs(p, {1}, QString());
    // The sheet goes to a folder that is not there; the key is then cancelled.
    p.dialogs.saveAnswers = {dir.filePath("gone/OPG.DOC"), QString()};
    p.form1->Printtilfil1->trigger();
    QCOMPARE(p.dialogs.messages, QStringList{QStringLiteral(" Det lykkedes ikke at gemme filen ")});
    QCOMPARE(p.dialogs.saveRequests.size(), 2);  // the answer key is still offered
    QCOMPARE(p.dialogs.saveRequests[0], QStringLiteral(" Gem opgave(r) |OPG_.DOC"));
    QCOMPARE(readAll(kept), QByteArray("old sheet"));
    // QDir::Hidden is included, so no partial or temporary file, hidden or not, may sit next to
    // OPG.DOC.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // nothing left behind

    // A full disk: a tiny file system of our own, where root may mount one.
    const QString tiny = dir.filePath("tiny");
    QDir().mkpath(tiny);
    // Mounting needs root privileges; without them the full-disk half is skipped, after the
    // missing-folder half has already passed.
    if (::mount("tmpfs", tiny.toLocal8Bit().constData(), "tmpfs", 0, "size=4k") != 0)
        QSKIP("no tmpfs mount here");
    const QString onTiny = tiny + QStringLiteral("/OPG.DOC");
    QFile old(onTiny);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    p.dialogs.messages.clear();
    // Many types are ticked so the sheet outgrows the 4k tmpfs.
    answerDialogs(p, {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}, QString());
    p.dialogs.saveAnswers = {onTiny, QString()};
    p.form1->Printtilfil1->trigger();
    // Read before unmounting, since the file lives only on the tmpfs.
    const QByteArray after = readAll(onTiny);
    ::umount(tiny.toLocal8Bit().constData());
    QCOMPARE(p.dialogs.messages, QStringList{QStringLiteral(" Disken er fuld eller disketten fjernet. ")});
    QCOMPARE(after, QByteArray("keep me"));
}

void PrintingWindowTest::taskSheetOnPaperToPdf() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ark.pdf");
    Program p;
    // Twelve types make the sheet long enough to break across pages, and the "å" in the name
    // carries a non-ASCII letter through printing.
    answerDialogs(p, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, QStringLiteral("Klasse 5å"), pdf);
    p.form1->Printppapir1->trigger();
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "no PDF was printed");
    // The key after a break, and at least one break in the sheet.
    const int pages = pdfPages(pdf);
    // The sheet takes at least two pages and the key starts on a fresh one, so the PDF has at
    // least three.
    QVERIFY(pages >= 3);
    QVERIFY(hasWords(text, QStringLiteral("Navn: Klasse 5å")));
    QVERIFY(hasWords(text, QStringLiteral("Type 9:   Regning med brøktal")));
    QVERIFY(hasWords(text, QStringLiteral("Facitliste til opgaver til Ruko: Færdighedsregning")));
    // Pages are numbered "Side n" from 1 up to the page count, and no number beyond it appears.
    for (int n = 1; n <= pages; ++n) QVERIFY(hasWords(text, QStringLiteral("Side %1").arg(n)));
    QVERIFY(!hasWords(text, QStringLiteral("Side %1").arg(pages + 1)));
    QVERIFY(!hasWords(text, QStringLiteral("sideskift")));
    // The browser's print view lays its pages out on these figures: if the
    // PDF's page or font changed, its pages would break elsewhere.
    const PrinterMetrics m = printing::PdfMetrics();
    QCOMPARE(m.dotsPerInch, kA4Metrics.dotsPerInch);
    QCOMPARE(m.pageHeight, kA4Metrics.pageHeight);
    QCOMPARE(m.textHeight, kA4Metrics.textHeight);
}

void PrintingWindowTest::screenPrintoutAndCopy() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("screen.pdf");
    Program p;
    // Box 1 gets the correct typed answer and box 2 gets "1".
    p.choose(1);
    p.engine.HeadingText = "Anna";
    QTest::keyClicks(p.box(1), p.correctTyped(1));
    QTest::keyClicks(p.box(2), QStringLiteral("1"));
    p.form2->SpeedButton3Click();  // "Kontrol" does not score: training prints no " OK"
    // No types are ticked; only the print dialog's PDF answer matters here.
    answerDialogs(p, {}, QString(), pdf);
    p.form2->SpeedButton1->click();
    const QString text = pdfText(pdf);
    QVERIFY(hasWords(text, QStringLiteral("Anna")));
    QVERIFY(hasWords(text, QStringLiteral("Ruko: Færdighedsregning.    (Træning)")));
    QVERIFY(hasWords(text, QStringLiteral("Type 1: Hele tal")));
    QVERIFY(hasWords(text, p.correctTyped(1)));
    // The screen printout carries no page numbers.
    QVERIFY(!hasWords(text, QStringLiteral("Side")));

    // Clearing first ensures the text read back comes from this click.
    QGuiApplication::clipboard()->clear();
    p.form2->SpeedButton13->click();
    const QString copied = QGuiApplication::clipboard()->text();
    // The clipboard copy uses bare LF line ends, a single blank for empty lines and four-space
    // indents for task lines.
    QVERIFY(copied.startsWith(QStringLiteral(" \nAnna\n \n \n    Type 1: Hele tal\n")));
    QVERIFY(copied.contains(QStringLiteral("    ") + p.correctTyped(1)));
}

void PrintingWindowTest::resultPrintoutStartsWithZedozover() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("results.pdf");
    Program p;
    auto* results = p.form1->Form7.get();
    results->ShowResults({Str(" "), Str(" Type nr.         Point"), Str(" "), Str("     1            1  ")});
    // Switching to test mode puts "(Test)" instead of "(Træning)" in the printed heading.
    p.engine.Mode.StartTest();
    answerDialogs(p, {}, QString(), pdf);
    results->SpeedButton1->click();
    const QString text = pdfText(pdf);
    QVERIFY(hasWords(text, QStringLiteral("Ruko: Færdighedsregning.    (Test)")));
    QVERIFY(text.indexOf(QStringLiteral("Zedozover")) >= 0);
    // "Zedozover" must be printed above the results table's header row.
    QVERIFY(text.indexOf(QStringLiteral("Zedozover")) < text.indexOf(QStringLiteral("Type nr.")));
    QGuiApplication::clipboard()->clear();
    results->SpeedButton3->click();
    const QString copied = QGuiApplication::clipboard()->text();
    // The copy begins with a blank line, the main window's title and two blank lines before the
    // table.
    QVERIFY(copied.startsWith(QStringLiteral(" \n") + p.form1->windowTitle() + QStringLiteral("\n \n \n Type nr.")));
}

QTEST_MAIN(PrintingWindowTest)
#include "printing_window_test.moc"
