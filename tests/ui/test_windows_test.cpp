// The test selection and the test results window.
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "flow/test_mode.h"
#include "ui/speed_button.h"
#include "ui/tform7.h"
#include "ui/tvalgtst.h"
#include "ui_fixture.h"
#include "typetable/all_types.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::runModal;

namespace {

// Clicks 8 px from the left, at mid-height, where the check indicator sits. This hits the box
// however wide its caption makes it.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Reads positions 1..TypeCount of the 1-based TypeSequence into a plain list for QCOMPARE.
QList<int> sequence(const Engine& e) {
    QList<int> s;
    for (int p = 1; p <= e.TypeCount; ++p) s << e.TypeSequence[p];
    return s;
}

}  // namespace

class TestWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void tickedTypesGoIntoTheTestInAscendingOrder();
    void okWithNothingTickedKeepsTheSelectionOpen();
    void allTypesThenFortrydGivesNoTestButKeepsTheTicks();
    void escAndCloseBoxCountAsFortryd_data();
    void escAndCloseBoxCountAsFortryd();
    void boxCaptionsAndPlaces_data();
    void boxCaptionsAndPlaces();

    void resultsShowTheLinesExactly();
    void resultColumnsLineUp();
    void resultsWindowScrollsAndResizesWithItsMemo();
    void okClosesTheResults();
    void resultButtonsDoTheirCommands_data();
    void resultButtonsDoTheirCommands();
};

void TestWindowsTest::tickedTypesGoIntoTheTestInAscendingOrder() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TValgTst w(e, d, nullptr);
    // runModal runs the lambda while the dialog is in its exec and returns the dialog's result
    // code.
    const int result = runModal(w, [&] {
        for (int k : {17, 3, 9}) clickBox(w.CheckBox(k));
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Clicked as 17, 3, 9, the types come out ascending.
    QCOMPARE(sequence(e), (QList<int>{3, 9, 17}));
    QCOMPARE(e.TypeCount, 3);
    QVERIFY(d.messages.isEmpty());
    // Every type from 1 to kTypeCount is checked, so no extra tick may remain.
    for (int k = 1; k <= kTypeCount; ++k)
        QCOMPARE(w.Selection().ticked(k), k == 3 || k == 9 || k == 17);
}

void TestWindowsTest::okWithNothingTickedKeepsTheSelectionOpen() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    e.TypeCount = 4;  // a former test's count must not survive
    TValgTst w(e, d, nullptr);
    bool stayedOpen = false;
    const int result = runModal(w, [&] {
        QTest::keyClick(&w, Qt::Key_Return);  // OK is the default button
        // This is read inside the modal run, right after OK, to prove the dialog did not close.
        stayedOpen = w.isVisible();
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(d.messages, QStringList{QStringLiteral("Udvælg mindst en opgavetype")});
    QCOMPARE(d.captions, QStringList{QStringLiteral("Ups")});
    // Leaving by Fortryd zeroes the count, including the 4 left over from before.
    QCOMPARE(e.TypeCount, 0);
}

void TestWindowsTest::allTypesThenFortrydGivesNoTestButKeepsTheTicks() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TValgTst w(e, d, nullptr);
    bool stayedOpen = false;
    int countBeforeFortryd = 0;
    QCOMPARE(runModal(w, [&] {
                 // Button1 ticks every type without closing the dialog. The count it sets is read
                 // before Fortryd.
                 QTest::mouseClick(w.Button1, Qt::LeftButton);
                 stayedOpen = w.isVisible();
                 countBeforeFortryd = e.TypeCount;
                 QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
             }),
             int(QDialog::Rejected));
    QVERIFY(stayedOpen);
    QCOMPARE(countBeforeFortryd, kTypeCount);
    // Fortryd still zeroes the count, although every box stays ticked.
    QCOMPARE(e.TypeCount, 0);

    // The next opening shows all twenty, and OK takes them all.
    int shownTicked = 0;
    // The same dialog object is opened again. The ticks it shows come from its Selection, which
    // survived the cancel.
    QCOMPARE(runModal(w, [&] {
                 for (int k = 1; k <= kTypeCount; ++k) shownTicked += w.CheckBox(k)->isChecked() ? 1 : 0;
                 QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
             }),
             int(QDialog::Accepted));
    QCOMPARE(shownTicked, kTypeCount);
    QCOMPARE(e.TypeCount, kTypeCount);
    // The last position holds kTypeCount, so the full sequence is 1..kTypeCount in order.
    QCOMPARE(e.TypeSequence[kTypeCount], kTypeCount);
}

void TestWindowsTest::escAndCloseBoxCountAsFortryd_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void TestWindowsTest::escAndCloseBoxCountAsFortryd() {
    QFETCH(bool, escape);
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TValgTst w(e, d, nullptr);
    // This sets up a former test of type 5 alone. The dialog must show that tick and, on leaving,
    // must clear the count but keep the ticks.
    w.Selection().setTicked(5, true);
    e.TypeCount = 1;
    e.TypeSequence[1] = 5;
    bool shownTicked = false;
    const int result = runModal(w, [&] {
        shownTicked = w.CheckBox(5)->isChecked();
        clickBox(w.CheckBox(12));
        if (escape)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        else
            w.close();
    });
    QVERIFY(shownTicked);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!w.isVisible());
    QCOMPARE(e.TypeCount, 0);
    QVERIFY(d.messages.isEmpty());
    // Leaving gives no test but forgets no tick.
    QVERIFY(w.Selection().ticked(5));
    QVERIFY(w.Selection().ticked(12));
}

