// The exercise window as a screen reader finds it through Qt's accessibility:
// the names of the boxes and buttons, the picture's description following
// the screen, and the marks and key as the window's description while they
// stand. (Offscreen, Qt reports no accessibility events: that each comes once
// is held by tools/e2e/e2e_screen_reader.sh over AT-SPI.)
#include <QAccessible>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

#include "ui/speed_button.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/toverskrif.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

namespace {

QString nameOf(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); }
QString descriptionOf(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description); }

}  // namespace

class ScreenReaderWindowTest : public QObject {
    Q_OBJECT
private slots:
    void boxesAndButtonsAreNamed();
    void pictureIsDescribedByTheScreenOnDisplay();
    void kontrolAndFacitAreAnnounced();
    void fractionBoxesAreNamedForTheirPart();
    void focusedBoxTellsItsMarkKeyAndNewType();
    void fractionBoxesFollowTheTaskTheyAreOpenOn();
    void dialogsAreNamed();
};

void ScreenReaderWindowTest::boxesAndButtonsAreNamed() {
    Program p;
    p.choose(1);
    for (int t = 1; t <= 4; ++t) {
        const QString name = nameOf(p.box(t));
        QVERIFY2(name.startsWith(QStringLiteral("Opgave %1: ").arg(t)), qPrintable(name));
        // The task's numbers, as the picture shows them.
        QVERIFY2(name.contains(toQt(p.engine.TaskSetups[t][1].Text).trimmed()), qPrintable(name));
        QVERIFY2(name.endsWith(QLatin1Char('=')), qPrintable(name));
    }
    QCOMPARE(nameOf(p.form2->SpeedButton3), QStringLiteral("Kontrol (Alt+K)"));
    QCOMPARE(nameOf(p.form2->SpeedButton4), QStringLiteral("Facit (Alt+F)"));
    QCOMPARE(nameOf(p.form2->SpeedButton14), QStringLiteral("Til foregående opgavetype (Alt+T)"));
    // SpeedButton1's hint is the flow's, and its name follows it.
    // The buttons without a letter name their keys.
    QCOMPARE(nameOf(p.form2->SpeedButton1), QStringLiteral("Udskrift af opgaverne i denne opgavetype (Ctrl+P)"));
    QCOMPARE(nameOf(p.form2->SpeedButton2), QStringLiteral("Navn eller overskrift til udskrifter (Ctrl+O)"));
    QCOMPARE(nameOf(p.form2->SpeedButton13), QStringLiteral("Kopier til Klippebordet (Ctrl+Skift+C)"));
    p.startTest({2});
    QCOMPARE(nameOf(p.form2->SpeedButton1), QStringLiteral("Udskrift af de stillede opgaver i testen (Ctrl+P)"));
    // The test's "previous type" keeps the training button's hint, but what a
    // screen reader says names the key that works there.
    QCOMPARE(p.form2->SpeedButton9->toolTip(), QStringLiteral("Til foregående opgavetype (Alt+T)"));
    QCOMPARE(nameOf(p.form2->SpeedButton9), QStringLiteral("Til foregående opgavetype (Alt+F)"));
    QCOMPARE(nameOf(p.form2->SpeedButton10), QStringLiteral("Næste opgavetype (Alt+N)"));
    // Its instruction ("Til helt tal:", "Til én decimal:", ...) before the number.
    QVERIFY2(QRegularExpression(QStringLiteral("^Opgave 1: Til .+: 1\\) [0-9.]+ =$")).match(nameOf(p.box(1))).hasMatch(),
             qPrintable(nameOf(p.box(1))));

    // Type 3 has three tasks, each under its instruction.
    p.choose(3);
    QVERIFY2(nameOf(p.box(2)).startsWith(QStringLiteral("Opgave 2: Til nærmeste")), qPrintable(nameOf(p.box(2))));
    QVERIFY(nameOf(p.box(4)).isEmpty());
}

