// The exercise window in training: answer boxes, key filter, Enter,
// "Kontrol", "Facit", navigation, and failures that must not stop the program.
#include <QtTest>

#include "engine/task_type.h"
#include "flow/answers.h"
#include "ui/speed_button.h"
#include <QTextBrowser>
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

// Drives the exercise window in training mode through real keys, mouse clicks and button handlers.
// Results are checked in the engine, the drawing recorder and the painted pixels.
class TrainingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void heleTalShowsFourBoxesBesideTheTasks();
    void keyFilter_data();
    void keyFilter();
    void enterStoresAndMovesOn();
    void textByOtherWaysThanKeys_data();
    void textByOtherWaysThanKeys();
    void emptiedBoxesKeepNoUndoHistory();
    void erasedMarksLeaveNoDescender();
    void kontrolMarksRightAndWrongAndSecondPressBlanks();
    void facitShowsNormalisedCorrectTexts();
    void typingAfterKontrolErasesTheMarks();
    void kontrolOverAShownKeyLeavesNoStaleKey();
    void amountAnswers_data();
    void amountAnswers();
    void navigationStopsAtTheEnds();
    void newTaskGivesNewNumbersAndEmptyBoxes();
    void resizeRepaintsWithoutRegenerating();
    void rangeErrorIsReportedAndWindowStaysUsable();
    void f1OpensHelp();
};

void TrainingWindowTest::heleTalShowsFourBoxesBesideTheTasks() {
    Program p;
    // The exercise window stays hidden until a type is chosen.
    QVERIFY(p.form2->isHidden());
    p.choose(1);
    QVERIFY(p.form2->isVisible());
    for (int t = 1; t <= 4; ++t) {
        QLineEdit* b = p.box(t);
        QVERIFY(b->isVisible());
        // Each box sits at design column 25 on row t+1, mapped through p.at to window coordinates.
        QCOMPARE(b->pos(), p.at(p.engine.ColX(25), p.engine.RowY(t + 1)));
        QCOMPARE(b->width(), 100);
        QVERIFY(b->text().isEmpty());
    }
    // The limit of 5 is the answer width that the "box 1 stops at the answer width" row depends
    // on.
    QCOMPARE(p.box(1)->maxLength(), 5);
    QCOMPARE(QApplication::focusWidget(), p.box(1));
    QCOMPARE(p.form2->Label1->text(), QStringLiteral("Træning"));
    // The heading is painted in red on the picture.
    QVERIFY(p.count(kRed, 20, 35, 200, 30) > 20);

    // Type 3: three wide boxes; the other four boxes of type 1 are gone.
    p.choose(3);
    // Switching to type 3 resizes the three boxes it uses and hides the fourth.
    for (int t = 1; t <= 3; ++t) QCOMPARE(p.box(t)->width(), 145);
    QVERIFY(p.box(4)->isHidden());
}

void TrainingWindowTest::keyFilter_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma arrives as point") << 1 << 1 << "12,5" << "12.5";
    QTest::newRow("letters and plus refused") << 1 << 2 << "A7K+b" << "7";
    QTest::newRow("minus and digits") << 1 << 3 << "-40" << "-40";
    // In type 1, letters and spaces are dropped, so "12 kr 50 øre" becomes "1250".
    QTest::newRow("amount letters only in type 3") << 1 << 4 << "12 kr 50 øre" << "1250";
    QTest::newRow("type 3 takes an amount") << 3 << 2 << "12 kr 50 øre" << "12 kr 50 øre";
    // In type 3 the space is kept and the capitals are dropped, which leaves "12 ".
    QTest::newRow("type 3 refuses capitals") << 3 << 1 << "12 KR" << "12 ";
    QTest::newRow("box 1 stops at the answer width") << 1 << 1 << "1234567" << "12345";
}

