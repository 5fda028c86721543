// The exercise window as a screen reader finds it through Qt's accessibility:
// the names of the boxes and buttons, the picture's description following
// the screen, and the marks and key as the window's description while they
// stand. (Offscreen, Qt reports no accessibility events: that each comes once
// is held by tools/e2e/e2e_screen_reader.sh over AT-SPI.)
#include <QAccessible>
#include <QRegularExpression>
#include <QtTest>

#include "ui/speed_button.h"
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
    QCOMPARE(nameOf(p.form2->SpeedButton1), QStringLiteral("Udskrift af opgaverne i denne opgavetype"));
    p.startTest({2});
    QCOMPARE(nameOf(p.form2->SpeedButton1), QStringLiteral("Udskrift af de stillede opgaver i testen"));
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
        QCOMPARE(descriptionOf(p.form2->FractionBox(k)), QStringLiteral("Opgave 1"));
    }
    QVERIFY(nameOf(p.form2->PaintBox1).startsWith(QStringLiteral("Type 9: ")));
    QVERIFY(descriptionOf(p.form2->PaintBox1).split(QLatin1Char('\n')).size() >= 3);
}

QTEST_MAIN(ScreenReaderWindowTest)
#include "screen_reader_window_test.moc"