void ScreenReaderWindowTest::pictureIsDescribedByTheScreenOnDisplay() {
    Program p;
    p.choose(1);
    QCOMPARE(nameOf(p.form2->PaintBox1), QStringLiteral("Type 1: Hele tal"));
    const QString first = descriptionOf(p.form2->PaintBox1);
    QStringList lines = first.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Type 1: Hele tal"));
    // Line t is task t's, as its box is named, the columns' blanks apart.
    for (int t = 1; t <= 4; ++t) QCOMPARE(QStringLiteral("Opgave %1: %2").arg(t).arg(lines[t].simplified()), nameOf(p.box(t)));

    // What is typed is read with its task, as the copy has it.
    QTest::keyClicks(p.box(2), QStringLiteral("42"));
    lines = descriptionOf(p.form2->PaintBox1).split(QLatin1Char('\n'));
    QVERIFY2(lines[2].endsWith(QStringLiteral("    42")), qPrintable(lines[2]));
    QCOMPARE(p.engine.AnswerSlots[2].Finished, 0);  // reading stored nothing

    // A new screen, a new description; another type, another name.
    p.form2->SpeedButton5->click();
    QVERIFY(descriptionOf(p.form2->PaintBox1) != first);
    QCOMPARE(nameOf(p.form2->PaintBox1), QStringLiteral("Type 1: Hele tal"));
    p.choose(4);
    QVERIFY(nameOf(p.form2->PaintBox1).startsWith(QStringLiteral("Type 4: ")));
    QVERIFY(descriptionOf(p.form2->PaintBox1).startsWith(nameOf(p.form2->PaintBox1) + QLatin1Char('\n')));
}

void ScreenReaderWindowTest::kontrolAndFacitAreAnnounced() {
    Program p;
    p.choose(1);
    QTest::keyClicks(p.box(1), p.correctTyped(1));
    QTest::keyClick(p.box(1), Qt::Key_Return);
    QTest::keyClicks(p.box(2), QStringLiteral("1"));  // 1 is never a result of type 1
    QVERIFY(descriptionOf(p.form2).isEmpty());

    p.form2->SpeedButton3->click();
    QCOMPARE(descriptionOf(p.form2), QStringLiteral("Opgave 1: OK\nOpgave 2: Fejl\nOpgave 3: sprunget over\nOpgave 4: sprunget over"));
    QCOMPARE(QApplication::focusWidget(), p.box(2));  // the pupil types on where he was

    // Enter moves on; the marks stand, and so do their words.
    QTest::keyClick(p.box(2), Qt::Key_Return);
    QCOMPARE(descriptionOf(p.form2).count(QStringLiteral("Fejl")), 1);

    p.form2->SpeedButton4->click();
    QCOMPARE(descriptionOf(p.form2),
             QStringLiteral("Facit:\nOpgave 1: %1\nOpgave 2: %2").arg(p.correctTyped(1), p.correctTyped(2)));

    // A key in a box takes marks and key away, and with them the words.
    QTest::keyClicks(p.box(3), QStringLiteral("5"));
    QVERIFY(descriptionOf(p.form2).isEmpty());

    // "Kontrol" pressed twice blanks the marks: nothing stands to be told.
    p.form2->SpeedButton3->click();
    QVERIFY(descriptionOf(p.form2).startsWith(QStringLiteral("Opgave 1: OK\n")));
    p.form2->SpeedButton3->click();
    QVERIFY(descriptionOf(p.form2).isEmpty());
}

void ScreenReaderWindowTest::fractionBoxesAreNamedForTheirPart() {
    Program p;
    p.choose(9);
    const QStringList parts{QStringLiteral("hele tal"), QStringLiteral("tæller"), QStringLiteral("nævner")};
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(nameOf(p.form2->FractionBox(k)), parts[k - 1]);
        QCOMPARE(descriptionOf(p.form2->FractionBox(k)), QStringLiteral("Type 9: Regning med brøktal. Opgave 1"));
    }
    QVERIFY(nameOf(p.form2->PaintBox1).startsWith(QStringLiteral("Type 9: ")));
    QVERIFY(descriptionOf(p.form2->PaintBox1).split(QLatin1Char('\n')).size() >= 3);
}