void TrainingWindowTest::keyFilter() {
    QFETCH(int, type);
    QFETCH(int, box);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    Program p;
    p.choose(type);
    QTest::keyClicks(p.box(box), keys);
    QCOMPARE(p.box(box)->text(), shown);
    // Backspace must remove exactly one character, so the shown text is the box's real content.
    QTest::keyClick(p.box(box), Qt::Key_Backspace);
    QCOMPARE(p.box(box)->text(), shown.left(shown.size() - 1));
}

void TrainingWindowTest::enterStoresAndMovesOn() {
    Program p;
    p.choose(1);
    // Enter in an empty box stores nothing and stays.
    QTest::keyClick(p.box(1), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p.box(1));
    // An empty Enter leaves Finished at 0.
    QCOMPARE(p.engine.AnswerSlots[1].Finished, 0);

    QTest::keyClicks(p.box(1), QStringLiteral("17"));
    QTest::keyClick(p.box(1), Qt::Key_Return);
    QCOMPARE(p.engine.AnswerSlots[1].Parts[1].EnteredText, Str("17"));
    // Enter stores the text and the parsed value 17.0, then moves the focus to box 2.
    QCOMPARE(p.engine.AnswerSlots[1].EnteredValue, 17.0);
    QCOMPARE(QApplication::focusWidget(), p.box(2));
    QCOMPARE(p.box(1)->text(), QStringLiteral("17"));  // Enter inserts nothing

    // The last box keeps the focus.
    p.box(4)->setFocus();
    QTest::keyClicks(p.box(4), QStringLiteral("3"));
    // The keypad Enter behaves like Return. In the last box the focus stays put.
    QTest::keyClick(p.box(4), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), p.box(4));
    QCOMPARE(p.engine.AnswerSlots[4].Parts[1].EnteredText, Str("3"));
}

void TrainingWindowTest::textByOtherWaysThanKeys_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("shown");
    // An empty result means the whole commit is refused. keyFilter drops bad keys one at a time,
    // but a pasted "日本€ 1" does not reduce to "1".
    QTest::newRow("dead acute and e") << 1 << 1 << QStringLiteral("é") << QString();
    QTest::newRow("dead diaeresis and a") << 1 << 2 << QStringLiteral("ä") << QString();
    QTest::newRow("dead acute and blank") << 1 << 1 << QStringLiteral("'") << QString();
    QTest::newRow("selection with foreign text") << 1 << 3 << QStringLiteral("日本€ 1") << QString();
    // A wholly acceptable string still goes through the comma conversion.
    QTest::newRow("digits with a comma") << 1 << 1 << QStringLiteral("12,5") << QStringLiteral("12.5");
    QTest::newRow("amount in type 3") << 3 << 1 << QStringLiteral("12 kr 5 øre") << QStringLiteral("12 kr 5 øre");
    QTest::newRow("capital letters in type 3") << 3 << 1 << QStringLiteral("12 KR") << QString();
    QTest::newRow("expression in type 20 box 1") << 20 << 1 << QStringLiteral("3a+2b") << QStringLiteral("3a+2b");
    QTest::newRow("control character") << 1 << 1 << QStringLiteral("1\t2") << QString();
}

// Text that reaches a box without passing the key handler obeys the same rules.
void TrainingWindowTest::textByOtherWaysThanKeys() {
    QFETCH(int, type);
    QFETCH(int, box);
    QFETCH(QString, arriving);
    QFETCH(QString, shown);
    // Each path gets a fresh Program, so the first cannot leave text for the second.
    for (const bool inputMethod : {true, false}) {
        Program p;
        p.choose(type);
        QLineEdit* b = p.box(box);
        // A type whose screen hides this box skips the row instead of failing it.
        if (!b->isVisible()) QSKIP("the type has no such box");
        b->setFocus();
        if (inputMethod) {
            // This is the event an input method sends when it commits composed text, such as a
            // dead key followed by a letter.
            QInputMethodEvent ev;
            ev.setCommitString(arriving);
            QCoreApplication::sendEvent(b, &ev);
        } else {
            b->insert(arriving);  // what a middle click or a paste does with the selection
        }
        QCOMPARE(b->text(), shown);
    }
}

