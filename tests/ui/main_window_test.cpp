// Start-up, the main window and its menus.
#include <QClipboard>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include "flow/test_mode.h"
#include "ui/toverskrif.h"
#include "ui/tpropg.h"
#include "ui/speed_button.h"
#include "ui/taboutbox.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tvalgtst.h"
#include "ui/tform9.h"
#include "ui_fixture.h"
#include "typetable/all_types.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tenWindowsInOrderAndCaption();
    void captionFollowsTheVersionLabel();
    void menuCaptions();
    void menuStateFollowsTraining();
    void neverSmallerThan640x480();
    void startPictureGoesAfterThreeSecondsOrWithTheExerciseWindow();
    void closingHidesTheExerciseWindow();
    void closingARunningTestAsksFirst_data();
    void closingARunningTestAsksFirst();
    void closingWithNoTestRunningDoesNotAsk_data();
    void closingWithNoTestRunningDoesNotAsk();
    void keyboardModeOfTheMenuBarShows_data();
    void keyboardModeOfTheMenuBarShows();
    void loneAltThenEnterTwiceDoesNotEndATestUnasked();
    void everyMenuCommandRunsFromTheKeyboard_data();
    void everyMenuCommandRunsFromTheKeyboard();
    void printHeadingAndCopyHaveKeys();
    void leavingTheBarGivesTheKeysBack_data();
    void leavingTheBarGivesTheKeysBack();
};

namespace {
const QString kCloseQuestion = QStringLiteral("Testen er ikke afsluttet.|Vil du afslutte programmet alligevel?");

// Pixels of the palette's highlight colour on the menu bar's title of menu m.
int highlightedPixels(QMenuBar* bar, QMenu* m) {
    const QRect r = bar->actionGeometry(m->menuAction());
    const QImage img = bar->grab().toImage();
    const QRgb want = bar->palette().color(QPalette::Highlight).rgb();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) == want) ++n;
    return n;
}
// A key as the keyboard sends it: to the open menu, else to the focused widget.
void press(QWidget* window, Qt::Key k) {
    QWidget* to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    if (!to) to = window;
    QTest::keyClick(to, k);
}

// F10, the arrows to the command, Enter: as a pupil without a mouse reaches it.
// False when the arrows never reach it.
bool runByKeys(TForm1& w, QAction* command) {
    QMenuBar* bar = w.menuBar();
    QMenu* menu = nullptr;
    for (QMenu* m : {w.Filer, w.Traening, w.PrintOpgaver, w.Hjaelp})
        if (m->actions().contains(command)) menu = m;
    QAction* title = menu ? menu->menuAction() : command;
    press(&w, Qt::Key_F10);
    for (int i = 0; i < 6 && bar->activeAction() != title; ++i) press(&w, Qt::Key_Right);
    if (bar->activeAction() != title) return false;
    if (menu) {
        if (!QTest::qWaitFor([&] { return menu->isVisible(); })) return false;
        for (int i = 0; i < 25 && menu->activeAction() != command; ++i) press(&w, Qt::Key_Down);
        if (menu->activeAction() != command) return false;
    }
    press(&w, Qt::Key_Return);
    return true;
}
}  // namespace

void MainWindowTest::tenWindowsInOrderAndCaption() {
    Program p;
    QWidget* windows[] = {p.form1.get(), p.form2, p.form1->AboutBox, p.form1->Form6, p.form1->Form7,
                          p.form1->Form8, p.form1->Overskrif, p.form1->Form9, p.form1->PrOpg,
                          p.form1->ValgTst};
    const char* classes[] = {"TForm1", "TForm2", "TAboutBox", "TForm6", "TForm7",
                             "TForm8", "TOverskrif", "TForm9", "TPrOpg", "TValgTst"};
    for (int i = 0; i < 10; ++i) {
        QVERIFY(windows[i]);
        QVERIFY(QByteArray(windows[i]->metaObject()->className()).endsWith(classes[i]));
    }
    // The other windows are children of the main window, in creation order.
    QList<QWidget*> order;
    for (QObject* o : p.form1->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) order << w;
    QCOMPARE(order.mid(0, 8), (QList<QWidget*>{windows + 2, windows + 10}));
    QCOMPARE(p.form2->parentWidget(), p.form1->centralWidget());
    QCOMPARE(p.form1->windowTitle(), QStringLiteral("   Ruko:   Færdighedsregning   Version 290306"));
}

