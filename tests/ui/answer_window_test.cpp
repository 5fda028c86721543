// Answers typed into the real boxes stay what the pupil typed: a test over all
// twenty types answered right, fraction answers corrected by clicks on their
// parts, training through every type in both directions (so that every change
// of box width is crossed), and the reported ways an answer was lost.
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>

#include "flow/answers.h"
#include "fractions/fraction_tasks.h"
#include "ui/speed_button.h"
#include "ui/tform7.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

namespace {

// The middle of part `part` of task t's answer when the answer is of `form`,
// where PaintBox1 shows it.
QPoint PartMiddle(const Program& p, int t, AnswerForm form, int part) {
    const Engine& e = p.engine;
    const AnswerPartPlace a = PlaceOfAnswerPart(e, t, form, part);
    return p.at(e.ColX(a.column) + a.width / 2, e.RowY(a.line) + a.height / 2);
}

// The right answer of text task t as the pupil types it, no longer than its box takes.
QString RightText(const Program& p, int t) {
    QString s = toQt(NormaliseAnswer(p.correct(t)));
    const int limit = p.box(t)->maxLength();
    return s.left(limit);
}

QWidget* focused() { return QApplication::focusWidget(); }

// Keys as a keyboard sends them, each to the box that has the focus then
// ("b" moves it to the numerator); "\r" is Enter.
void Keys(const QString& keys) {
    for (const QChar k : keys) {
        if (k == QLatin1Char('\r')) QTest::keyClick(focused(), Qt::Key_Return);
        else QTest::keyClicks(focused(), QString(k));
    }
}

}  // namespace

class AnswerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aTestOverAllTwentyTypesTypedIntoTheBoxes();
    void trainingThroughEveryTypeBothWays();
    void reportedLossesOfFractionAnswers();
    void aShorterBoxNeverCutsAnAnswer();

private:
    // Types the right answers of the screen on display into its boxes. On a
    // fraction screen each task is chosen by a click, and mixed numbers are
    // typed with a wrong numerator first and corrected by a click on it.
    void answerScreen(Program& p);
};

void AnswerWindowTest::answerScreen(Program& p) {
    const int type = p.engine.CurrentType();
    if (!IsFractionType(type)) {
        for (int t = 1; t <= TasksPerScreen(type); ++t) {
            QVERIFY2(p.box(t)->isVisible(), "every task has its box");
            QCOMPARE(p.box(t)->text(), QString());  // a new screen starts empty
            const QString right = RightText(p, t);
            QTest::keyClicks(p.box(t), right);
            QTest::keyClick(p.box(t), Qt::Key_Return);
            QCOMPARE(p.box(t)->text(), right);
        }
        for (int t = 1; t <= TasksPerScreen(type); ++t)
            QCOMPARE(p.engine.AnswerSlots[t].Parts[1].EnteredText, fromQt(p.box(t)->text()));
        return;
    }
    for (int t = 1; t <= TasksPerScreen(type); ++t) {
        const TAnswerSlot& a = p.engine.AnswerSlots[t];
        const QString n1 = QString::number(a.Parts[1].CorrectNumber);
        const QString n2 = QString::number(a.Parts[2].CorrectNumber);
        const QString n3 = QString::number(a.Parts[3].CorrectNumber);
        QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, t, AnswerForm::Whole, 1));
        QCOMPARE(p.form2->Flow().editor().CurrentTask(), t);
        QCOMPARE(focused(), p.form2->Edit1);
        if (a.Kind == AnswerForm::Whole) {
            Keys(n1 + QStringLiteral("\r"));
        } else if (a.Kind == AnswerForm::Fraction) {
            Keys(QStringLiteral("b") + n1 + QStringLiteral("\r") + n2 + QStringLiteral("\r"));
        } else {
            const QString wrong = QString::number(a.Parts[2].CorrectNumber + 1);
            Keys(n1 + QStringLiteral("b") + wrong + QStringLiteral("\r") + n3 + QStringLiteral("\r"));
            QCOMPARE(a.Parts[2].EnteredText, Fmt(a.Parts[2].CorrectNumber + 1, 2, 0));
            // The numerator corrected by a click on it: the whole number stays whole.
            QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, t, AnswerForm::Mixed, 2));
            QCOMPARE(focused(), p.form2->Edit2);
            QCOMPARE(p.form2->Edit1->text(), n1);
            QTest::keyClicks(p.form2->Edit2, n2);
            QTest::keyClick(p.form2->Edit2, Qt::Key_Return);
        }
        QCOMPARE(a.EnteredKind, a.Kind);
        for (int k = 1; k <= PartCount(a.Kind); ++k) QCOMPARE(a.Parts[k].EnteredNumber, a.Parts[k].CorrectNumber);
        const CheckResult c = CheckAnswer(p.engine, t);
        QVERIFY(c.valueCorrect && c.formCorrect);
        // What is drawn is the stored answer: its parts stand at their places.
        for (int k = 1; k <= PartCount(a.Kind); ++k) {
            bool drawn = false;
            for (const auto& d : p.tee->rec.texts) drawn = drawn || d.text == a.Parts[k].EnteredText.bytes();
            QVERIFY2(drawn, qPrintable(QStringLiteral("part %1 of task %2 drawn").arg(k).arg(t)));
        }
    }
}

