// The yes/no window and the About box.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "ui/taboutbox.h"
#include "ui/tform6.h"

using namespace ruko;
using namespace ruko::ui;

class SmallDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void yesNoAnswers_data();
    void yesNoAnswers();
    void yesNoWindowHasNoTitle();
    void aboutBoxTexts();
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

QTEST_MAIN(SmallDialogsTest)
#include "small_dialogs_test.moc"