void MainWindowTest::captionFollowsTheVersionLabel() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 3);
    auto f1 = CreateWindows(e, d);
    f1->AboutBox->Version->setText(QStringLiteral("Version 010107"));
    f1->show();
    QCOMPARE(f1->windowTitle(), QStringLiteral("   Ruko:   Færdighedsregning   Version 010107"));
}

void MainWindowTest::menuCaptions() {
    Program p;
    QStringList top;
    for (QAction* a : p.form1->menuBar()->actions()) top << a->text();
    QCOMPARE(top, (QStringList{"Filer", "Træning", "Test", "Print opgaver", "Hjælp"}));
    QCOMPARE(p.form1->Udskriv1->text(), QStringLiteral("Udskriv"));
    QCOMPARE(p.form1->Udskriv1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QStringList files;
    for (QAction* a : p.form1->Filer->actions()) files << a->text();
    QCOMPARE(files, (QStringList{"Udskriv", "Klasseoversigt…", "Afslut"}));
    QVERIFY(p.form1->Klasseoversigt1->isEnabled());
    QCOMPARE(p.form1->Traening->actions().size(), 20);
    QCOMPARE(p.form1->TrainingItems[0]->text(), QStringLiteral("1. Hele tal"));
    QCOMPARE(p.form1->TrainingItems[8]->text(), QStringLiteral("9. Regning med brøktal"));
    QCOMPARE(p.form1->TrainingItems[19]->text(), QStringLiteral("20. Reducer"));
    QCOMPARE(p.form1->Test->menu(), nullptr);  // a command on the bar itself
    QStringList help;
    for (QAction* a : p.form1->Hjaelp->actions()) help << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(help, (QStringList{"Vejledning", "Taster i brøkregning", "-", "Om programmet"}));
    QStringList print;
    for (QAction* a : p.form1->PrintOpgaver->actions()) print << a->text();
    QCOMPARE(print, (QStringList{"Print på papir", "Print til fil"}));
}

void MainWindowTest::menuStateFollowsTraining() {
    Program p;
    QVERIFY(!p.form1->Udskriv1->isEnabled());
    QVERIFY(p.form1->PrintOpgaver->menuAction()->isEnabled());
    QVERIFY(p.form1->Test->isEnabled());
    p.choose(2);
    QVERIFY(p.form1->Udskriv1->isEnabled());
    QVERIFY(!p.form1->PrintOpgaver->menuAction()->isEnabled());
    QVERIFY(p.form1->Test->isEnabled());
    QCOMPARE(p.engine.CurrentPos, 2);
    QVERIFY(!p.engine.Mode.TestChosen());
    QVERIFY(!p.engine.PrintMode());
}

void MainWindowTest::neverSmallerThan640x480() {
    Program p;
    p.form1->setWindowState(Qt::WindowNoState);
    p.form1->resize(300, 200);
    QCoreApplication::processEvents();
    QVERIFY(p.form1->width() >= 640);
    QVERIFY(p.form1->height() >= 480);
}

void MainWindowTest::startPictureGoesAfterThreeSecondsOrWithTheExerciseWindow() {
    Program p;
    QVERIFY(p.form1->Image1->isVisible());
    QCOMPARE(p.form1->Image1->size(), QSize(273, 225));
    QCOMPARE(p.form1->Image1->pos(), QPoint(p.form1->width() / 2 - 140, p.form1->height() / 2 - 120));
    QVERIFY(p.form1->Timer1->isActive());
    QCOMPARE(p.form1->Timer1->interval(), 3000);
    QVERIFY(p.form1->Timer1->isSingleShot());
    QTRY_VERIFY_WITH_TIMEOUT(!p.form1->Image1->isVisible(), 4000);

    Program q;
    q.choose(1);
    QVERIFY(q.form1->Image1->isVisible());  // under the exercise window until its time
    q.form2->hide();
    QVERIFY(!q.form1->Image1->isVisible());
}

void MainWindowTest::closingHidesTheExerciseWindow() {
    Program p;
    p.choose(1);
    QTest::keyClicks(p.box(1), QStringLiteral("12"));
    p.form1->Afslut1->trigger();
    QVERIFY(p.form1->IsShuttingDown());
    QVERIFY(p.form2->isHidden());
    QVERIFY(p.box(1)->text().isEmpty());
}

void MainWindowTest::closingARunningTestAsksFirst_data() {
    QTest::addColumn<bool>("byMenu");  // "Afslut", or the window's close box
    QTest::addColumn<bool>("yes");
    QTest::newRow("Afslut, Nej") << true << false;
    QTest::newRow("close box, Nej") << false << false;
    QTest::newRow("Afslut, Ja") << true << true;
    QTest::newRow("close box, Ja") << false << true;
}

void MainWindowTest::closingARunningTestAsksFirst() {
    QFETCH(bool, byMenu);
    QFETCH(bool, yes);
    Program p;
    p.startTest({1, 8});
    QTest::keyClicks(p.box(1), QStringLiteral("12"));
    p.dialogs.yesAnswer = yes;
    if (byMenu)
        p.form1->Afslut1->trigger();
    else
        p.form1->close();
    QCOMPARE(p.dialogs.questions, QStringList{kCloseQuestion});
    QCOMPARE(p.form1->isVisible(), !yes);
    QCOMPARE(p.form1->IsShuttingDown(), yes);
    if (yes) return;
    // The test goes on where the pupil left it.
    QVERIFY(p.engine.Mode.TestMode() && !p.engine.Mode.TestEnded());
    QVERIFY(p.form2->isVisible());
    QCOMPARE(p.box(1)->text(), QStringLiteral("12"));
    QVERIFY(p.box(1)->isEnabled());
    QVERIFY(p.form2->SpeedButton7->isEnabled());
    // Asked again on the next try.
    p.dialogs.yesAnswer = true;
    p.form1->close();
    QCOMPARE(p.dialogs.questions.size(), 2);
    QVERIFY(!p.form1->isVisible());
}

void MainWindowTest::closingWithNoTestRunningDoesNotAsk_data() {
    QTest::addColumn<bool>("endedTest");
    QTest::newRow("training") << false;
    QTest::newRow("ended test") << true;
}

void MainWindowTest::closingWithNoTestRunningDoesNotAsk() {
    QFETCH(bool, endedTest);
    Program p;
    if (endedTest) {
        p.startTest({1});
        p.dialogs.yesAnswer = true;
        p.form2->SpeedButton7->click();  // "Slut testen", "Ja"
        QVERIFY(p.engine.Mode.TestEnded());
    } else {
        p.choose(3);
    }
    const int asked = p.dialogs.questions.size();
    p.dialogs.yesAnswer = false;  // a question would keep the window open
    p.form1->Afslut1->trigger();
    QCOMPARE(p.dialogs.questions.size(), asked);
    QVERIFY(!p.form1->isVisible());
    QVERIFY(p.form1->IsShuttingDown());
}

void MainWindowTest::keyboardModeOfTheMenuBarShows_data() {
    QTest::addColumn<bool>("escOutOfAMenu");  // else a lone Alt
    QTest::newRow("lone Alt") << false;
    QTest::newRow("Esc out of a menu") << true;
}

// The bar takes the keys; the title it holds must show, or the pupil's digits
// vanish and Enter opens a menu unseen.
void MainWindowTest::keyboardModeOfTheMenuBarShows() {
    QFETCH(bool, escOutOfAMenu);
    Program p;
    p.choose(1);
    QMenuBar* bar = p.form1->menuBar();
    QCOMPARE(highlightedPixels(bar, p.form1->Filer), 0);
    if (escOutOfAMenu) {
        QTest::keyClick(p.box(1), Qt::Key_F10);
        QTRY_VERIFY(p.form1->Filer->isVisible());
        QTest::keyClick(p.form1->Filer, Qt::Key_Escape);
        QTRY_VERIFY(!p.form1->Filer->isVisible());
    } else {
        QTest::keyPress(p.box(1), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(p.box(1), Qt::Key_Alt, Qt::AltModifier);
    }
    QCOMPARE(bar->activeAction(), p.form1->Filer->menuAction());
    QVERIFY(bar->hasFocus());
    const QRect title = bar->actionGeometry(p.form1->Filer->menuAction());
    const int marked = highlightedPixels(bar, p.form1->Filer);
    QVERIFY2(marked * 2 > title.width() * title.height(),
             qPrintable(QStringLiteral("%1 of %2 px marked").arg(marked).arg(title.width() * title.height())));
    // Only the title the keys would open.
    QCOMPARE(highlightedPixels(bar, p.form1->Traening), 0);
}

// What a pupil did: Alt by accident, then Enter twice, which opens "Filer" and
// runs its first open command ("Udskriv" is off during a test): the class
// overview, whose file dialog the pupil cancels; "Afslut", one step further
// down, asks first.
void MainWindowTest::loneAltThenEnterTwiceDoesNotEndATestUnasked() {
    Program p;
    p.startTest({1, 8});
    QTest::keyClicks(p.box(1), QStringLiteral("12"));
    p.dialogs.yesAnswer = false;
    QTest::keyPress(p.box(1), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(p.box(1), Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(p.form1->menuBar()->hasFocus());
    QTest::keyClick(p.form1->menuBar(), Qt::Key_Return);
    QTRY_VERIFY(p.form1->Filer->isVisible());
    QCOMPARE(p.form1->Filer->activeAction(), p.form1->Klasseoversigt1);
    QTest::keyClick(p.form1->Filer, Qt::Key_Return);
    QTRY_COMPARE(p.dialogs.openRequests.size(), 1);
    QVERIFY(p.dialogs.questions.isEmpty());
    QVERIFY(p.engine.Mode.TestMode() && !p.engine.Mode.TestEnded());
    QCOMPARE(p.box(1)->text(), QStringLiteral("12"));
    p.form1->Afslut1->trigger();
    QTRY_COMPARE(p.dialogs.questions, QStringList{kCloseQuestion});
    QVERIFY(p.form1->isVisible());
    QVERIFY(p.engine.Mode.TestMode() && !p.engine.Mode.TestEnded());
    QCOMPARE(p.box(1)->text(), QStringLiteral("12"));
}

void MainWindowTest::everyMenuCommandRunsFromTheKeyboard_data() {
    QTest::addColumn<int>("state");
    QTest::newRow("program start") << 0;
    QTest::newRow("training screen, a digit typed") << 1;
    QTest::newRow("test screen, a digit typed") << 2;
    QTest::newRow("ended test") << 3;
}

// Every enabled command of the bar runs from the keys alone, in every state,
// and none of the keys reaches the answer box behind the menus. The commands
// that keep the state come first; then the training items, each of which
// starts a training screen ("Afslut" ends the program: its question has a
// test of its own).
void MainWindowTest::everyMenuCommandRunsFromTheKeyboard() {
    QFETCH(int, state);
    Program p;
    // Each dialog is closed as "Fortryd" closes it.
    p.dialogs.onExec = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    if (state == 1) p.choose(3);
    if (state >= 2) {
        auto closing = p.dialogs.onExec;
        p.startTest({3, 9});
        p.dialogs.onExec = closing;
    }
    if (state >= 1) QTest::keyClicks(p.box(1), QStringLiteral("5"));
    if (state == 3) {
        p.dialogs.yesAnswer = true;
        p.form2->SpeedButton7->click();
        QVERIFY(p.engine.Mode.TestEnded());
    }
    TForm1& w = *p.form1;
    QList<QAction*> commands{w.Udskriv1, w.Klasseoversigt1, w.Test, w.Printppapir1, w.Printtilfil1, w.Vejledning1, w.Taster1,
                             w.Omprogrammet1};
    // From a test, the first training item ends it: one is enough there.
    if (state >= 2) commands << w.TrainingItems[kTypeCount - 1];
    else
        for (QAction* a : w.TrainingItems) commands << a;
    int ranCommands = 0;
    for (QAction* command : commands) {
        const bool inPrintTasks = w.PrintOpgaver->actions().contains(command);
        if (!command->isEnabled() || (inPrintTasks && !w.PrintOpgaver->menuAction()->isEnabled())) continue;
        const QString what = command->text();
        const bool boxShown = p.box(1)->isVisible();
        const QString typed = p.box(1)->text();
        QSignalSpy ran(command, &QAction::triggered);
        QVERIFY2(runByKeys(w, command), qPrintable(what + QStringLiteral(": not reached")));
        QTRY_VERIFY2(ran.count() == 1, qPrintable(what + QStringLiteral(": did not run")));
        ++ranCommands;
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (w.Help()) w.Help()->close();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (!w.Traening->actions().contains(command) && boxShown) {
            QVERIFY2(p.box(1)->text() == typed, qPrintable(what + QStringLiteral(": box changed")));
            if (p.box(1)->isEnabled()) {
                // The next key goes into the box.
                QTRY_VERIFY2(QApplication::focusWidget() == p.box(1), qPrintable(what + QStringLiteral(": box lost the keys")));
                press(&w, Qt::Key_7);
                QVERIFY2(p.box(1)->text() == typed + QLatin1Char('7'), qPrintable(what + QStringLiteral(": box lost the keys")));
                QTest::keyClick(p.box(1), Qt::Key_Backspace);
            }
        }
    }
    QVERIFY(ranCommands >= (state >= 2 ? 4 : 20));
}

// The print, heading and copy buttons take no focus: their keys work from the
// answer box and from the result list, and type nothing into either.
void MainWindowTest::printHeadingAndCopyHaveKeys() {
    Program p;
    QStringList opened;
    auto recordDialogs = [&] {
        p.dialogs.onExec = [&](QDialog& d) {
            opened << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
    };
    recordDialogs();
    p.choose(1);
    QTest::keyClicks(p.box(1), QStringLiteral("5"));
    struct Key {
        QKeyCombination keys;
        QString opens;  // the dialog's class, or empty for the clipboard
    };
    const Key keys[] = {{Qt::CTRL | Qt::Key_O, QStringLiteral("ruko::ui::TOverskrif")},
                        {Qt::CTRL | Qt::Key_P, QStringLiteral("QPrintDialog")},
                        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, QString()}};
    auto pressIn = [&](QWidget* w, const Key& k) {
        opened.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("nothing yet"));
        QTest::keyClick(w, k.keys.key(), k.keys.keyboardModifiers());
        if (k.opens.isEmpty()) {
            QVERIFY2(QGuiApplication::clipboard()->text() != QStringLiteral("nothing yet"), "nothing copied");
            QVERIFY(opened.isEmpty());
        } else {
            QVERIFY2(opened == QStringList{k.opens},
                     qPrintable(k.opens + QStringLiteral(" not opened from ") + w->objectName()));
        }
    };
    for (const Key& k : keys) {
        pressIn(p.box(1), k);
        QCOMPARE(p.box(1)->text(), QStringLiteral("5"));
    }
    // In the result list of an ended test: the window's own keys.
    p.startTest({1});
    recordDialogs();
    p.form2->Flow().EndTest();
    TForm7& results = *p.form1->Form7;
    results.ShowResults(BuildResultList(p.engine));
    // Up as the program shows it: modal, over the main window.
    ruko::ui::testing::runModal(results, [&] {
        // Offscreen, nothing activates a dialog by itself; a window system does.
        QApplication::setActiveWindow(&results);
        results.Memo1->setFocus();
        for (const Key& k : keys) {
            pressIn(results.Memo1, k);
            if (k.opens.isEmpty()) QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Type")));
        }
        results.accept();
    });
}

void MainWindowTest::leavingTheBarGivesTheKeysBack_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("F10 Esc Esc") << QList<int>{Qt::Key_F10, Qt::Key_Escape, Qt::Key_Escape};
    QTest::newRow("F10 Right Right (Test) Esc") << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape};
    QTest::newRow("F10 Right Right Right (a menu again) Esc Esc")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Escape};
    QTest::newRow("F10 F10 Esc Esc") << QList<int>{Qt::Key_F10, Qt::Key_F10, Qt::Key_Escape, Qt::Key_Escape};
}

// Out of the menus again without a command, the box that had the keys has
// them: what the pupil types next goes where it went before.
void MainWindowTest::leavingTheBarGivesTheKeysBack() {
    QFETCH(QList<int>, keys);
    Program p;
    p.choose(1);
    QTest::keyClicks(p.box(1), QStringLiteral("5"));
    for (const int k : keys) press(p.form1.get(), Qt::Key(k));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Offscreen, a closed menu leaves no window active; a window system
    // gives the main window back its activation.
    p.form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.form1.get()));
    QTRY_COMPARE(QApplication::focusWidget(), p.box(1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(p.box(1)->text(), QStringLiteral("57"));
    QVERIFY(!p.form1->menuBar()->activeAction());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
