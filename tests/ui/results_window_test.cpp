// The teacher's round trip in the real windows: an ended test saved from the
// result window as a file, and a class's files read back into the overview,
// which prints, copies and saves them for a spreadsheet.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "results/class_table.h"
#include "results/result_file.h"
#include "ruko_version.h"
#include "ui/speed_button.h"
#include "ui/tform7.h"
#include "ui/tklasse.h"
#include "ui/toverskrif.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;
using ruko::ui::testing::runModal;

namespace {

// Noon on a winter's day in UTC: the same date in any time zone the tests run in.
constexpr std::int64_t kEnded = 1797508800;  // 2026-12-17 12:00:00 UTC

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A test of types 1 and 8 ended by "Slut testen" at kEnded: type 1's first task
// right, its second wrong, the rest skipped (the marks "10--" and "-").
void endTest(Program& p) {
    p.startTest({1, 8});
    p.form2->Flow().SetClock([] { return kEnded; });
    QTest::keyClicks(p.box(1), p.correctTyped(1));
    QTest::keyClicks(p.box(2), QStringLiteral("1"));
    p.dialogs.yesAnswer = true;
    QTest::keyClick(p.box(1), Qt::Key_S, Qt::AltModifier);
    QVERIFY(p.engine.Mode.TestEnded());
}

QString offeredName(const char* name) {
    return QStringLiteral(" Gem resultat |RES_%1_%2.txt")
        .arg(QString::fromUtf8(name), QString::fromStdString(DateText(LocalTimeOf(kEnded))));
}

// The number before `words` in the result list, e.g. " 5 opgaver i testen."
int countBefore(const QString& list, const QString& words) {
    const QRegularExpression re(QStringLiteral("^ (\\d+) ") + QRegularExpression::escape(words),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(list);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The heading dialog answered: `typed` in its box, then "OK" or "Fortryd".
int answerHeading(QDialog& d, const QString& typed, bool ok) {
    auto* heading = qobject_cast<TOverskrif*>(&d);
    if (!heading) return int(QDialog::Rejected);
    heading->Edit1->setText(typed);
    (ok ? heading->BitBtn1 : heading->BitBtn2)->click();
    return heading->result();
}

QString cell(const QTableWidget* g, int row, int column) {
    const QTableWidgetItem* item = g->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList headers(const QTableWidget* g) {
    QStringList h;
    for (int c = 0; c < g->columnCount(); ++c) h << g->horizontalHeaderItem(c)->text();
    return h;
}

// What a screen reader is told of a cell, and of the column heading it is read with.
QString spokenCell(QTableWidget* g, int row, int column, QAccessible::Text what = QAccessible::Name) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
    if (!table || !table->tableInterface()) return QStringLiteral("<no table>");
    QAccessibleInterface* c = table->tableInterface()->cellAt(row, column);
    return c ? c->text(what) : QStringLiteral("<no cell>");
}
QString spokenHeader(QTableWidget* g, int column, QAccessible::Text what) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
    QAccessibleInterface* c = table && table->tableInterface() ? table->tableInterface()->cellAt(0, column) : nullptr;
    if (!c || !c->tableCellInterface()) return QStringLiteral("<no cell>");
    const QList<QAccessibleInterface*> heads = c->tableCellInterface()->columnHeaderCells();
    const QString text = heads.isEmpty() ? QStringLiteral("<no header>") : heads.first()->text(what);
    // Qt makes header cells afresh for each call and hands them over
    // unregistered: registered and deleted here, they are not leaked, and one
    // that Qt keeps itself is only made again on the next question.
    for (QAccessibleInterface* h : heads) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(h));
    return text;
}

// A class's files, as pupils' programs would have written them, and the
// ones a teacher's folder also holds: damaged, handed in twice, far too
// big, gone.
struct ClassFiles {
    QTemporaryDir dir;
    QStringList paths;
    ClassFiles() {
        const auto record = [](const char* name, std::vector<TypeMarks> types) {
            return TestRecord{Str(name), LocalTimeOf(kEnded), "1.0", std::move(types)};
        };
        const QByteArray ida = QByteArray::fromStdString(ResultFileText(record("Ida", {{1, "11-0"}, {8, "1"}})));
        const QByteArray bo = QByteArray::fromStdString(ResultFileText(record("Bo", {{1, "1000"}})));
        QByteArray damaged = ida;
        damaged.replace("Type 1: 1 1 - 0", "Type 1: 1 1 1 0");
        // A sound file with a long tail: unless the window reads past the
        // largest result file, it is taken for one cut short, not a big one.
        const QByteArray big = ida + QByteArray(70000, ' ');
        const char* names[] = {"RES_Ida.txt", "RES_Bo.txt", "RES_Ida_rettet.txt", "kopi.txt", "stor.txt"};
        const QByteArray contents[] = {ida, bo, damaged, bo, big};
        for (int i = 0; i < 5; ++i) {
            paths << dir.filePath(QString::fromUtf8(names[i]));
            writeFile(paths.last(), contents[i]);
        }
        paths << dir.filePath(QStringLiteral("væk.txt"));  // chosen, then deleted before it was read
    }
};

}  // namespace

class ResultsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theSaveButtonStandsBesideTheOthersWhichKeepTheirPlaces();
    void savedResultIsTheEndedTest();
    void aBlankHeadingIsAskedForFirst_data();
    void aBlankHeadingIsAskedForFirst();
    void aFailedSaveSaysSoAndKeepsWhatWasThere_data();
    void aFailedSaveSaysSoAndKeepsWhatWasThere();
    void classOverviewTablesTheSoundFilesAndListsTheRest();
    void classOverviewPrintsCopiesAndSavesForASpreadsheet();
    void classOverviewByTheKeyboardAlone();
};

void ResultsWindowTest::theSaveButtonStandsBesideTheOthersWhichKeepTheirPlaces() {
    Program p;
    TForm7& results = *p.form1->Form7;
    QCOMPARE(results.SpeedButton1->pos(), QPoint(12, 8));
    QCOMPARE(results.SpeedButton2->pos(), QPoint(50, 8));
    QCOMPARE(results.SpeedButton3->pos(), QPoint(88, 8));
    QCOMPARE(results.OKButton->geometry(), QRect(248, 10, 77, 27));
    QCOMPARE(results.Bevel1->geometry(), QRect(8, 4, 117, 41));
    const QRect save = results.SpeedButton4->geometry();
    QVERIFY(!save.intersects(results.Bevel1->geometry()) && !save.intersects(results.OKButton->geometry()));
    QVERIFY(results.Bevel2->geometry().contains(save));
    results.layout()->activate();  // the panel as wide as the window, as when shown
    QVERIFY(results.Panel1->rect().contains(save));
    QVERIFY(save.right() < results.width());
    QCOMPARE(results.SpeedButton4->accessibleName(), QStringLiteral("Gem resultatet som fil til læreren (Alt+G)"));
    QCOMPARE(results.SpeedButton4->toolTip(), results.SpeedButton4->accessibleName());
}

// "Gem resultat" by its key in the result window as the program shows it:
// the file read back is the test as ended, and its counts are the list's.
void ResultsWindowTest::savedResultIsTheEndedTest() {
    QTemporaryDir dir;
    Program p;
    p.engine.HeadingText = Str("Ida");
    endTest(p);
    const QString path = dir.filePath(QStringLiteral("ida.txt"));
    p.dialogs.saveAnswers << path;
    QString shown;
    p.dialogs.onExec = [&](QDialog& d) {
        auto* results = qobject_cast<TForm7*>(&d);
        if (!results) return int(QDialog::Rejected);
        shown = results->Memo1->toPlainText();
        return runModal(d, [&] {
            // Offscreen, nothing activates a dialog by itself; a window system does.
            QApplication::setActiveWindow(&d);
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_G, Qt::AltModifier);
            d.accept();
        });
    };
    const int execs = p.dialogs.execs;
    QTest::keyClick(p.form2, Qt::Key_R, Qt::AltModifier);  // "Vis testResultat"
    QCOMPARE(p.dialogs.execs - execs, 1);                  // a heading is there: none asked for
    QCOMPARE(p.dialogs.saveRequests, QStringList{offeredName("Ida")});
    QVERIFY(p.dialogs.messages.isEmpty());

    const QByteArray bytes = readAll(path);
    const ReadResult read = ReadResultFile(bytes.toStdString());
    QVERIFY2(read.record, qPrintable(toQt(read.problem)));
    const TestRecord& r = *read.record;
    QCOMPARE(r.name, Str("Ida"));
    QCOMPARE(r.ended, LocalTimeOf(kEnded));
    QCOMPARE(r.version, std::string(RUKO_VERSION));
    QVERIFY(r.types == (std::vector<TypeMarks>{{1, "10--"}, {8, "-"}}));
    const MarkCounts c = r.totals();
    QCOMPARE(c.total(), countBefore(shown, QStringLiteral("opgaver i testen.")));
    QCOMPARE(c.right, countBefore(shown, QStringLiteral("blev besvaret korrekt")));
    QCOMPARE(c.skipped, countBefore(shown, QStringLiteral("blev sprunget over")));
    QCOMPARE(c.total(), 5);
}

