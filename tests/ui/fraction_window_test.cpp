// The fraction editor in the exercise window: real boxes, real keys and
// clicks, the reminder note, "Kontrol" and "Facit" on a fraction screen.
#include <QInputMethodEvent>
#include <QtTest>

#include "fractions/fraction_tasks.h"
#include "ui/speed_button.h"
#include "ui/tform8.h"
#include "ui/tform9.h"
#include <QPushButton>
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::testing::DrawnText;
using ruko::ui::testing::Program;

class FractionWindowTest : public QObject {
    Q_OBJECT
private slots:
    void screenOpensTask1sWholeBox_data();
    void screenOpensTask1sWholeBox();
    void mixedAnswerTypedIntoTheRealBoxes();
    void clickOnAFinishedPartReopensItWithTheReminder();
    void escapeAndStartOver();
    void kontrolAndFacit();
    void clicksOnATextScreenOpenNoFractionBox();
    void keyHelpWindowFromTheHelpMenu();
    void textByOtherWaysHoldsToTheKeyRule_data();
    void textByOtherWaysHoldsToTheKeyRule();
};

namespace {
QLineEdit* focused() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The pupil's answer of task t made right or wrong on purpose.
QString rightAnswer(const Program& p, int t) {
    const TAnswerSlot& a = p.engine.AnswerSlots[t];
    const auto n = [&a](int k) { return QString::number(a.Parts[k].CorrectNumber); };
    if (a.Kind == AnswerForm::Whole) return n(1);
    if (a.Kind == AnswerForm::Fraction) return QStringLiteral("b") + n(1) + QStringLiteral("\n") + n(2);
    return n(1) + QStringLiteral("b") + n(2) + QStringLiteral("\n") + n(3);
}

// Types "w b n <Enter> d <Enter>", "b n <Enter> d <Enter>" or "w <Enter>",
// each key into whichever box has the focus then, as a keyboard does.
void typeParts(const QString& answer) {
    for (const QString& s : answer.split(QLatin1Char('\n'))) {
        for (const QChar ch : s) QTest::keyClicks(focused(), QString(ch));
        QTest::keyClick(focused(), Qt::Key_Return);
    }
}
}  // namespace

void FractionWindowTest::screenOpensTask1sWholeBox_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("box");
    QTest::newRow("type 9") << 9 << QRect(334, 115, 80, 68);
    QTest::newRow("type 11") << 11 << QRect(294, 115, 80, 68);
}

void FractionWindowTest::screenOpensTask1sWholeBox() {
    QFETCH(int, type);
    QFETCH(QRect, box);
    Program p;
    p.choose(type);
    QVERIFY(p.dialogs.messages.isEmpty());
    QCOMPARE(p.engine.CurrentPos, type);
    QVERIFY(p.engine.FractionMode());
    QVERIFY(p.form2->Edit1->isVisible());
    QCOMPARE(p.form2->Edit1->geometry(), p.over(box));
    QCOMPARE(focused(), p.form2->Edit1);
    QVERIFY(!p.form2->Edit2->isVisible() && !p.form2->Edit3->isVisible());
    for (int t = 1; t <= 4; ++t) QVERIFY(!p.box(t)->isVisible());
    QVERIFY(p.form2->Bevel3->isVisible());
    QVERIFY(p.form2->SpeedButton11->isVisible() && p.form2->SpeedButton11->isEnabled());
    QVERIFY(p.form2->SpeedButton12->isVisible() && !p.form2->SpeedButton12->isEnabled());
    // Types 9 and 11 are no longer skipped by "Ny opgavetype".
    QVERIFY(p.form2->SpeedButton6->isEnabled() && p.form2->SpeedButton14->isEnabled());
    // The numbers are on the picture: large blue digits where task 1's whole part goes.
    QVERIFY(p.count(kBlue, 54, 96 + 16, 60, 60) > 100);
}