void AnswerWindowTest::aTestOverAllTwentyTypesTypedIntoTheBoxes() {
    Program p;
    p.startTest({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    QCOMPARE(p.engine.TypeCount, 20);
    for (int pos = 1; pos <= 20; ++pos) {
        QCOMPARE(p.engine.CurrentPos, pos);
        answerScreen(p);
        if (QTest::currentTestFailed()) {
            qWarning("at type %d", p.engine.CurrentType());
            return;
        }
        if (pos < 20) p.form2->SpeedButton10->click();
    }
    // Back to the first type and forth again: every answer is where it was left.
    for (int pos = 20; pos > 1; --pos) p.form2->SpeedButton9->click();
    QCOMPARE(p.engine.CurrentPos, 1);
    for (int t = 1; t <= 4; ++t) QCOMPARE(p.box(t)->text(), RightText(p, t));
    p.dialogs.yesAnswer = true;
    p.form2->SpeedButton7->click();
    QVERIFY(p.engine.Mode.TestEnded());

    QString shown;
    p.dialogs.onExec = [&shown](QDialog& d) {
        if (auto* f7 = qobject_cast<TForm7*>(&d)) shown = f7->Memo1->toPlainText();
        return int(QDialog::Accepted);
    };
    p.form2->SpeedButton8->click();
    const QStringList lines = shown.split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("44 opgaver i testen.")), qPrintable(shown));
    QVERIFY2(lines.contains(QStringLiteral("44 blev besvaret korrekt")), qPrintable(shown));
}

void AnswerWindowTest::trainingThroughEveryTypeBothWays() {
    Program p;
    p.choose(1);
    auto checkScreen = [&p] {
        const int type = p.engine.CurrentType();
        p.form2->SpeedButton3->click();  // "Kontrol"
        for (int t = 1; t <= TasksPerScreen(type); ++t) {
            const CheckResult c = CheckAnswer(p.engine, t);
            QVERIFY2(c.valueCorrect && c.formCorrect, qPrintable(QStringLiteral("type %1 task %2").arg(type).arg(t)));
            if (!IsFractionType(type)) {
                QCOMPARE(p.markPixels(kRed, t), 0);
                QVERIFY(p.markPixels(kBlue, t) > 0);
            }
        }
    };
    for (int type = 1; type <= 20; ++type) {
        QCOMPARE(p.engine.CurrentType(), type);
        answerScreen(p);
        checkScreen();
        if (QTest::currentTestFailed()) return;
        if (type < 20) p.form2->SpeedButton6->click();
    }
    for (int type = 19; type >= 1; --type) {
        p.form2->SpeedButton14->click();
        QCOMPARE(p.engine.CurrentType(), type);
        answerScreen(p);
        checkScreen();
        if (QTest::currentTestFailed()) return;
    }
}