void ResultsWindowTest::aBlankHeadingIsAskedForFirst_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("offered");  // the save dialog's request, or empty for none
    QTest::addColumn<QString>("message");
    QTest::newRow("a name and OK") << QStringLiteral("Bo") << true << offeredName("Bo") << QString();
    // "Fortryd" is the pupil's own no: nothing more is said.
    QTest::newRow("Fortryd") << QStringLiteral("Bo") << false << QString() << QString();
    // A file without a name would be refused by the class overview.
    QTest::newRow("OK on an empty box") << QString() << true << QString()
                                  << QStringLiteral("Skriv dit navn, før du gemmer resultatet.");
}

void ResultsWindowTest::aBlankHeadingIsAskedForFirst() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, offered);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Program p;
    endTest(p);
    QVERIFY(isBlank(p.engine.HeadingText));
    const QString path = dir.filePath(QStringLiteral("res.txt"));
    p.dialogs.saveAnswers << path;
    int saveRequestsAtHeading = -1;
    p.dialogs.onExec = [&](QDialog& d) {
        if (auto* results = qobject_cast<TForm7*>(&d)) {
            results->SpeedButton4->click();
            return int(QDialog::Accepted);
        }
        saveRequestsAtHeading = int(p.dialogs.saveRequests.size());
        return answerHeading(d, typed, ok);
    };
    const int execs = p.dialogs.execs;
    QTest::keyClick(p.form2, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(p.dialogs.execs - execs, 2);
    QCOMPARE(saveRequestsAtHeading, 0);  // the heading first, then the file
    QCOMPARE(p.dialogs.saveRequests, offered.isEmpty() ? QStringList() : QStringList{offered});
    QCOMPARE(p.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(QFile::exists(path), !offered.isEmpty());
    if (!offered.isEmpty()) {
        const ReadResult read = ReadResultFile(readAll(path).toStdString());
        QVERIFY(read.record);
        QCOMPARE(read.record->name, fromQt(typed));
    }
}

void ResultsWindowTest::aFailedSaveSaysSoAndKeepsWhatWasThere_data() {
    QTest::addColumn<QString>("target");  // in a fresh folder
    QTest::addColumn<bool>("readOnlyOldFile");
    QTest::newRow("no such folder") << QStringLiteral("gone/res.txt") << false;
    // Refused even for root, who may write anything: the old file stays whole.
    QTest::newRow("a read-only file") << QStringLiteral("res.txt") << true;
}

void ResultsWindowTest::aFailedSaveSaysSoAndKeepsWhatWasThere() {
    QFETCH(QString, target);
    QFETCH(bool, readOnlyOldFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    if (readOnlyOldFile) {
        writeFile(path, "old result");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    }
    Program p;
    p.engine.HeadingText = Str("Ida");
    endTest(p);
    p.dialogs.saveAnswers << path;
    p.dialogs.onExec = [](QDialog& d) {
        if (auto* results = qobject_cast<TForm7*>(&d)) results->SpeedButton4->click();
        return int(QDialog::Accepted);
    };
    QTest::keyClick(p.form2, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(p.dialogs.saveRequests.size(), 1);
    QCOMPARE(p.dialogs.messages, QStringList{QStringLiteral(" Det lykkedes ikke at gemme filen ")});
    if (readOnlyOldFile) QCOMPARE(readAll(path), QByteArray("old result"));
    else QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), readOnlyOldFile ? 1 : 0);
}

void ResultsWindowTest::classOverviewTablesTheSoundFilesAndListsTheRest() {
    ClassFiles files;
    Program p;
    // Cancelled: no window.
    p.form1->Klasseoversigt1->trigger();
    QCOMPARE(p.dialogs.execs, 0);
    QCOMPARE(p.dialogs.openRequests,
             QStringList{QStringLiteral(" Åbn resultatfiler |Resultatfiler (RES_*.txt *.txt);;Alle filer (*)")});

    p.dialogs.openAnswers << files.paths;
    TKlasse* shown = nullptr;
    p.dialogs.onExec = [&](QDialog& d) {
        shown = qobject_cast<TKlasse*>(&d);
        return int(QDialog::Accepted);
    };
    p.form1->Klasseoversigt1->trigger();
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), QStringLiteral("   Klasseoversigt"));

    // The tests in Danish name order; a type a pupil did not have is blank.
    QTableWidget* g1 = shown->Grid1;
    QCOMPARE(headers(g1), (QStringList{"Navn", "Afsluttet", "Type 1", "Type 8", "Rigtige", "Opgaver"}));
    QCOMPARE(g1->rowCount(), 2);
    const QString when = QString::fromStdString(TimeText(LocalTimeOf(kEnded)));
    const QStringList bo{"Bo", when, "1 af 4", "", "1", "4"};
    const QStringList ida{"Ida", when, "2 af 4", "1 af 1", "3", "5"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(cell(g1, 0, c), bo[c]);
        QCOMPARE(cell(g1, 1, c), ida[c]);
    }
    // A screen reader reads each cell, with its column's short and full name.
    QCOMPARE(spokenCell(g1, 1, 2), QStringLiteral("2 af 4"));
    QCOMPARE(spokenCell(g1, 0, 3), QStringLiteral("ikke i testen"));
    QCOMPARE(spokenHeader(g1, 2, QAccessible::Name), QStringLiteral("Type 1"));
    QCOMPARE(spokenHeader(g1, 2, QAccessible::Description), QStringLiteral("Hele tal"));
    QCOMPARE(g1->horizontalHeaderItem(2)->toolTip(), QStringLiteral("Hele tal"));
    QCOMPARE(QAccessible::queryAccessibleInterface(g1)->text(QAccessible::Name), QStringLiteral("Elever"));

    // Per task, how many got it right of the pupils who had the type.
    QTableWidget* g2 = shown->Grid2;
    QCOMPARE(headers(g2), (QStringList{"Type", "Opgave 1", "Opgave 2", "Opgave 3", "Opgave 4", "Elever"}));
    QCOMPARE(g2->rowCount(), 2);
    const QStringList type1{"1. Hele tal", "2", "1", "0", "0", "2"};
    for (int c = 0; c < 6; ++c) QCOMPARE(cell(g2, 0, c), type1[c]);
    QCOMPARE(cell(g2, 1, 1), QStringLiteral("1"));
    QCOMPARE(cell(g2, 1, 2), QString());
    QCOMPARE(cell(g2, 1, 5), QStringLiteral("1"));

    // The rest, in the order chosen, each with its reason.
    QTableWidget* g3 = shown->Grid3;
    QVERIFY(!g3->isHidden() && !shown->Label3->isHidden());
    QCOMPARE(headers(g3), (QStringList{"Fil", "Ikke med fordi"}));
    const QStringList left[] = {
        {"RES_Ida_rettet.txt", "Filen er beskadiget eller ændret: kontrolsummen passer ikke."},
        {"kopi.txt", "Samme elevs test er allerede med fra filen RES_Bo.txt."},
        {"stor.txt", "Filen er for stor til at være en resultatfil fra Ruko."},
        {"væk.txt", "Filen kan ikke læses."},
    };
    QCOMPARE(g3->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(cell(g3, r, 0), left[r][0]);
        QCOMPARE(cell(g3, r, 1), left[r][1]);
    }

    // Only sound files the next time: no list of the rest to tab through.
    p.dialogs.openAnswers << files.paths.mid(0, 2);
    p.form1->Klasseoversigt1->trigger();
    QCOMPARE(shown->Grid1->rowCount(), 2);
    QCOMPARE(shown->Grid3->rowCount(), 0);
    QVERIFY(shown->Grid3->isHidden() && shown->Label3->isHidden());
}

