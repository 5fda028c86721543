// A test taken in the real windows: the selection, moving back and forth by
// the toolbar's keys, the end question, and the result window.
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/speed_button.h"
#include "ui/tform7.h"
#include "ui/tvalgtst.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

// Runs a test through the main window and the exercise window, driven by keys, with dialogs
// answered by script.
class TestModeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void selectionStartsATestInAscendingOrder();
    void cancelledSelectionChangesNothingOnScreen();
    void movingByKeysKeepsTheAnswers();
    void endQuestionAndResults();
};

void TestModeWindowTest::selectionStartsATestInAscendingOrder() {
    Program p;
    // The types are chosen out of order. The engine must sort them, so 17, 3, 9 become positions
    // 1..3 = 3, 9, 17, and TypeSequence is read from index 1.
    p.startTest({17, 3, 9});
    QCOMPARE(p.engine.TypeCount, 3);
    QCOMPARE(p.engine.TypeSequence[1], 3);
    QCOMPARE(p.engine.TypeSequence[2], 9);
    QCOMPARE(p.engine.TypeSequence[3], 17);
    QVERIFY(p.engine.Mode.TestMode());
    QCOMPARE(p.form2->Label1->text(), QStringLiteral("Test"));
    // At the first of three positions, SpeedButton9 is off and SpeedButton10 on.
    // movingByKeysKeepsTheAnswers shows that 10 goes off at the last position.
    QVERIFY(p.form2->SpeedButton7->isVisible() && p.form2->SpeedButton7->isEnabled());
    QVERIFY(!p.form2->SpeedButton8->isEnabled());
    QVERIFY(!p.form2->SpeedButton9->isEnabled() && p.form2->SpeedButton10->isEnabled());
    QVERIFY(!p.form2->SpeedButton3->isVisible());
    QVERIFY(!p.form2->SpeedButton1->isEnabled());
    // While a test runs, the main window's Test command and both print entries are disabled.
    QVERIFY(!p.form1->Test->isEnabled());
    QVERIFY(!p.form1->Udskriv1->isEnabled());
    QVERIFY(!p.form1->PrintOpgaver->menuAction()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), p.box(1));
}

void TestModeWindowTest::cancelledSelectionChangesNothingOnScreen() {
    Program p;
    p.choose(5);
    const StrList lines = p.engine.TemplateLines;
    // Rejecting the selection dialog must leave the training screen exactly as it was.
    p.dialogs.onExec = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    p.form1->Test->trigger();
    QCOMPARE(p.dialogs.execs, 1);
    QCOMPARE(p.form2->Label1->text(), QStringLiteral("Træning"));
    QVERIFY(p.form2->SpeedButton3->isVisible());
    QVERIFY(p.box(1)->isVisible());
    QCOMPARE(p.engine.CurrentPos, 5);  // the toolbar goes on from the screen on display
    QVERIFY(!p.engine.Mode.TestChosen());
    QVERIFY(p.form1->Test->isEnabled());
    QVERIFY(p.form2->SpeedButton14->isEnabled());
}

