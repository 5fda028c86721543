// The heading for printouts and the choice of a task sheet to print.
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "flow/test_mode.h"
#include "ui/toverskrif.h"
#include "ui/tpropg.h"
#include "ui/tvalgtst.h"
#include "ui_fixture.h"
#include "typetable/all_types.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::runModal;

namespace {

// Types as the pupil would, one key at a time; '\b' is the Backspace key.
void typeKeys(QWidget* w, const QString& keys) {
    // Each character becomes its own key press, so the box's key filter sees every keystroke, as
    // it would from a pupil; a '\b' in the string stands for Backspace rather than a character.
    for (const QChar ch : keys) {
        if (ch == QLatin1Char('\b')) {
            QTest::keyClick(w, Qt::Key_Backspace);
        } else if (ch.unicode() < 0x80) {
            // ASCII characters go through QTest, which knows their key codes and fills in the
            // event text itself.
            QTest::keyClicks(w, QString(ch));
        } else {  // QTest spells only ASCII keys; beyond it the text is what counts
            // For Latin-1 characters the Qt key code equals the uppercase code point, e.g. 'ø'
            // gives 'Ø' as the key; above 0xFF there is no key code, so Key_unknown is sent and
            // only the event text carries the character.
            const auto key = ch.unicode() < 0x100 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            // Sent straight to the widget rather than posted, so the box has handled both events
            // before the loop moves to the next character.
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
}

void retype(QLineEdit* box, const QString& keys) {
    // Ctrl+A selects the whole text first, so the typed keys replace what the box held instead of
    // being added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeKeys(box, keys);
}

// The click lands 8 px from the left edge at half height, at the start of the check box rather
// than in the middle of a long label.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Four ways to cancel: a mouse click on the cancel button, Esc, Alt+F (the '&F' mnemonic of
// "&Fortryd"), and any other value closes the window as its close box would.
void pressCancel(QDialog& w, QPushButton* fortryd, const QString& how) {
    if (how == QLatin1String("Fortryd")) {
        QTest::mouseClick(fortryd, Qt::LeftButton);
    } else if (how == QLatin1String("Esc")) {
        // The key goes to the focused widget when there is one, else to the dialog, matching where
        // the keyboard would deliver it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
    } else if (how == QLatin1String("Alt+F")) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F,
                        Qt::AltModifier);
    } else {
        // close() stands for the window's close box; the tests expect it to end the dialog as
        // Rejected, like the cancel button.
        w.close();
    }
}

QList<int> sequence(const Engine& e) {
    QList<int> s;
    // TypeSequence is read from position 1 up to TypeCount, so a TypeCount of 0 yields an empty
    // list.
    for (int p = 1; p <= e.TypeCount; ++p) s << e.TypeSequence[p];
    return s;
}

// The way a text reaches a box other than by its keys.
void arrive(QLineEdit* box, const QString& way, const QString& text) {
    // A paste puts the text on the clipboard and then sends Ctrl+V, so the box gets it in one
    // insertion instead of key by key.
    if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        // An input method event whose commit string is the text stands for a finished composition,
        // text that reaches the box with no key events at all.
        QInputMethodEvent compose;
        compose.setCommitString(text);
        QApplication::sendEvent(box, &compose);
    }
}

}  // namespace

// Each slot with a matching _data slot runs once per row of its table, and QFETCH reads that row's
// columns.
class PrintDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void headingLooksAsDesigned();
    void headingCancelPutsBackTheTextOfTheOpening_data();
    void headingCancelPutsBackTheTextOfTheOpening();
    void enterInTheHeadingGoesToOkFirst();

    void sheetWindowLooksAsDesigned();
    void sheetCaptionFollowsTheTargetAndAnswerKeyIsOfferedEveryTime();
    void nameKeys_data();
    void nameKeys();
    void textArrivingOtherWaysObeysTheBoxRule_data();
    void textArrivingOtherWaysObeysTheBoxRule();
    void ticksAndNameStayBetweenShowings();
    void okWithoutTicksSaysUpsAndStaysOpen();
    void okHandsOverTheChoice_data();
    void okHandsOverTheChoice();
    void escAndCloseBoxGiveNoSheet_data();
    void escAndCloseBoxGiveNoSheet();
    void aNameTypedForPaperKeepsOnlyFileKeysForFiles();
    void qtsOwnDialogsSpeakDanish();
};