void ResultsWindowTest::classOverviewPrintsCopiesAndSavesForASpreadsheet() {
    ClassFiles files;
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("klasse.csv"));
    const QString pdf = out.filePath(QStringLiteral("klasse.pdf"));
    Program p;
    p.dialogs.openAnswers << files.paths;
    p.dialogs.saveAnswers << csv;
    p.dialogs.onExec = [&](QDialog& d) {
        if (auto* print = qobject_cast<QPrintDialog*>(&d)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        }
        if (auto* k = qobject_cast<TKlasse*>(&d)) {
            k->CsvButton->click();
            k->CopyButton->click();
            k->PrintButton->click();
        }
        return int(QDialog::Accepted);
    };
    QGuiApplication::clipboard()->clear();
    p.form1->Klasseoversigt1->trigger();

    // What the core makes of the same files, read here on our own.
    std::vector<ResultInput> inputs;
    for (const QString& path : files.paths) {
        const QByteArray bytes = readAll(path);
        inputs.push_back({QFileInfo(path).fileName().toStdString(), bytes.toStdString(), !QFile::exists(path)});
    }
    const ClassTable table = BuildClassTable(inputs);
    QCOMPARE(p.dialogs.saveRequests, QStringList{QStringLiteral(" Gem klasseoversigten |klasseoversigt.csv")});
    QVERIFY(p.dialogs.messages.isEmpty());
    const QByteArray written = readAll(csv);
    QCOMPARE(written, QByteArray::fromStdString(ClassTableCsv(table)));
    QVERIFY(written.startsWith("\xEF\xBB\xBFNavn;Afsluttet;Type 1;Type 8;Rigtige;Opgaver;"));

    const QString copied = QGuiApplication::clipboard()->text();
    QStringList lines;
    const StrList tableLines = ClassTableLines(table);
    for (const Str& l : tableLines.items()) lines << toQt(l);
    QCOMPARE(copied, lines.join(QLatin1Char('\n')));
    QVERIFY(copied.contains(QStringLiteral("    Filen kan ikke læses.")));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(printed.contains(QStringLiteral("Klasseoversigt: 2 tests")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Filen kan ikke læses.")));
}

// Shown as the program shows it: the keys go from the tests through the
// lists to the buttons, a button's letter presses it, Esc closes.
void ResultsWindowTest::classOverviewByTheKeyboardAlone() {
    ClassFiles files;
    Program p;
    p.dialogs.openAnswers << files.paths;
    QList<QWidget*> focusOrder;
    int result = 0;
    bool visibleAfterEsc = true;
    p.dialogs.onExec = [&](QDialog& d) {
        auto* k = qobject_cast<TKlasse*>(&d);
        if (!k) return int(QDialog::Rejected);
        result = runModal(d, [&] {
            QApplication::setActiveWindow(&d);
            focusOrder << QApplication::focusWidget();
            for (int i = 0; i < 6; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                focusOrder << QApplication::focusWidget();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);  // "Gem som CSV…"
            QTRY_COMPARE(p.dialogs.saveRequests.size(), 1);  // a letter presses its button a moment later
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            visibleAfterEsc = d.isVisible();
        });
        return result;
    };
    p.form1->Klasseoversigt1->trigger();
    TKlasse* k = p.form1->Klasse;
    QCOMPARE(focusOrder, (QList<QWidget*>{k->Grid1, k->Grid2, k->Grid3, k->PrintButton, k->CopyButton,
                                          k->CsvButton, k->CloseButton}));
    QCOMPARE(p.dialogs.saveRequests, QStringList{QStringLiteral(" Gem klasseoversigten |klasseoversigt.csv")});
    QVERIFY(!visibleAfterEsc);
    QCOMPARE(result, int(QDialog::Rejected));
}

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