// Numbers below 10 get a leading space, so the dots line up from " 9." to "10.".
void TestWindowsTest::boxCaptionsAndPlaces_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << QStringLiteral(" 1. Hele tal");
    QTest::newRow("7") << 7 << QStringLiteral(" 7. Til %");
    QTest::newRow("9") << 9 << QStringLiteral(" 9. Regning med brøktal");
    QTest::newRow("10") << 10 << QStringLiteral("10. Brøkdele af tal");
    QTest::newRow("12, the longest") << 12 << QStringLiteral("12. Regning med decimaltal");
    QTest::newRow("20") << 20 << QStringLiteral("20. Reducer");
}

void TestWindowsTest::boxCaptionsAndPlaces() {
    QFETCH(int, type);
    QFETCH(QString, caption);
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TValgTst w(e, d, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("TValgTst"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Valg af test"));
    auto* box = w.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(type));
    QVERIFY(box);
    QCOMPARE(box, w.CheckBox(type));
    QCOMPARE(box->text(), caption);
    // The boxes sit in one column 20 px apart. Type 12 lands at y = 72 + 20*11 = 292, and type 20
    // at 452.
    QCOMPARE(box->pos(), QPoint(48, 72 + 20 * (type - 1)));
    // Read in full in the font this machine resolves, and inside the window.
    QVERIFY2(box->sizeHint().width() <= box->width(),
             qPrintable(QStringLiteral("%1 px in %2").arg(box->sizeHint().width())
                            .arg(QFontInfo(box->font()).family())));
    // sizeHint is measured in the font this machine resolves, so a font fallback that widens the
    // caption fails here. The failure message names the family.
    QVERIFY(w.rect().contains(box->geometry()));
    QCOMPARE(w.Label1->text(), QStringLiteral("Udvælg opgavetype(r):"));
    QCOMPARE(w.Button1->text(), QStringLiteral("Alle opgavetyper"));
    QCOMPARE(w.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(w.BitBtn2->text(), QStringLiteral("Fortryd"));
    for (QWidget* c : {static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.Button1),
                       static_cast<QWidget*>(w.BitBtn1), static_cast<QWidget*>(w.BitBtn2)}) {
        QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
        // Only the box of the current row is tested against the other controls, so each row checks
        // one box.
        QVERIFY2(!c->geometry().intersects(box->geometry()), qPrintable(c->objectName()));
    }
}

namespace {
// A finished test of types 1 and 13: right, wrong and skipped marks.
std::vector<Str> sampleResults(Engine& e) {
    // TaskResults is indexed [type][task] from 1. Type 1 gets four marks and type 13 gets three,
    // and BuildResultList formats them.
    e.TypeCount = 2;
    e.TypeSequence[1] = 1;
    e.TypeSequence[2] = 13;
    const TaskResult marks1[] = {TaskResult::Right, TaskResult::Wrong, TaskResult::Skipped, TaskResult::Right};
    for (int t = 1; t <= 4; ++t) e.TaskResults[1][t] = marks1[t - 1];
    const TaskResult marks13[] = {TaskResult::Right, TaskResult::Right, TaskResult::Wrong};
    for (int t = 1; t <= 3; ++t) e.TaskResults[13][t] = marks13[t - 1];
    return BuildResultList(e);
}
}  // namespace

void TestWindowsTest::resultsShowTheLinesExactly() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TForm7 w(d, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("TForm7"));
    QCOMPARE(w.windowTitle(), QStringLiteral("   Testresultater."));
    // ShowResults replaces the memo's text. The check on the next call shows that "old line" does
    // not survive.
    w.ShowResults({Str("old line"), TaskTypeNames(9)});
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("old line\nRegning med brøktal"));

    const std::vector<Str> lines = sampleResults(e);
    w.ShowResults(lines);
    QStringList want;
    for (const Str& l : lines) want << toQt(l);
    QCOMPARE(w.Memo1->toPlainText().split(QLatin1Char('\n')), want);
    // Type 1's marks, right, wrong, skipped and right, read "1  0  -  1".
    QCOMPARE(want.at(3), QStringLiteral("     1            1  0  -  1  "));
    QVERIFY(w.Memo1->isReadOnly());
}