void TrainingWindowTest::emptiedBoxesKeepNoUndoHistory() {
    Program p;
    p.choose(1);
    for (int t = 1; t <= 4; ++t) QTest::keyClicks(p.box(t), QStringLiteral("123"));
    p.form2->SpeedButton5Click();  // "Ny opgave" empties the boxes
    for (int t = 1; t <= 4; ++t) {
        QCOMPARE(p.box(t)->text(), QString());
        // After the reset, undo must not bring back the old "123".
        QVERIFY2(!p.box(t)->isUndoAvailable(), qPrintable(p.box(t)->objectName()));
    }
}

// "Kontrol" then a click in a box: nothing of "Fejl" on the lowest line stays.
void TrainingWindowTest::erasedMarksLeaveNoDescender() {
    Program p;
    p.choose(3);
    QCOMPARE(p.engine.AnswerSlots[3].Parts[1].Line, 6);
    QTest::keyClicks(p.box(3), QStringLiteral("1"));
    p.form2->SpeedButton3Click();
    const int x = p.form2->MarkX();
    // The mark band starts at y = 35*6 + 60 = 270.
    const int y = 35 * 6 + 60;
    // Anti-aliased edges are not pure red: count every pixel that is not white.
    const int band = 70 * 35;
    // The band is 70×35 = 2450 pixels. More than 15 non-white pixels means a mark is drawn there.
    QVERIFY(band - p.count(kWhite, x, y, 70, 35) > 15);
    QTest::mouseClick(p.box(1), Qt::LeftButton);
    QVERIFY(!p.engine.Mode.MarksShown());
    // After the click, every pixel of the band must be white again, anti-aliased edges included.
    QCOMPARE(band - p.count(kWhite, x, y, 70, 35), 0);
}

void TrainingWindowTest::kontrolMarksRightAndWrongAndSecondPressBlanks() {
    Program p;
    p.choose(1);
    // Task 1 and 3 right, task 2 wrong, task 4 left empty.
    QTest::keyClicks(p.box(1), p.correctTyped(1));
    QTest::keyClick(p.box(1), Qt::Key_Return);
    QTest::keyClicks(p.box(2), p.correctTyped(2) + QStringLiteral("1"));
    QTest::keyClick(p.box(2), Qt::Key_Return);
    QTest::keyClicks(p.box(3), p.correctTyped(3));
    // Clearing the recorder means the searches below see only what Kontrol draws.
    p.tee->rec.clear();

    QTest::keyClick(p.box(3), Qt::Key_K, Qt::AltModifier);
    QVERIFY(p.engine.Mode.MarksShown());
    // Kontrol stored box 3 although Enter was not pressed there.
    QCOMPARE(toQt(p.engine.AnswerSlots[3].Parts[1].EnteredText), p.correctTyped(3));

    // Beside the box, back on the picture.
    const int markX = p.form2->Placement().ToDesign(p.box(1)->x() + p.box(1)->width() + 5, 0).x;
    struct Want { int t; const char* text; Color c; };
    for (const Want w : {Want{1, "OK", kBlue}, Want{2, "Fejl", kRed}, Want{3, "OK", kBlue}}) {
        const auto* d = p.tee->rec.findText(w.text);
        QVERIFY2(d, w.text);
        bool found = false;
        for (const auto& x : p.tee->rec.texts)
            if (x.text == w.text && x.x == markX && x.y == p.engine.RowY(w.t + 1) && x.font.color == w.c)
                found = true;
        QVERIFY2(found, w.text);
        QVERIFY2(p.markPixels(w.c, w.t) > 15, w.text);
    }
    // The empty task 4 gets no mark, and no task gets a mark in the other colour.
    QCOMPARE(p.markPixels(kRed, 4) + p.markPixels(kBlue, 4), 0);
    QCOMPARE(p.markPixels(kRed, 1), 0);
    QCOMPARE(p.markPixels(kBlue, 2), 0);

    // The second press blanks them; the focus never left the box.
    p.form2->SpeedButton3->click();
    QVERIFY(!p.engine.Mode.MarksShown());
    for (int t = 1; t <= 4; ++t) QCOMPARE(p.markPixels(kRed, t) + p.markPixels(kBlue, t), 0);
    QCOMPARE(QApplication::focusWidget(), p.box(3));
    QVERIFY(p.dialogs.messages.isEmpty());
}

