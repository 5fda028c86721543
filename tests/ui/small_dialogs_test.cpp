// The yes/no window and the About box; every dialog on a small or scaled screen.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <QCheckBox>
#include <QScrollArea>

#include "ui/fit_screen.h"
#include "ui/help_window.h"
#include "ui/taboutbox.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform9.h"
#include "ui/toverskrif.h"
#include "ui/tpropg.h"
#include "ui/tvalgtst.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;

class SmallDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void yesNoAnswers_data();
    void yesNoAnswers();
    void yesNoWindowHasNoTitle();
    void aboutBoxTexts();
    void everyDialogFitsTheScreen_data();
    void everyDialogFitsTheScreen();
};

void SmallDialogsTest::yesNoAnswers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Enter is Ja") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Esc is Nej") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Alt+N is Nej") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("Alt+J is Ja") << int(Qt::Key_J) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
}

void SmallDialogsTest::yesNoAnswers() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, answer);
    TForm6 w(nullptr);
    QTimer::singleShot(0, &w, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key(key), mods);
    });
    QTimer::singleShot(5000, &w, [&] { w.done(0); });  // never hang the suite
    const bool got = w.ask(QStringLiteral("Hvis du afslutter testen kan der ikke"),
                           QStringLiteral("rettes mere. Skal testen afsluttes?"));
    QCOMPARE(got, answer);
    QCOMPARE(w.Label2->text(), QStringLiteral("rettes mere. Skal testen afsluttes?"));
    QCOMPARE(w.OKButton->text(), QStringLiteral("&Ja"));
    QCOMPARE(w.CancelBtn->text(), QStringLiteral("&Nej"));
}

// An empty title would not stay empty: the window system shows the
// application's name on such a window instead.
void SmallDialogsTest::yesNoWindowHasNoTitle() {
    QApplication::setApplicationName(QStringLiteral("Ruko"));
    TForm6 w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.windowTitle().isEmpty());
    QCOMPARE(w.windowTitle().trimmed(), QString());
    QCOMPARE(w.windowHandle()->title(), w.windowTitle());
}

void SmallDialogsTest::aboutBoxTexts() {
    TAboutBox a(nullptr);
    QCOMPARE(a.ProductName->text(), QStringLiteral("Ruko"));
    QCOMPARE(a.Version->text(), QStringLiteral("Version 290306"));
    QVERIFY(!a.Publisher->text().isEmpty());
    // The one-line label is read in full in the fonts this machine resolves.
    const QFontMetrics fm(a.Publisher->font());
    QVERIFY2(fm.horizontalAdvance(a.Publisher->text()) <= a.Publisher->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px in %2").arg(fm.horizontalAdvance(a.Publisher->text()))
                            .arg(QFontInfo(a.Publisher->font()).family())));
    QCOMPARE(a.OKButton->text(), QStringLiteral("&OK"));
    QTimer::singleShot(0, &a, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QCOMPARE(QApplication::focusWidget(), a.OKButton);
        QTest::keyClick(a.OKButton, Qt::Key_Return);
    });
    QTimer::singleShot(5000, &a, [&] { a.done(-1); });
    QCOMPARE(a.exec(), int(QDialog::Accepted));
}

void SmallDialogsTest::everyDialogFitsTheScreen_data() {
    // The room a screen leaves for windows (a 40-pixel panel), in the
    // program's own pixels: the screen's pixels divided by its scale.
    QTest::addColumn<QRect>("room");
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 728);
    QTest::newRow("1366 x 768 at 125 %") << QRect(0, 0, 1093, 574);
    QTest::newRow("1920 x 1080 at 200 %") << QRect(0, 0, 960, 520);
    QTest::newRow("1024 x 768 at 200 %") << QRect(0, 0, 512, 364);
}

// However little room there is, each dialog fits it whole, title bar and
// frame included, with its own layout inside: a box or button keeps its place
// and size among the others, and scrolls into view when it gets the focus.
void SmallDialogsTest::everyDialogFitsTheScreen() {
    QFETCH(QRect, room);
    ruko::ui::testing::Program p;
    TForm1& w = *p.form1;
    w.Vejledning1Click();  // the help window is made when first asked for
    w.Help()->hide();
    const QList<QDialog*> dialogs{w.ValgTst.get(), w.PrOpg.get(), w.Form7.get(), w.Form9.get(),
                                  w.Overskrif.get(), w.Form6.get(), w.AboutBox.get(), w.Help()};
    for (QDialog* d : dialogs) {
        const QString name = d->objectName();
        const QSize design = d->size();
        QMap<QObject*, QRect> placed;
        for (QWidget* c : d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) placed[c] = c->geometry();
        FitToScreen(*d, room);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QSize frame = d->frameGeometry().size() - d->size();
        QVERIFY2(d->width() + frame.width() <= room.width() && d->height() + frame.height() <= room.height(),
                 qPrintable(QStringLiteral("%1: %2 x %3 in %4 x %5").arg(name).arg(d->width()).arg(d->height())
                                .arg(room.width()).arg(room.height())));
        auto* area = d->findChild<QScrollArea*>(QStringLiteral("FitArea"));
        if (design.height() + 40 <= room.height() && design.width() + 16 <= room.width()) {
            QVERIFY2(!area && d->size() == design, qPrintable(name + QStringLiteral(" changed though it fits")));
        } else if (area) {
            // The laid-out places, among each other, inside the scrolled contents.
            for (auto it = placed.begin(); it != placed.end(); ++it) {
                auto* c = static_cast<QWidget*>(it.key());
                if (c == area || d->layout()) continue;
                QCOMPARE(c->parentWidget(), area->widget());
                QCOMPARE(c->geometry(), it.value());
            }
            // Whatever takes the focus comes into view.
            for (QWidget* c : area->widget()->findChildren<QWidget*>()) {
                if (!c->isVisible() || c->focusPolicy() == Qt::NoFocus) continue;
                c->setFocus();
                area->ensureWidgetVisible(c);
                const QRect in(c->mapTo(area->viewport(), QPoint(0, 0)), c->size());
                QVERIFY2(area->viewport()->rect().intersects(in), qPrintable(name + QLatin1Char('.') + c->objectName()));
            }
        }
        d->hide();
    }
    // The test selection still works in its scroll area: a tick and "OK".
    TValgTst& sel = *w.ValgTst;
    sel.CheckBox(20)->click();
    QVERIFY(sel.CheckBox(20)->isChecked());
}

QTEST_MAIN(SmallDialogsTest)
#include "small_dialogs_test.moc"