void TestWindowsTest::resultColumnsLineUp() {
    ruko::ui::testing::ScriptedDialogs d;
    Engine e(AllTaskTypes(), 1);
    TForm7 w(d, nullptr);
    w.ShowResults(sampleResults(e));
    QVERIFY2(QFontInfo(w.Memo1->font()).fixedPitch(), qPrintable(QFontInfo(w.Memo1->font()).family()));
    const QStringList lines = w.Memo1->toPlainText().split(QLatin1Char('\n'));
    const QString heading = lines.at(1), type1 = lines.at(3), type13 = lines.at(4);
    // The search starts at index 6 to pass the type number. Type 1's '1' is at index 5, and in
    // type 13 the "13" is at 4–5. The first mark is found at 5 + 1 + 12 spaces = index 18.
    const int mark = int(type1.indexOf(QLatin1Char('1'), 6));
    // Type 13's first mark and the heading's "Point" must both start at that index.
    QCOMPARE(type13.indexOf(QLatin1Char('1'), 6), mark);
    QCOMPARE(heading.indexOf(QStringLiteral("Point")), mark);
    // The same number of characters must also be the same width on the screen.
    const QFontMetrics fm(w.Memo1->font());
    // The characters line up only if the memo's font is fixed-pitch. These advances prove they are
    // the same width on screen.
    QCOMPARE(fm.horizontalAdvance(type13.left(mark)), fm.horizontalAdvance(type1.left(mark)));
    QCOMPARE(fm.horizontalAdvance(heading.left(mark)), fm.horizontalAdvance(type1.left(mark)));
}

void TestWindowsTest::resultsWindowScrollsAndResizesWithItsMemo() {
    ruko::ui::testing::ScriptedDialogs d;
    TForm7 w(d, nullptr);
    QCOMPARE(w.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
    // The default size is 355×435. The bottom 48 px go to Panel1, and the memo fills the rest.
    QCOMPARE(w.size(), QSize(355, 435));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Memo1->geometry(), QRect(0, 0, 355, 435 - 48));
    for (QSize s : {QSize(600, 700), QSize(400, 300)}) {
        w.resize(s);
        // The layout may settle after the resize event, so QTRY polls. The panel is checked once
        // the memo is in place.
        QTRY_COMPARE(w.Memo1->geometry(), QRect(0, 0, s.width(), s.height() - 48));
        QCOMPARE(w.Panel1->geometry(), QRect(0, s.height() - 48, s.width(), 48));
        // The scroll bars show even when the text fits, as ScrollBarAlwaysOn requires.
        QVERIFY(w.Memo1->verticalScrollBar()->isVisible());
        QVERIFY(w.Memo1->horizontalScrollBar()->isVisible());
    }
}

void TestWindowsTest::okClosesTheResults() {
    ruko::ui::testing::ScriptedDialogs d;
    TForm7 w(d, nullptr);
    QCOMPARE(w.OKButton->text(), QStringLiteral("&OK"));
    // A zero-delay timer fires only once exec has started its event loop, so the click reaches a
    // running dialog.
    QTimer::singleShot(0, &w, [&] {
        if (!QTest::qWaitForWindowActive(&w)) qWarning("results window not active");
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
    });
    // If the click is lost, this timer ends exec with -1 after five seconds. The comparison then
    // fails instead of hanging.
    QTimer::singleShot(5000, &w, [&] { w.done(-1); });
    QCOMPARE(w.exec(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    QVERIFY(d.messages.isEmpty());
}

void TestWindowsTest::resultButtonsDoTheirCommands_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("command");
    // The hints name the keys: the buttons take no focus.
    QTest::newRow("print") << QStringLiteral("SpeedButton1") << QStringLiteral("Udskrift af Testresultater (Ctrl+P)")
                           << QStringLiteral("print");
    QTest::newRow("heading") << QStringLiteral("SpeedButton2")
                             << QStringLiteral("Navn eller overskrift til udskrifter (Ctrl+O)") << QStringLiteral("heading");
    QTest::newRow("copy") << QStringLiteral("SpeedButton3") << QStringLiteral("Kopier til Klippebordet (Ctrl+Skift+C)")
                          << QStringLiteral("copy");
}

void TestWindowsTest::resultButtonsDoTheirCommands() {
    QFETCH(QString, button);
    QFETCH(QString, hint);
    QFETCH(QString, command);
    ruko::ui::testing::ScriptedDialogs d;
    TForm7 w(d, nullptr);
    QStringList done;
    // Each button must call exactly its own callback once, as the single-entry comparison below
    // checks.
    w.onPrint = [&done] { done << QStringLiteral("print"); };
    w.onHeading = [&done] { done << QStringLiteral("heading"); };
    w.onCopy = [&done] { done << QStringLiteral("copy"); };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* b = w.findChild<SpeedButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), hint);
    // Each button lies inside Bevel1.
    QVERIFY(w.Bevel1->geometry().contains(b->geometry()));
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(done, QStringList{command});
    QVERIFY(d.messages.isEmpty());
    // Running a command leaves the results window open.
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestWindowsTest)
#include "test_windows_test.moc"