void TrainingWindowTest::facitShowsNormalisedCorrectTexts() {
    Program p;
    p.choose(1);
    QTest::keyClicks(p.box(1), QStringLiteral("1"));
    QTest::keyClicks(p.box(4), QStringLiteral("2"));
    p.tee->rec.clear();
    QTest::keyClick(p.box(1), Qt::Key_F, Qt::AltModifier);
    QVERIFY(p.engine.Mode.MarksShown());
    // The key column is 91 px to the right of box 1's right edge.
    const int keyX = p.form2->Placement().ToDesign(p.box(1)->x() + p.box(1)->width() + 91, 0).x;
    QVERIFY(p.tee->rec.findText("Facit:"));
    for (int t : {1, 4}) {
        bool found = false;
        for (const auto& x : p.tee->rec.texts)
            if (x.x == keyX && x.y == p.engine.RowY(t + 1) && Str(x.text) == NormaliseAnswer(p.correct(t)))
                found = true;
        QVERIFY2(found, qPrintable(p.correctTyped(t)));
    }
    // Unanswered tasks get no key.
    for (const auto& x : p.tee->rec.texts)
        QVERIFY(!(x.x == keyX && (x.y == p.engine.RowY(3) || x.y == p.engine.RowY(4))));
    // The first key is painted in blue on the picture, as well as recorded.
    QVERIFY(p.count(kBlue, keyX, p.engine.RowY(2), 80, 24) > 15);
}

// "12" Enter, "Facit", "Kontrol": the key goes with the flag, so that the next
// key typed and the next "Kontrol" never leave it standing beside new marks.
void TrainingWindowTest::kontrolOverAShownKeyLeavesNoStaleKey() {
    Program p;
    p.choose(1);
    QTest::keyClicks(p.box(1), QStringLiteral("12"));
    QTest::keyClick(p.box(1), Qt::Key_Return);
    const int keyX = p.form2->KeyX();
    const int keyRow = p.engine.RowY(1);
    // SpeedButton4Click shows the key and SpeedButton3Click is Kontrol, matching "Facit" and
    // "Kontrol" in the comment above.
    p.form2->SpeedButton4Click();
    QVERIFY(p.count(kBlue, keyX, keyRow, 80, 24) > 15);
    p.form2->SpeedButton3Click();
    QVERIFY(!p.engine.Mode.MarksShown());
    // No blue or red may remain from MarkX to x 690, between y 90 and 290. This covers every mark
    // and key row.
    QCOMPARE(p.count(kBlue, p.form2->MarkX(), 90, 690 - p.form2->MarkX(), 200), 0);
    QCOMPARE(p.count(kRed, p.form2->MarkX(), 90, 690 - p.form2->MarkX(), 200), 0);
    // "12" is judged wrong, so the next Kontrol must draw "Fejl" by task 1 and no key.
    QTest::keyClicks(p.box(2), QStringLiteral("5"));
    p.form2->SpeedButton3Click();
    // The marks alone: "Fejl" beside task 1, and no key.
    QVERIFY(p.markPixels(kRed, 1) > 15);
    QCOMPARE(p.count(kBlue, keyX, keyRow, 80, 24), 0);
}