// A screen reader speaks what changes on the object with the focus: the
// focused box's own description carries its mark and key, and the heading of
// a new screen, so the pupil hears them where he types.
void ScreenReaderWindowTest::focusedBoxTellsItsMarkKeyAndNewType() {
    Program p;
    p.choose(1);
    QCOMPARE(descriptionOf(p.box(1)), QStringLiteral("Type 1: Hele tal"));
    QTest::keyClicks(p.box(1), p.correctTyped(1));
    QTest::keyClick(p.box(1), Qt::Key_Return);
    QTest::keyClicks(p.box(2), QStringLiteral("1"));
    QTest::keyClick(p.box(2), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), p.box(2));
    QCOMPARE(descriptionOf(p.box(1)), QStringLiteral("OK"));
    QCOMPARE(descriptionOf(p.box(2)), QStringLiteral("Fejl"));
    QCOMPARE(descriptionOf(p.box(3)), QStringLiteral("sprunget over"));
    QTest::keyClick(p.box(2), Qt::Key_F, Qt::AltModifier);
    QCOMPARE(descriptionOf(p.box(2)), QStringLiteral("Fejl, Facit: %1").arg(p.correctTyped(2)));
    QCOMPARE(descriptionOf(p.box(1)), QStringLiteral("OK, Facit: %1").arg(p.correctTyped(1)));
    // A task the key leaves out keeps its mark alone.
    QCOMPARE(descriptionOf(p.box(3)), QStringLiteral("sprunget over"));
    // Typing takes marks and key away: the box is back to the screen's heading.
    QTest::keyClicks(p.box(2), QStringLiteral("2"));
    QCOMPARE(descriptionOf(p.box(2)), QStringLiteral("Type 1: Hele tal"));
    // Facit alone, after the marks were erased, says only the key.
    QTest::keyClick(p.box(2), Qt::Key_F, Qt::AltModifier);
    QCOMPARE(descriptionOf(p.box(1)), QStringLiteral("Facit: %1").arg(p.correctTyped(1)));

    // Alt+T: the box keeps the focus, and its description is the new heading.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), p.box(1));
    QVERIFY2(descriptionOf(p.box(1)).startsWith(QStringLiteral("Type 2: ")), qPrintable(descriptionOf(p.box(1))));
    // In a test, Alt+N does the same.
    p.startTest({2, 5});
    QVERIFY(descriptionOf(p.box(1)).startsWith(QStringLiteral("Type 2: ")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QVERIFY2(descriptionOf(QApplication::focusWidget()).startsWith(QStringLiteral("Type 5: ")),
             qPrintable(descriptionOf(QApplication::focusWidget())));
}

// The editor's boxes are one set for every task: their description names the
// task they are open on now, with its mark and key.
void ScreenReaderWindowTest::fractionBoxesFollowTheTaskTheyAreOpenOn() {
    // Task 1 answered as a whole number, a fraction or a mixed number.
    for (const int type : {9, 11})
        for (const QString& typed : {QStringLiteral("7\r"), QStringLiteral("b3\r4\r"), QStringLiteral("1b3\r4\r")}) {
        Program p;
        p.choose(type);
        const QString heading = nameOf(p.form2->PaintBox1);
        QCOMPARE(descriptionOf(QApplication::focusWidget()), heading + QStringLiteral(". Opgave 1"));
        for (const QChar k : typed) {
            if (k == QLatin1Char('\r')) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else QTest::keyClicks(QApplication::focusWidget(), QString(k));
        }
        QCOMPARE(p.form2->Flow().editor().CurrentTask(), 2);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now == p.form2->Edit1 || now == p.form2->Edit2 || now == p.form2->Edit3);
        QCOMPARE(descriptionOf(now), heading + QStringLiteral(". Opgave 2"));
        QTest::keyClick(now, Qt::Key_K, Qt::AltModifier);
        QVERIFY2(descriptionOf(p.form2->Edit1).startsWith(heading + QStringLiteral(". Opgave ")),
                 qPrintable(descriptionOf(p.form2->Edit1)));
        QVERIFY2(descriptionOf(p.form2->Edit1).contains(QStringLiteral(": ")), qPrintable(descriptionOf(p.form2->Edit1)));
        }
}

void ScreenReaderWindowTest::dialogsAreNamed() {
    Program p;
    p.choose(1);
    // The heading dialog's box is named by its label.
    TOverskrif& heading = *p.form1->Overskrif;
    QCOMPARE(nameOf(heading.Edit1), QStringLiteral("Navn eller overskrift til udskrifter"));
    QCOMPARE(heading.Label1->buddy(), heading.Edit1);
    // The yes/no window by its question.
    TForm6& ask = *p.form1->Form6;
    QTimer::singleShot(0, &ask, [&] { ask.OKButton->click(); });
    QVERIFY(ask.ask(QStringLiteral("Hvis du afslutter testen kan der ikke"),
                    QStringLiteral("rettes mere. Skal testen afsluttes?")));
    QCOMPARE(nameOf(&ask), QStringLiteral("Hvis du afslutter testen kan der ikke rettes mere. Skal testen afsluttes?"));
    // The result list.
    TForm7& results = *p.form1->Form7;
    QCOMPARE(nameOf(results.Memo1), QStringLiteral("Testresultater"));
    QCOMPARE(nameOf(results.SpeedButton3), QStringLiteral("Kopier til Klippebordet (Ctrl+Skift+C)"));
}

QTEST_MAIN(ScreenReaderWindowTest)
#include "screen_reader_window_test.moc"