// ---- TOverskrif -------------------------------------------------------------

void PrintDialogsTest::headingLooksAsDesigned() {
    Engine e(AllTaskTypes(), 1);
    TOverskrif w(e, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("TOverskrif"));
    QCOMPARE(w.windowTitle(), QStringLiteral("   Overskrift"));
    QCOMPARE(w.size(), QSize(389, 119));
    // The window keeps its system menu, and so its close box, but offers no minimise or maximise
    // button.
    QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(w.font().family(), QStringLiteral("Courier New"));
    QCOMPARE(w.font().pixelSize(), 13);
    QCOMPARE(w.Label1->text(), QStringLiteral(" Navn eller overskrift til udskrifter: "));
    QCOMPARE(w.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(w.BitBtn2->text(), QStringLiteral("&Fortryd"));
    QCOMPARE(w.Edit1->width(), 297);
    // Every control must lie inside the window and be at least as wide as its size hint; the line
    // edit is left out of the width check because its hint does not follow its text.
    for (QWidget* c : {static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.Edit1),
                       static_cast<QWidget*>(w.BitBtn1), static_cast<QWidget*>(w.BitBtn2)}) {
        QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
        QVERIFY2(c->sizeHint().width() <= c->width() || c == w.Edit1, qPrintable(c->objectName()));
    }
    // The program's texts stop at 255 bytes.
    w.Edit1->insert(QString(300, QLatin1Char('x')));
    // 300 characters are inserted but only the first 255 are kept, so the box has a maximum length
    // of 255.
    QCOMPARE(w.Edit1->text(), QString(255, QLatin1Char('x')));
}

void PrintDialogsTest::headingCancelPutsBackTheTextOfTheOpening_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Fortryd") << QStringLiteral("Fortryd");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("Alt+F") << QStringLiteral("Alt+F");
    QTest::newRow("close box") << QStringLiteral("close box");
}