void FractionWindowTest::mixedAnswerTypedIntoTheRealBoxes() {
    Program p;
    p.choose(9);
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("12"));
    QVERIFY(p.form2->SpeedButton11->isEnabled());
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("b"));
    QCOMPARE(p.form2->Edit1->text(), QStringLiteral("12"));  // "b" never reaches a box
    QVERIFY(p.form2->Edit2->isVisible() && p.form2->Edit3->isVisible());
    QCOMPARE(focused(), p.form2->Edit2);
    QVERIFY(!p.form2->SpeedButton11->isEnabled());
    QTest::keyClicks(p.form2->Edit2, QStringLiteral("7"));
    QTest::keyClick(p.form2->Edit2, Qt::Key_Return);
    QCOMPARE(focused(), p.form2->Edit3);
    QTest::keyClicks(p.form2->Edit3, QStringLiteral("8"));
    QTest::keyClick(p.form2->Edit3, Qt::Key_Return);

    const TAnswerSlot& a = p.engine.AnswerSlots[1];
    QCOMPARE(a.EnteredKind, AnswerForm::Mixed);
    QCOMPARE(int(a.Finished), 1);
    QCOMPARE(a.Parts[1].EnteredText, Str(" 12"));
    QCOMPARE(a.Parts[2].EnteredText, Str(" 7"));
    QCOMPARE(a.Parts[3].EnteredText, Str(" 8"));
    QCOMPARE(a.Parts[2].EnteredNumber, 7);
    // Drawn where the mixed number's parts go: whole part large, the fraction
    // small with its bar under the numerator.
    QVERIFY(p.tee->rec.findText(" 12"));
    QVERIFY(p.count(kBlue, 8 * 34 + 46, 16 * 5 + 35 - 3, 80, 60) > 100);
    QVERIFY(p.count(kBlue, 8 * 46 + 46, 16 * 7 + 35 - 1, 48, 3) > 60);
    // Task 1 is done and the mouse was not used: task 2's whole box is open.
    QCOMPARE(p.form2->Flow().editor().CurrentTask(), 2);
    QCOMPARE(focused(), p.form2->Edit1);
    QCOMPARE(p.form2->Edit1->geometry(), p.over(QRect(334, 211, 80, 68)));
    QVERIFY(p.form2->Edit1->text().isEmpty());
    QVERIFY(!p.form2->Edit2->isVisible());
}

void FractionWindowTest::clickOnAFinishedPartReopensItWithTheReminder() {
    Program p;
    p.choose(9);
    typeParts(QStringLiteral("3b1\n4"));
    QCOMPARE(p.engine.AnswerSlots[1].EnteredKind, AnswerForm::Mixed);
    QTest::keyClick(focused(), Qt::Key_Return);  // task 2 left empty: its box closes
    QVERIFY(!p.form2->Edit1->isVisible());
    auto* note = p.form1->Form8.get();
    QVERIFY(!note->isVisible());

    // The numerator of task 1's mixed number: column 47, line 5 of the fraction grid.
    QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, p.at(8 * 47 + 46 + 10, 16 * 5 + 35 + 20));
    QVERIFY(p.form2->Edit2->isVisible());
    QVERIFY(p.form2->Edit2->text().isEmpty());
    QCOMPARE(focused(), p.form2->Edit2);
    QCOMPARE(p.form2->Edit3->text(), QStringLiteral("4"));  // kept, as typed, for the new numerator
    QVERIFY(note->isVisible());
    QCOMPARE(note->Label1->text(), QStringLiteral("  3"));
    QCOMPARE(note->Label2->text(), QStringLiteral(" 1"));
    QCOMPARE(note->Label3->text(), QStringLiteral(" 4"));
    QVERIFY(note->Label4->isVisible());
    QVERIFY(p.form2->SpeedButton11->isEnabled() && p.form2->SpeedButton12->isEnabled());

    QTest::keyClicks(p.form2->Edit2, QStringLiteral("3"));
    QTest::keyClick(p.form2->Edit2, Qt::Key_Return);
    QVERIFY(!note->isVisible());
    QCOMPARE(p.engine.AnswerSlots[1].Parts[2].EnteredText, Str(" 3"));
    QCOMPARE(p.engine.AnswerSlots[1].Parts[3].EnteredText, Str(" 4"));
    QCOMPARE(p.form2->Flow().editor().CurrentTask(), 1);  // the mouse was used: no move to task 2
    QVERIFY(!p.form2->Edit1->isVisible() && !p.form2->Edit2->isVisible());
}

void FractionWindowTest::escapeAndStartOver() {
    Program p;
    p.choose(11);
    // "b" in the empty whole box starts a plain fraction; Esc cancels it.
    // Until an answer is finished its kind is the boxes' draft.
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("b"));
    QVERIFY(!p.form2->Edit1->isVisible());
    QCOMPARE(p.form2->Flow().editor().DraftKind(), AnswerForm::Fraction);
    QTest::keyClick(p.form2->Edit2, Qt::Key_Escape);
    QVERIFY(!p.form2->Edit2->isVisible() && !p.form2->Edit3->isVisible());
    QCOMPARE(p.form2->Flow().editor().DraftKind(), AnswerForm::None);
    QVERIFY(p.form2->SpeedButton11->isEnabled());
    // "Start over" opens the whole box again.
    p.form2->SpeedButton12->click();
    QVERIFY(p.form2->Edit1->isVisible());
    QCOMPARE(focused(), p.form2->Edit1);
    QCOMPARE(p.form2->Flow().editor().DraftKind(), AnswerForm::Whole);
    // With a whole part, Esc in the numerator goes back to the whole box.
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("5"));
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("b"));
    QCOMPARE(p.form2->Flow().editor().DraftKind(), AnswerForm::Mixed);
    QTest::keyClick(p.form2->Edit2, Qt::Key_Escape);
    QCOMPARE(p.form2->Flow().editor().DraftKind(), AnswerForm::Whole);
    QCOMPARE(focused(), p.form2->Edit1);
    QCOMPARE(p.form2->Edit1->text(), QStringLiteral("5"));
}