void TrainingWindowTest::typingAfterKontrolErasesTheMarks() {
    Program p;
    p.choose(1);
    QTest::keyClicks(p.box(1), QStringLiteral("1"));
    p.form2->SpeedButton3Click();
    QVERIFY(p.engine.Mode.MarksShown());
    // Whether "1" is right depends on the random task, so either colour is accepted.
    QVERIFY(p.markPixels(kRed, 1) > 15 || p.markPixels(kBlue, 1) > 15);
    QTest::keyClicks(p.box(1), QStringLiteral("2"));
    QVERIFY(!p.engine.Mode.MarksShown());
    QCOMPARE(p.markPixels(kRed, 1) + p.markPixels(kBlue, 1), 0);
    // The task text left of the boxes is untouched.
    QVERIFY(p.count(kBlue, p.engine.ColX(1), p.engine.RowY(2), 150, 24) > 30);

    // A click in a box after "Facit" erases the key as well.
    p.form2->SpeedButton4Click();
    const int keyX = p.form2->KeyX();
    QVERIFY(p.count(kBlue, keyX, p.engine.RowY(2), 80, 24) > 15);
    QTest::mouseClick(p.box(2), Qt::LeftButton);
    QVERIFY(!p.engine.Mode.MarksShown());
    // The whole key area to x 690 must be free of blue.
    QCOMPARE(p.count(kBlue, keyX, 90, 690 - keyX, 200), 0);
}

void TrainingWindowTest::amountAnswers_data() {
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    // The correct text is kept padded, while the answer is compared as an amount.
    QTest::newRow("kroner and øre") << "        12.50" << "12 kr 50 øre" << true;
    QTest::newRow("kroner and øre without øre") << "        12.50" << "12 kr 50" << true;
    QTest::newRow("a number") << "        12.50" << "12.5" << true;
    // "5 øre" is 0.05, so 12 kr 5 øre is 12.05 and not 12.50.
    QTest::newRow("five øre is not fifty") << "        12.50" << "12 kr 5 øre" << false;
    QTest::newRow("five øre") << "        12.05" << "12 kr 5 øre" << true;
}

void TrainingWindowTest::amountAnswers() {
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    Program p;
    p.choose(3);
    // Overwriting the correct text and value makes the verdict independent of the random numbers.
    p.engine.AnswerSlots[2].Parts[1].CorrectText = fromQt(correct);
    p.engine.AnswerSlots[2].CorrectValue = correct.toDouble();
    QTest::keyClicks(p.box(2), typed);
    // The type-3 filter lets the whole amount through unchanged.
    QCOMPARE(p.box(2)->text(), typed);
    p.tee->rec.clear();
    QTest::keyClick(p.box(2), Qt::Key_K, Qt::AltModifier);
    QVERIFY(p.tee->rec.findText(ok ? "OK" : "Fejl"));
    QVERIFY(!p.tee->rec.findText(ok ? "Fejl" : "OK"));
    QVERIFY(p.markPixels(ok ? kBlue : kRed, 2) > 15);
}