void TestModeWindowTest::movingByKeysKeepsTheAnswers() {
    Program p;
    p.startTest({3, 9, 12});
    QTest::keyClicks(p.box(1), QStringLiteral("602 kr"));
    // This snapshot of the type-3 setups is compared after returning, which proves that going back
    // does not make new numbers.
    const TaskSetupArray type3 = p.engine.TaskSetups;
    QTest::keyClick(p.box(1), Qt::Key_N, Qt::AltModifier);  // "Næste opgavetype"
    QCOMPARE(p.engine.CurrentPos, 2);
    // Position 2 is type 9. Its screen uses Edit1 in place of the answer boxes.
    QVERIFY(p.engine.FractionMode());
    QVERIFY(p.form2->Edit1->isVisible());
    QVERIFY(!p.box(1)->isVisible() && !p.box(3)->isVisible());
    QTest::keyClicks(p.form2->Edit1, QStringLiteral("7"));
    QTest::keyClick(p.form2->Edit1, Qt::Key_Return);
    // Enter moved the focus on, so the key goes to whatever widget now has it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(p.engine.CurrentPos, 3);
    QVERIFY(!p.form2->SpeedButton10->isEnabled());
    QVERIFY(!p.form2->Edit1->isVisible());
    // Back by Alt+F, twice: the fraction screen with its answer drawn, then type 3.
    QTest::keyClick(p.box(1), Qt::Key_F, Qt::AltModifier);
    QCOMPARE(p.engine.CurrentPos, 2);
    // The fraction answer is kept as "  7" and drawn again when the screen is revisited.
    QCOMPARE(p.engine.AnswerSlots[1].Parts[1].EnteredText, Str("  7"));
    QVERIFY(p.tee->rec.findText("  7"));
    for (int t = 1; t <= 4; ++t) QVERIFY(!p.box(t)->isVisible());
    // Alt+F is sent to the window itself, so the shortcut works wherever the focus is.
    QTest::keyClick(p.form2, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(p.engine.CurrentPos, 1);
    QCOMPARE(p.engine.TaskSetups, type3);
    // The typed amount is back in its box, unchanged.
    QCOMPARE(p.box(1)->text(), QStringLiteral("602 kr"));
    QVERIFY(!p.form2->SpeedButton9->isEnabled() && p.form2->SpeedButton10->isEnabled());
    QCOMPARE(QApplication::focusWidget(), p.box(1));
}

void TestModeWindowTest::endQuestionAndResults() {
    Program p;
    p.startTest({1, 8});
    // "Nej" keeps the test running.
    p.dialogs.yesAnswer = false;
    // With the yes answer set to false, the question is asked once and the boxes stay usable.
    QTest::keyClick(p.box(1), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(p.dialogs.questions.size(), 1);
    QCOMPARE(p.dialogs.questions[0],
             QStringLiteral("Hvis du afslutter testen kan der ikke|rettes mere. Skal testen afsluttes?"));
    QVERIFY(!p.engine.Mode.TestEnded());
    QVERIFY(p.box(1)->isEnabled());

    // Task 1 of type 1 gets its correct text, task 2 gets "1", and the rest stay empty.
    QTest::keyClicks(p.box(1), p.correctTyped(1));
    QTest::keyClicks(p.box(2), QStringLiteral("1"));
    p.dialogs.yesAnswer = true;
    QTest::keyClick(p.box(1), Qt::Key_S, Qt::AltModifier);
    QVERIFY(p.engine.Mode.TestEnded());
    for (int t = 1; t <= 4; ++t) QVERIFY(!p.box(t)->isEnabled());
    // After the end, SpeedButton7 is off and SpeedButton8 on, which reverses their state during
    // the test.
    QVERIFY(!p.form2->SpeedButton7->isEnabled() && p.form2->SpeedButton8->isEnabled());
    QVERIFY(!p.form2->SpeedButton10->isEnabled());
    QVERIFY(p.form2->SpeedButton1->isEnabled());
    QVERIFY(p.form1->Test->isEnabled() && p.form1->Udskriv1->isEnabled());

    QString shown;
    // The result window is caught in its exec, and Memo1's text is copied out before it is
    // accepted.
    p.dialogs.onExec = [&shown](QDialog& d) {
        if (auto* f7 = qobject_cast<TForm7*>(&d)) shown = f7->Memo1->toPlainText();
        return int(QDialog::Accepted);
    };
    QTest::keyClick(p.form2, Qt::Key_R, Qt::AltModifier);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    // Type 1 marks right, wrong, skipped, skipped, and type 8's single task is skipped. That gives
    // 4+1 = 5 tasks, 1 correct and 2+1 = 3 skipped.
    QCOMPARE(lines.value(3), QStringLiteral("     1            1  0  -  -  "));
    QCOMPARE(lines.value(4), QStringLiteral("     8            -  "));
    QVERIFY(lines.contains(QStringLiteral(" 5 opgaver i testen.")));
    QVERIFY(lines.contains(QStringLiteral(" 1 blev besvaret korrekt")));
    QVERIFY(lines.contains(QStringLiteral(" 3 blev sprunget over")));
    const QString first = shown;
    // A second Alt+R shows the same text, so reopening does not alter the results.
    QTest::keyClick(p.form2, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(shown, first);
}

QTEST_MAIN(TestModeWindowTest)
#include "test_mode_window_test.moc"