// The ways fraction answers were lost, each in the running window.
void AnswerWindowTest::reportedLossesOfFractionAnswers() {
    auto drawnTexts = [](Program& p) {
        QStringList out;
        for (const auto& d : p.tee->rec.texts) out << QString::fromStdString(d.text);
        return out;
    };
    {
        // 12 7/8, the numerator clicked and corrected: the whole number stays 12.
        Program p;
        p.choose(9);
        Keys(QStringLiteral("12b7\r8\r"));
        QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, 1, AnswerForm::Mixed, 2));
        QCOMPARE(p.form2->Edit1->text(), QStringLiteral("12"));
        QTest::keyClicks(p.form2->Edit2, QStringLiteral("5"));
        QTest::keyClick(p.form2->Edit2, Qt::Key_Return);
        const TAnswerSlot& a = p.engine.AnswerSlots[1];
        QCOMPARE(a.EnteredKind, AnswerForm::Mixed);
        QCOMPARE(a.Parts[1].EnteredText, Str(" 12"));
        QCOMPARE(a.Parts[2].EnteredText, Str(" 5"));
        QCOMPARE(a.Parts[3].EnteredText, Str(" 8"));
    }
    {
        // In a test, "7" in task 1's box, a click on task 2's row, Enter: task 1 gets the 7.
        Program p;
        p.startTest({9});
        QTest::keyClicks(p.form2->Edit1, QStringLiteral("7"));
        QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, 2, AnswerForm::Whole, 1));
        QCOMPARE(p.form2->Flow().editor().CurrentTask(), 1);
        QTest::keyClick(p.form2->Edit1, Qt::Key_Return);
        QCOMPARE(p.engine.AnswerSlots[1].Parts[1].EnteredText, Str("  7"));
        QCOMPARE(p.engine.AnswerSlots[2].Parts[1].EnteredText, Str());
    }
    {
        // 3/4, "Start helt forfra", a click on task 2: task 1 is still 3/4, on screen too.
        Program p;
        p.choose(9);
        Keys(QStringLiteral("b3\r4\r"));
        QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, 1, AnswerForm::Fraction, 1));
        p.form2->SpeedButton12->click();
        p.tee->rec.clear();
        QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, 2, AnswerForm::Whole, 1));
        const TAnswerSlot& a = p.engine.AnswerSlots[1];
        QCOMPARE(a.EnteredKind, AnswerForm::Fraction);
        QCOMPARE(FractionAnswerText(p.engine, 1), Str(" 3/4"));
        QVERIFY(drawnTexts(p).contains(QStringLiteral(" 3")) && drawnTexts(p).contains(QStringLiteral(" 4")));
    }
    {
        // 1 2/3, start over, "4 b", the numerator left empty, "7 Enter": stored as shown, 4 _/7.
        Program p;
        p.choose(9);
        Keys(QStringLiteral("1b2\r3\r"));
        QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, PartMiddle(p, 1, AnswerForm::Mixed, 1));
        p.form2->SpeedButton12->click();
        QTest::keyClicks(p.form2->Edit1, QStringLiteral("4b"));
        QTest::mouseClick(p.form2->Edit3, Qt::LeftButton);
        p.form2->Edit3->setFocus();
        QTest::keyClicks(p.form2->Edit3, QStringLiteral("7"));
        QTest::keyClick(p.form2->Edit3, Qt::Key_Return);
        const TAnswerSlot& a = p.engine.AnswerSlots[1];
        QCOMPARE(a.EnteredKind, AnswerForm::Mixed);
        QCOMPARE(a.Parts[1].EnteredText, Str("  4"));
        QCOMPARE(a.Parts[2].EnteredText, Str());
        QCOMPARE(a.Parts[3].EnteredText, Str(" 7"));
        ScoreScreen(p.engine);
        QCOMPARE(p.engine.TaskResults[9][1], TaskResult::Skipped);
    }
    {
        // "12 b 3 Enter", the whole box emptied, "4 Enter": a fraction 3/4 drawn as one.
        Program p;
        p.choose(9);
        Keys(QStringLiteral("12b3\r"));
        p.form2->Edit1->setFocus();
        QTest::keyClick(p.form2->Edit1, Qt::Key_Backspace);
        QTest::keyClick(p.form2->Edit1, Qt::Key_Backspace);
        p.form2->Edit3->setFocus();
        p.tee->rec.clear();
        QTest::keyClicks(p.form2->Edit3, QStringLiteral("4"));
        QTest::keyClick(p.form2->Edit3, Qt::Key_Return);
        const TAnswerSlot& a = p.engine.AnswerSlots[1];
        QCOMPARE(a.EnteredKind, AnswerForm::Fraction);
        QCOMPARE(FractionAnswerText(p.engine, 1), Str(" 3/4"));
        const auto* num = p.tee->rec.findText(" 3");
        const auto* den = p.tee->rec.findText(" 4");
        QVERIFY(num && den);
        QVERIFY2(den->y > num->y + 20, "the denominator stands under the numerator");
    }
}

// A new screen's box of another width shows nothing of the last screen's
// answer, and a screen come back to shows its answer whole.
void AnswerWindowTest::aShorterBoxNeverCutsAnAnswer() {
    Program p;
    p.startTest({3, 4, 13, 14, 15, 16});
    std::vector<QString> typed;
    for (int pos = 1; pos <= 6; ++pos) {
        const QString right = RightText(p, 1);
        QCOMPARE(p.box(1)->text(), QString());
        QTest::keyClicks(p.box(1), right);
        QTest::keyClick(p.box(1), Qt::Key_Return);
        typed.push_back(p.box(1)->text());
        if (pos < 6) QTest::keyClick(p.box(1), Qt::Key_N, Qt::AltModifier);
    }
    for (int pos = 6; pos >= 1; --pos) {
        QCOMPARE(p.engine.CurrentPos, pos);
        QCOMPARE(p.box(1)->text(), typed[static_cast<std::size_t>(pos - 1)]);
        QCOMPARE(p.engine.AnswerSlots[1].Parts[1].EnteredText, fromQt(typed[static_cast<std::size_t>(pos - 1)]));
        if (pos > 1) p.form2->SpeedButton9->click();
    }
}

QTEST_MAIN(AnswerWindowTest)
#include "answer_window_test.moc"