void TrainingWindowTest::navigationStopsAtTheEnds() {
    Program p;
    p.choose(1);
    // At the first type SpeedButton14 is off and SpeedButton6 on. At the last type this is
    // reversed, so Alt+T reaches whichever of the two is enabled.
    QVERIFY(!p.form2->SpeedButton14->isEnabled());
    QVERIFY(p.form2->SpeedButton6->isEnabled());
    // Alt+T goes to the next type while that is open.
    QTest::keyClick(p.box(1), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(p.engine.CurrentPos, 2);
    QVERIFY(p.form2->SpeedButton14->isEnabled());
    QCOMPARE(QApplication::focusWidget(), p.box(1));

    const int last = kTypeCount;
    p.choose(last);
    QVERIFY(!p.form2->SpeedButton6->isEnabled());
    QVERIFY(p.form2->SpeedButton14->isEnabled());
    QCOMPARE(p.box(1)->width(), 145);
    // With "Ny opgavetype" closed, Alt+T takes the other T button: back one type.
    QTest::keyClick(p.box(1), Qt::Key_T, Qt::AltModifier);
    // From the last type, Alt+T steps back one position instead of forward.
    QCOMPARE(p.engine.CurrentPos, last - 1);
    QVERIFY(p.dialogs.messages.isEmpty());
}

void TrainingWindowTest::newTaskGivesNewNumbersAndEmptyBoxes() {
    Program p;
    p.choose(1);
    const StrList before = p.engine.TemplateLines;
    QTest::keyClicks(p.box(1), QStringLiteral("5"));
    p.form2->SpeedButton3Click();
    // Alt+O makes a new task after Kontrol. The task lines change, the box empties, the marks go,
    // and the position stays the same.
    QTest::keyClick(p.box(1), Qt::Key_O, Qt::AltModifier);
    QVERIFY(!(p.engine.TemplateLines == before));
    QVERIFY(p.box(1)->text().isEmpty());
    QVERIFY(!p.engine.Mode.MarksShown());
    QCOMPARE(p.engine.CurrentPos, 1);
    QCOMPARE(p.markPixels(kRed, 1) + p.markPixels(kBlue, 1), 0);
}

void TrainingWindowTest::resizeRepaintsWithoutRegenerating() {
    Program p;
    p.choose(1);
    const StrList lines = p.engine.TemplateLines;
    // The design bitmap is 700×480. Its copy is compared after two resizes to prove nothing was
    // redrawn from new numbers.
    const QImage before = p.form2->ScreenBitmap.copy(0, 0, 700, 480);
    p.form1->resize(660, 500);
    QCoreApplication::processEvents();
    p.form1->resize(1200, 900);
    QCoreApplication::processEvents();
    QCOMPARE(p.form2->size(), p.form1->centralWidget()->size());
    // The design picture stays as drawn; the window shows it at its factor.
    QCOMPARE(p.form2->ScreenBitmap.size(), QSize(700, 480));
    const QSize area = p.form2->PaintBox1->size();
    // The factor is the smaller of the two ratios, so the picture fits without stretching. An area
    // twice as wide as kDrawnArea and 1.5 times as tall gives 1.5.
    QCOMPARE(p.form2->Placement().factor, std::min(area.width() / double(kDrawnArea.width),
                                                   area.height() / double(kDrawnArea.height)));
    QVERIFY(p.engine.TemplateLines == lines);
    QCOMPARE(p.form2->ScreenBitmap.copy(0, 0, 700, 480), before);
}

void TrainingWindowTest::rangeErrorIsReportedAndWindowStaysUsable() {
    Program p;
    p.choose(1);
    p.engine.CurrentPos = 25;  // broken on purpose: no such position
    // This is the "Ny opgave" button, pressed with a position that does not exist.
    p.form2->SpeedButton5->click();
    // Said in Danish by the kind of error, without the English detail.
    const QString said = QStringLiteral("Handlingen blev stoppet på grund af en fejl i programmet.\n"
                                        "Et tal lå uden for sit område.");
    QCOMPARE(p.dialogs.messages, QStringList{said});

    // Kontrol with a broken task index in the core is reported too.
    p.engine.CurrentPos = 0;
    // Position 0 breaks Kontrol the same way. Each failure adds one message.
    p.form2->SpeedButton3->click();
    QCOMPARE(p.dialogs.messages, (QStringList{said, said}));

    // Choosing a type afterwards works normally and adds no message, so the window is still
    // usable.
    p.choose(2);
    QCOMPARE(p.dialogs.messages.size(), 2);
    QCOMPARE(p.engine.CurrentPos, 2);
    QVERIFY(p.box(1)->isVisible());
    QTest::keyClicks(p.box(1), QStringLiteral("3"));
    QCOMPARE(p.box(1)->text(), QStringLiteral("3"));
}

void TrainingWindowTest::f1OpensHelp() {
    Program p;
    p.choose(1);
    // The help window does not exist until F1 is first pressed.
    QVERIFY(!p.form1->Help());
    QTest::keyClick(p.box(2), Qt::Key_F1);
    QVERIFY(p.form1->Help());
    QVERIFY(p.form1->Help()->isVisible());
    // The document is the program's own, in Danish, from its beginning.
    const QString text = p.form1->Help()->Browser->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Færdighedsregning")));
    QVERIFY(text.contains(QStringLiteral("Kontrol")));
}

QTEST_MAIN(TrainingWindowTest)
#include "training_window_test.moc"
