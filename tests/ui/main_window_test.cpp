// Start-up, the main window and its menus.
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include "ui/toverskrif.h"
#include "ui/tpropg.h"
#include "ui/taboutbox.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tvalgtst.h"
#include "ui/tform9.h"
#include "ui_fixture.h"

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
};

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
    Engine e(3);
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
    QCOMPARE(p.form1->Filer->actions().size(), 2);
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
    QVERIFY(!p.engine.TestChosen);
    QVERIFY(!p.engine.PrintMode);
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
    QVERIFY(p.engine.ShuttingDown);
    QVERIFY(p.form2->isHidden());
    QVERIFY(p.box(1)->text().isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