void FractionWindowTest::kontrolAndFacit() {
    Program p;
    p.choose(9);
    typeParts(rightAnswer(p, 1));
    // Task 2: a wrong whole number.
    typeParts(QStringLiteral("99"));
    QCOMPARE(int(p.engine.AnswerSlots[2].Finished), 1);
    p.tee->rec.clear();
    QTest::keyClick(p.form2, Qt::Key_K, Qt::AltModifier);
    QVERIFY(p.engine.Mode.MarksShown());
    const DrawnText* ok = p.tee->rec.findText("OK");
    const DrawnText* fejl = p.tee->rec.findText("Fejl");
    QVERIFY(ok && fejl);
    QCOMPARE(ok->x, 470);
    QCOMPARE(ok->y, p.engine.AnswerSlots[1].AnchorY);
    QCOMPARE(fejl->y, p.engine.AnswerSlots[2].AnchorY);
    QVERIFY(p.count(kBlue, 470, p.engine.AnswerSlots[1].AnchorY, 40, 24) > 20);

    p.tee->rec.clear();
    QTest::keyClick(p.form2, Qt::Key_F, Qt::AltModifier);
    const Str key1 = CorrectAnswerText(p.engine, 1, 255);
    const DrawnText* k = p.tee->rec.findText(key1.bytes());
    QVERIFY(k);
    QCOMPARE(k->x, 570);
    QCOMPARE(k->y, p.engine.AnswerSlots[1].AnchorY);
    QVERIFY(p.tee->rec.findText("Facit:"));
}

void FractionWindowTest::clicksOnATextScreenOpenNoFractionBox() {
    Program p;
    p.choose(1);
    const TAnswerSlot before = p.engine.AnswerSlots[2];
    QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, p.at(300, 96 * 2 + 40));
    QVERIFY(!p.form2->Edit1->isVisible());
    QCOMPARE(p.engine.AnswerSlots[2].Parts[1].Column, before.Parts[1].Column);
    QCOMPARE(p.engine.AnswerSlots[2].Parts[1].Line, before.Parts[1].Line);
}

void FractionWindowTest::keyHelpWindowFromTheHelpMenu() {
    Program p;
    p.choose(9);
    auto* help = p.form1->Form9.get();
    p.dialogs.onExec = [help](QDialog& d) {
        if (&d != help) return int(QDialog::Rejected);
        QTimer::singleShot(0, help, [help] {
            QVERIFY(QTest::qWaitForWindowActive(help));
            QTest::keyClick(help->OKButton, Qt::Key_Return);
        });
        QTimer::singleShot(5000, help, [help] { help->done(-1); });
        return d.exec();
    };
    p.form1->Taster1->trigger();
    QCOMPARE(p.dialogs.execs, 1);
    QCOMPARE(help->result(), int(QDialog::Accepted));
    QCOMPARE(help->size(), QSize(427, 273));
    QStringList texts;
    for (auto* l : help->findChildren<QLabel*>()) texts << l->text();
    QVERIFY(texts.contains(QStringLiteral("b          start skrivning af brøk")));
    QVERIFY(texts.contains(QStringLiteral("Enter-tast   afslut tal")));
}

// Text reaches a box by the input method (dead keys, compose) and by insert
// (the paste path) as well as by keys: the fraction boxes take only what
// their key rule takes, whichever way.
void FractionWindowTest::textByOtherWaysHoldsToTheKeyRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits") << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("a minus") << QStringLiteral("-3") << QStringLiteral("-3");
    QTest::newRow("an accented letter") << QStringLiteral("\u00e9") << QString();
    QTest::newRow("a letter among digits") << QStringLiteral("1x") << QString();
    QTest::newRow("a blank") << QStringLiteral(" 4") << QString();
    QTest::newRow("not Windows-1252") << QStringLiteral("\u65e5") << QString();
}

void FractionWindowTest::textByOtherWaysHoldsToTheKeyRule() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    Program p;
    p.choose(9);
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("b"));
    QLineEdit* numerator = p.form2->Edit2;
    QVERIFY(numerator->isVisible());
    QInputMethodEvent compose;
    compose.setCommitString(text);
    QApplication::sendEvent(numerator, &compose);
    QCOMPARE(numerator->text(), kept);
    numerator->setText(QString());
    numerator->insert(text);
    QCOMPARE(numerator->text(), kept);
    QCOMPARE(p.form2->Flow().editor().view().boxes[1].text, fromQt(kept));
}

QTEST_MAIN(FractionWindowTest)
#include "fraction_window_test.moc"