void PrintDialogsTest::headingCancelPutsBackTheTextOfTheOpening() {
    QFETCH(QString, how);
    Engine e(AllTaskTypes(), 1);
    TOverskrif w(e, nullptr);
    bool focused = false;
    // runModal shows the dialog modally, runs the lambda while it is up, and returns the dialog's
    // result code.
    QCOMPARE(runModal(w, [&] {
                 focused = w.Edit1->hasFocus();
                 typeKeys(w.Edit1, QStringLiteral("Anna"));
                 QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
             }),
             int(QDialog::Accepted));
    // The edit box must hold the focus as soon as the dialog opens, so typing goes straight into
    // it.
    QVERIFY(focused);
    QCOMPARE(e.HeadingText, Str("Anna"));

    // A cancelled change is undone, but the box keeps what was typed.
    QCOMPARE(runModal(w, [&] {
                 retype(w.Edit1, QStringLiteral("Bo"));
                 pressCancel(w, w.BitBtn2, how);
             }),
             int(QDialog::Rejected));
    // Cancelling leaves HeadingText as the last confirmed text, "Anna", even though the box now
    // shows "Bo".
    QCOMPARE(e.HeadingText, Str("Anna"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("Bo"));

    // The next opening starts from the box as it stands, so cancelling now
    // takes "Bo" although it was never confirmed.
    bool focusedAgain = false;
    QCOMPARE(runModal(w, [&] {
                 focusedAgain = w.Edit1->hasFocus();
                 pressCancel(w, w.BitBtn2, how);
             }),
             int(QDialog::Rejected));
    QVERIFY(focusedAgain);
    QCOMPARE(e.HeadingText, Str("Bo"));

    // And Danish letters arrive as the program's own bytes.
    QCOMPARE(runModal(w, [&] {
                 retype(w.Edit1, QStringLiteral("Søren 6.b"));
                 QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
             }),
             int(QDialog::Accepted));
    QCOMPARE(e.HeadingText, W("Søren 6.b"));
}

void PrintDialogsTest::enterInTheHeadingGoesToOkFirst() {
    Engine e(AllTaskTypes(), 1);
    e.HeadingText = "Gammel";
    TOverskrif w(e, nullptr);
    bool open = false, onOk = false;
    QString boxAfterEnter;
    Str headingAfterEnter;
    const int result = runModal(w, [&] {
        typeKeys(w.Edit1, QStringLiteral("Kim"));
        // The first Enter must not close the dialog: it moves the focus to OK and changes neither
        // the box nor HeadingText, which the captured values below check.
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        open = w.isVisible();
        onOk = w.BitBtn1->hasFocus();
        boxAfterEnter = w.Edit1->text();
        headingAfterEnter = e.HeadingText;
        // The second Enter goes to whatever holds the focus, OK after the first Enter, and is sent
        // only while the dialog is still open.
        if (open) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(open);
    QVERIFY(onOk);
    QCOMPARE(boxAfterEnter, QStringLiteral("Kim"));  // the Enter did not land in the box
    QCOMPARE(headingAfterEnter, Str("Gammel"));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(e.HeadingText, Str("Kim"));
}

// ---- TPrOpg -----------------------------------------------------------------

void PrintDialogsTest::sheetWindowLooksAsDesigned() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    TValgTst testSelection(e, d, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("TPrOpg"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Print opgaver"));
    // Equal minimum and maximum sizes make the window a fixed size that cannot be resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.font().pixelSize(), 16);
    QVERIFY(w.font().bold());
    QCOMPARE(w.Label1->text(), QStringLiteral("Udvælg opgavetype(r):"));
    QCOMPARE(w.Button1->text(), QStringLiteral("Alle opgavetyper"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Opgavesættets navn:"));
    QCOMPARE(w.CheckBoxF->text(), QStringLiteral("Facitliste til opgaverne udskrives"));
    QCOMPARE(w.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(w.BitBtn2->text(), QStringLiteral("Fortryd"));

    QList<QWidget*> controls{w.Label1, w.Button1, w.Label2, w.Edit1, w.CheckBoxF, w.BitBtn1, w.BitBtn2};
    for (int k = 1; k <= kTypeCount; ++k) {
        // The check boxes are named CheckBox1 up to CheckBox<kTypeCount>, and the CheckBox(k)
        // accessor must return that same child; their texts must match those in the test selection
        // window.
        QCOMPARE(w.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(k)), w.CheckBox(k));
        QCOMPARE(w.CheckBox(k)->text(), testSelection.CheckBox(k)->text());
        controls << w.CheckBox(k);
    }
    // Every text read in full in the font this machine resolves, inside the
    // window, and no control over another.
    for (QWidget* c : controls) {
        QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
        if (c != w.Edit1)
            QVERIFY2(c->sizeHint().width() <= c->width(),
                     qPrintable(QStringLiteral("%1: %2 px in %3").arg(c->objectName()).arg(c->sizeHint().width())
                                    .arg(c->width())));
        // Every pair of controls is compared, so any overlap between two of them fails the test
        // and the message names both.
        for (QWidget* other : controls)
            QVERIFY2(c == other || !c->geometry().intersects(other->geometry()),
                     qPrintable(c->objectName() + QLatin1Char('/') + other->objectName()));
    }
}

void PrintDialogsTest::sheetCaptionFollowsTheTargetAndAnswerKeyIsOfferedEveryTime() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    struct Showing { bool toPaper; QString caption; };
    // The third showing repeats the first, so the caption must come back after a file showing and
    // the answer-key box must be ticked again after the pupil unticked and cancelled.
    const Showing showings[] = {{true, QStringLiteral("Skriv opgaver på papir")},
                                {false, QStringLiteral("Skriv opgaver til fil")},
                                {true, QStringLiteral("Skriv opgaver på papir")}};
    for (const Showing& s : showings) {
        w.Prepare(s.toPaper);
        QString caption;
        bool answerKeyTicked = false;
        runModal(w, [&] {
            caption = w.windowTitle();
            answerKeyTicked = w.CheckBoxF->isChecked();
            clickBox(w.CheckBoxF);  // the pupil says no this time
            QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        });
        QCOMPARE(caption, s.caption);
        QVERIFY2(answerKeyTicked, qPrintable(s.caption));
        // After cancelling, the box stays unticked until the next Prepare and showing, which tick
        // it again.
        QVERIFY(!w.CheckBoxF->isChecked());
    }
}

void PrintDialogsTest::nameKeys_data() {
    QTest::addColumn<bool>("toPaper");
    QTest::addColumn<QString>("keys");  // '\b' is Backspace
    QTest::addColumn<QString>("name");
    QTest::newRow("file: no dot") << false << QStringLiteral("6.b") << QStringLiteral("6b");
    QTest::newRow("file: no blank") << false << QStringLiteral("a b") << QStringLiteral("ab");
    // Going by the row names, the file filter keeps a character range: backslash (0x5C) lies
    // between 'A' (0x41) and 'z' (0x7A) and survives, as '_' (0x5F) does, while '-', '+', '/', ':'
    // and '~' (0x7E) are dropped.
    QTest::newRow("file: backslash lies between A and z") << false << QStringLiteral("a\\b")
                                                          << QStringLiteral("a\\b");
    // In a file name Backspace is filtered out like any other unwanted key, so "ab" stays; on
    // paper the same keys leave "a".
    QTest::newRow("file: no Backspace") << false << QStringLiteral("ab\b") << QStringLiteral("ab");
    QTest::newRow("file: Danish letters") << false << QStringLiteral("ÆØÅæøå") << QStringLiteral("ÆØÅæøå");
    QTest::newRow("file: other signs") << false << QStringLiteral("x-+/é:~ł_9") << QStringLiteral("x_9");
    QTest::newRow("paper: anything") << true << QStringLiteral("6.b a\\é-") << QStringLiteral("6.b a\\é-");
    QTest::newRow("paper: Backspace") << true << QStringLiteral("ab\b") << QStringLiteral("a");
    // On paper any key is allowed, but only characters the program's own byte encoding can hold
    // survive: '€' is kept and 'ł' is dropped.
    QTest::newRow("paper: still the program's own bytes") << true << QStringLiteral("€ł") << QStringLiteral("€");
}

void PrintDialogsTest::nameKeys() {
    QFETCH(bool, toPaper);
    QFETCH(QString, keys);
    QFETCH(QString, name);
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    w.Prepare(toPaper);
    runModal(w, [&] {
        w.Edit1->setFocus();
        typeKeys(w.Edit1, keys);
        // The dialog is cancelled, not accepted; the box keeps its text after cancelling, so the
        // text can be checked once the dialog is gone.
        w.done(QDialog::Rejected);
    });
    QCOMPARE(w.Edit1->text(), name);
}

void PrintDialogsTest::textArrivingOtherWaysObeysTheBoxRule_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    for (const QString& way : {QStringLiteral("paste"), QStringLiteral("compose")}) {
        // Pasted or composed text is filtered by the same rule as typed keys, e.g. "Uge 12.b ø"
        // loses its blanks and dot for a file and becomes "Uge12bø".
        QTest::addRow("file name, %s", qPrintable(way))
            << QStringLiteral("file") << way << QStringLiteral("Uge 12.b ø") << QStringLiteral("Uge12bø");
        QTest::addRow("paper name, %s", qPrintable(way))
            << QStringLiteral("paper") << way << QStringLiteral("Uge 12.b ø€ł") << QStringLiteral("Uge 12.b ø€");
        // The heading box drops only 'Ł', which the program's byte encoding cannot hold; ',' and
        // '½' are kept.
        QTest::addRow("heading, %s", qPrintable(way))
            << QStringLiteral("heading") << way << QStringLiteral("Łukasz, 6.b ½") << QStringLiteral("ukasz, 6.b ½");
    }
}

void PrintDialogsTest::textArrivingOtherWaysObeysTheBoxRule() {
    QFETCH(QString, box);
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TOverskrif heading(e, nullptr);
    TPrOpg sheet(e, d, nullptr);
    sheet.Prepare(box == QLatin1String("paper"));
    QDialog& w = box == QLatin1String("heading") ? static_cast<QDialog&>(heading) : sheet;
    QLineEdit* edit = box == QLatin1String("heading") ? heading.Edit1 : sheet.Edit1;
    runModal(w, [&] {
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("AZ"));
        // Left puts the cursor between 'A' and 'Z', so with a file name and a paste the result is
        // "AUge12bøYZ": the arriving text goes in at the cursor, not at the end.
        QTest::keyClick(edit, Qt::Key_Left);
        arrive(edit, way, text);
        QTest::keyClicks(edit, QStringLiteral("Y"));  // the cursor stays just after what came in
        w.done(QDialog::Rejected);
    });
    QCOMPARE(edit->text(), QLatin1Char('A') + kept + QStringLiteral("YZ"));
}

void PrintDialogsTest::ticksAndNameStayBetweenShowings() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    w.Prepare(false);
    QCOMPARE(runModal(w, [&] {
                 clickBox(w.CheckBox(11));
                 clickBox(w.CheckBox(4));
                 clickBox(w.CheckBox(6));
                 // Box 6 is clicked twice, so only 11 and 4 stay ticked.
                 clickBox(w.CheckBox(6));  // and off again
                 typeKeys(w.Edit1, QStringLiteral("7a"));
                 QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
             }),
             int(QDialog::Rejected));
    // Cancelling commits nothing to the engine, so TypeCount stays 0.
    QCOMPARE(e.TypeCount, 0);

    w.Prepare(true);
    QList<int> shownTicked;
    QString shownName;
    std::optional<SheetChoice> chosen;
    w.onOk = [&](const SheetChoice& c) { chosen = c; };
    QCOMPARE(runModal(w, [&] {
                 for (int k = 1; k <= kTypeCount; ++k)
                     if (w.CheckBox(k)->isChecked()) shownTicked << k;
                 shownName = w.Edit1->text();
                 QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
             }),
             int(QDialog::Accepted));
    QCOMPARE(shownTicked, (QList<int>{4, 11}));
    QCOMPARE(shownName, QStringLiteral("7a"));
    QVERIFY(chosen);
    QCOMPARE(chosen->name, Str("7a"));
    // The engine gets the types in ascending order, {4, 11}, not in the click order 11 then 4.
    QCOMPARE(sequence(e), (QList<int>{4, 11}));
}

void PrintDialogsTest::okWithoutTicksSaysUpsAndStaysOpen() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    // A non-zero TypeCount set beforehand shows that a refused OK resets it to 0 and does not
    // leave the old choice in place.
    e.TypeCount = 3;  // a former choice must not survive
    TPrOpg w(e, d, nullptr);
    int calls = 0;
    w.onOk = [&](const SheetChoice&) { ++calls; };
    w.Prepare(true);
    bool stayedOpen = false;
    const int result = runModal(w, [&] {
        typeKeys(w.Edit1, QStringLiteral("Navn"));
        // Enter with no box ticked shows the message once and leaves the dialog open; the cancel
        // click that follows is what ends it.
        QTest::keyClick(w.Edit1, Qt::Key_Return);  // OK is the default button
        stayedOpen = w.isVisible();
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(d.captions, QStringList{QStringLiteral("Ups")});
    QCOMPARE(d.messages, QStringList{QStringLiteral("Udvælg mindst en opgavetype")});
    QCOMPARE(calls, 0);
    QCOMPARE(e.TypeCount, 0);
}

void PrintDialogsTest::okHandsOverTheChoice_data() {
    QTest::addColumn<bool>("toPaper");
    QTest::addColumn<QList<int>>("clicks");  // 0 is "Alle opgavetyper"
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("answerKey");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("name");
    QList<int> all;
    for (int k = 1; k <= kTypeCount; ++k) all << k;
    QTest::newRow("file, some types, no answer key")
        << false << QList<int>{17, 3, 9} << QStringLiteral("Uge 12") << false << QList<int>{3, 9, 17}
        << QStringLiteral("Uge12");
    QTest::newRow("paper, all types, answer key")
        << true << QList<int>{0} << QStringLiteral("Klasse 6.b") << true << all << QStringLiteral("Klasse 6.b");
    QTest::newRow("all, then one off")
        << true << QList<int>{0, 20} << QString() << true << all.mid(0, 19) << QString();
}

void PrintDialogsTest::okHandsOverTheChoice() {
    QFETCH(bool, toPaper);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, keys);
    QFETCH(bool, answerKey);
    QFETCH(QList<int>, types);
    QFETCH(QString, name);
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    QList<SheetChoice> choices;
    bool openDuringCall = false;
    QList<int> typesDuringCall;
    // The callback records whether the dialog was still open and what the engine's type sequence
    // held at the moment of the call, so the sequence is filled in before onOk runs.
    w.onOk = [&](const SheetChoice& c) {
        choices << c;
        openDuringCall = w.isVisible();
        typesDuringCall = sequence(e);
    };
    w.Prepare(toPaper);
    bool allShown = true;
    const int result = runModal(w, [&] {
        for (int k : clicks) {
            if (k == 0) {
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                for (int t = 1; t <= kTypeCount; ++t) allShown = allShown && w.CheckBox(t)->isChecked();
            } else {
                clickBox(w.CheckBox(k));
            }
        }
        // The answer-key box starts ticked on each showing, so a single click turns the answer key
        // off.
        if (!answerKey) clickBox(w.CheckBoxF);
        w.Edit1->setFocus();
        typeKeys(w.Edit1, keys);
        QTest::keyClick(w.Edit1, Qt::Key_Return);  // Enter in the name is OK, even for a file
    });
    QVERIFY(allShown);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(choices.size(), 1);
    QCOMPARE(choices[0].toPaper, toPaper);
    QCOMPARE(choices[0].name, fromQt(name));
    QCOMPARE(choices[0].answerKey, answerKey);
    QVERIFY(openDuringCall);
    QCOMPARE(typesDuringCall, types);
    QCOMPARE(sequence(e), types);
    QVERIFY(d.messages.isEmpty());
}

void PrintDialogsTest::escAndCloseBoxGiveNoSheet_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Fortryd") << QStringLiteral("Fortryd");
    QTest::newRow("Esc in the name of a file") << QStringLiteral("Esc");
    QTest::newRow("close box") << QStringLiteral("close box");
}

void PrintDialogsTest::escAndCloseBoxGiveNoSheet() {
    QFETCH(QString, how);
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    int calls = 0;
    w.onOk = [&](const SheetChoice&) { ++calls; };
    w.Prepare(false);
    const int result = runModal(w, [&] {
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        w.Edit1->setFocus();
        typeKeys(w.Edit1, QStringLiteral("x"));
        pressCancel(w, w.BitBtn2, how);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!w.isVisible());
    QCOMPARE(e.TypeCount, 0);
    QCOMPARE(calls, 0);
    QVERIFY(d.messages.isEmpty());
    // Leaving forgets neither the ticks nor the name.
    QVERIFY(w.Selection().ticked(1) && w.Selection().ticked(kTypeCount));
    QCOMPARE(w.Edit1->text(), QStringLiteral("x"));
}

// Blanks, dots and slashes typed for paper never reach a file name.
void PrintDialogsTest::aNameTypedForPaperKeepsOnlyFileKeysForFiles() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TPrOpg w(e, d, nullptr);
    w.Prepare(true);
    w.Edit1->setText(QStringLiteral("6.b / x y"));
    w.Prepare(false);
    // Switching to a file showing filters the existing text by the file rule: "6.b / x y" loses
    // its dots, slash and blanks and becomes "6bxy".
    QCOMPARE(w.Edit1->text(), QStringLiteral("6bxy"));
    w.Prepare(true);
    // Going back to paper does not restore the removed characters; the filtered name stays.
    QCOMPARE(w.Edit1->text(), QStringLiteral("6bxy"));
}

// Qt's own print, save and replace dialogs are the Danish ones a pupil sees.
void PrintDialogsTest::qtsOwnDialogsSpeakDanish() {
    ruko::ui::UseDanishQtTexts();
    // Once UseDanishQtTexts has run, Qt's own lookup for "Cancel" in the QPlatformTheme context
    // gives the Danish text.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuller"));
}

// QTEST_MAIN supplies main(), creates the application object and runs every private slot;
// including the .moc file is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PrintDialogsTest)
#include "print_dialogs_test.moc"
