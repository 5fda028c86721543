// The exercise window at other sizes than the design: the picture, the boxes
// and the note scale by one factor, the one at which the drawn area fits,
// text is drawn at the shown size, clicks land where they would at the design
// size, nothing is painted outside the drawn area, and the zoom keys step and
// fit.
// The suite also runs with QT_SCALE_FACTOR=2, a high-DPI screen.
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <random>

#include "engine/text_answers.h"
#include "flow/reminder_layout.h"
#include "fractions/fraction_tasks.h"
#include "ui/tform8.h"
#include "ui_fixture.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::ui::testing::Program;

class ScalingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void drawnAreasSizeShowsTheDesignImage();
    void theCommonScreensFitTheDrawnArea_data();
    void theCommonScreensFitTheDrawnArea();
    void nothingIsPaintedOutsideTheDrawnArea();
    void boxesAndNoteFollowTheFactor_data();
    void boxesAndNoteFollowTheFactor();
    void textIsDrawnAtTheShownSizeNotStretched();
    void largeTextIsDrawnWholeOnTheLargestScreens_data();
    void largeTextIsDrawnWholeOnTheLargestScreens();
    void clicksReachTheFractionPartAtAnyFactor_data();
    void clicksReachTheFractionPartAtAnyFactor();
    void zoomKeysStepAndFitAgain();
    void randomResizesAndZoomsKeepEverythingOverThePicture();
    void zoomedInPictureScrollsToTheFocusedBoxAndItsMarks();
    void everyZoomStepKeepsTheFrameAndTheBoxesApart_data();
    void everyZoomStepKeepsTheFrameAndTheBoxesApart();
};

namespace {
// The main window made so big that the exercise picture's room is `area`.
void setArea(Program& p, QSize area) {
    const QSize now = p.form2->Panel3->size();
    p.form1->resize(p.form1->size() + (area - now));
    QTRY_COMPARE(p.form2->Panel3->size(), area);
}

QRect mapped(const TForm2& w, int left, int top, int width, int height) {
    const PictureRect r = w.Placement().ToArea({left, top, width, height});
    return {r.left, r.top, r.width, r.height};
}

// The drawn area where the window shows it.
QRect drawn(const TForm2& w) {
    return mapped(w, kDrawnArea.left, kDrawnArea.top, kDrawnArea.width, kDrawnArea.height);
}

// Keys as a pupil types them: each to the box that has the focus then.
void Keys(const QString& keys) {
    for (const QChar k : keys) {
        if (k == QLatin1Char('\r')) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else QTest::keyClicks(QApplication::focusWidget(), QString(k));
    }
}

// The picture as PaintBox1 paints it, without the boxes over it.
QImage shown(const TForm2& w) {
    const qreal ratio = w.PaintBox1->devicePixelRatioF();
    QImage img(w.PaintBox1->size() * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    w.PaintBox1->render(&img, {}, {}, QWidget::DrawWindowBackground);
    return img;
}

// The device pixel of picture point (x, y) in the shown image.
QPoint devicePixel(const TForm2& w, double x, double y) {
    const qreal ratio = w.PaintBox1->devicePixelRatioF();
    const PicturePlacement& at = w.Placement();
    return {qRound((at.originX + x * at.factor) * ratio), qRound((at.originY + y * at.factor) * ratio)};
}

// The task frame's black outline, (15, 85) to (694, 349), is drawn on all four
// sides: some black within a device pixel of the middle of each.
QString frameGap(const TForm2& w, const QImage& on) {
    const struct { const char* side; double x, y; bool across; } sides[] = {
        {"top", 355, 85, false}, {"bottom", 355, 349, false}, {"left", 15, 217, true}, {"right", 694, 217, true}};
    for (const auto& side : sides) {
        const QPoint c = devicePixel(w, side.x, side.y);
        bool black = false;
        for (int d = -1; d <= 1 && !black; ++d) {
            const QPoint q = side.across ? c + QPoint(d, 0) : c + QPoint(0, d);
            black = on.rect().contains(q) && on.pixel(q) == qRgb(0, 0, 0);
        }
        if (!black) return QString::fromLatin1(side.side);
    }
    return {};
}

// The widget lies whole in the part of the picture the window shows.
bool inView(const TForm2& w, const QWidget* box) {
    const QWidget* view = w.Panel3->viewport();
    return view->rect().contains(QRect(box->mapTo(view, QPoint(0, 0)), box->size()));
}

// What holds at every size and zoom step: the boxes on their tasks' rows and
// apart, the focused box in view, the frame drawn on all four sides.
void pictureHolds(const Program& p, const QString& where) {
    const TForm2& w = *p.form2;
    QList<QRect> boxes;
    for (int t = 1; t <= 4; ++t) {
        const AnswerBoxView& v = p.form2->Flow().view().answerBoxes[static_cast<std::size_t>(t - 1)];
        if (!p.box(t)->isVisible()) continue;
        const QRect g = p.box(t)->geometry();
        QVERIFY2(g.topLeft() == mapped(w, v.left, v.top, v.width, 0).topLeft(), qPrintable(where));
        // On its task's row: it ends before the next row of the grid begins.
        QVERIFY2(g.bottom() < mapped(w, v.left, v.top + 35, 1, 1).top(), qPrintable(where));
        boxes << g;
    }
    for (int k = 1; k <= 3; ++k) {
        const EditorBox& v = p.form2->Flow().editor().view().boxes[static_cast<std::size_t>(k - 1)];
        if (!w.FractionBox(k)->isVisible()) continue;
        QVERIFY2(w.FractionBox(k)->geometry() == mapped(w, v.left, v.top, v.width, v.height), qPrintable(where));
        boxes << w.FractionBox(k)->geometry();
    }
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(where + QStringLiteral(": boxes overlap")));
    // A picture larger than the room scrolls, and the box with the keys is in view.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->parentWidget() == w.PaintBox1 && focused->isVisible())
        QVERIFY2(inView(w, focused), qPrintable(where + QStringLiteral(": focused box out of view")));
    const QString gap = frameGap(w, shown(w));
    QVERIFY2(gap.isEmpty(), qPrintable(where + QStringLiteral(": frame's ") + gap + QStringLiteral(" edge missing")));
}

// Where the design image is painted outside the drawn area, if anywhere.
QString paintedOutsideTheDrawnArea(const TForm2& w) {
    const QRect area(kDrawnArea.left, kDrawnArea.top, kDrawnArea.width, kDrawnArea.height);
    const QRgb face = qRgb(kButtonFace.r, kButtonFace.g, kButtonFace.b);
    const QImage img = w.ScreenBitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (!area.contains(x, y) && row[x] != face) return QStringLiteral(": painted at (%1, %2)").arg(x).arg(y);
    }
    return {};
}

// The middle of task t's answer part in the window's pixels.
QPoint partMiddle(const Program& p, int t, AnswerForm form, int part) {
    const AnswerPartPlace a = PlaceOfAnswerPart(p.engine, t, form, part);
    const PicturePoint at = p.form2->Placement().ToArea(p.engine.ColX(a.column) + a.width / 2,
                                                        p.engine.RowY(a.line) + a.height / 2);
    return {at.x, at.y};
}
}  // namespace

// Where the drawn area is as wide as the drawing area, the window shows the
// design image itself, moved so that the drawn area's corner is its corner.
void ScalingWindowTest::drawnAreasSizeShowsTheDesignImage() {
    Program p;
    p.choose(1);
    QCOMPARE(p.form2->PaintBox1->size(), QSize(kDrawnArea.width, kPictureHeight));
    QCOMPARE(p.form2->Placement(), (PicturePlacement{1.0, -kDrawnArea.left, -kDrawnArea.top}));
    QImage on = shown(*p.form2);
    const qreal ratio = p.form2->PaintBox1->devicePixelRatioF();
    if (ratio == 1.0) {
        const QSize common(kDrawnArea.width, kPictureHeight - kDrawnArea.top);
        const QImage design =
            p.form2->ScreenBitmap.copy(QRect(QPoint(kDrawnArea.left, kDrawnArea.top), common)).convertToFormat(QImage::Format_RGB32);
        if (on.copy(QRect(QPoint(0, 0), common)) != design) {
            on.save(QStringLiteral("/tmp/on.png"));
            design.save(QStringLiteral("/tmp/bm.png"));
            QFAIL("differs");
        }
    } else {
        // A high-DPI screen shows the picture with every device pixel, not a blown-up one.
        QCOMPARE(on.size(), QSize(kDrawnArea.width, kPictureHeight) * ratio);
    }
}

// The program fills the screen: on the common screens the drawn area fills
// the drawing area across, larger than the whole design size would.
void ScalingWindowTest::theCommonScreensFitTheDrawnArea_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("wholeDesign");  // the factor that fits 700 x 480 there
    QTest::newRow("1366 x 768, the school laptop") << QSize(1366, 768) << 1.9797 << 1.4417;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 2.7826 << 2.0917;
}

void ScalingWindowTest::theCommonScreensFitTheDrawnArea() {
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    QFETCH(double, wholeDesign);
    Program p;
    p.choose(3);
    p.form1->resize(screen);
    QTRY_COMPARE(p.form1->size(), screen);
    const QSize room = p.form2->Panel3->size();
    QCOMPARE(room.width(), screen.width());
    QVERIFY2(room.height() < screen.height() - kExerciseToolbarHeight, "under the menus and the toolbar");
    QVERIFY2(std::abs(p.form2->Placement().factor - factor) < 1e-3, qPrintable(QString::number(p.form2->Placement().factor)));
    QVERIFY(std::abs(std::min(room.width() / 700.0, room.height() / 480.0) - wholeDesign) < 0.01);
    // All of it in view, without scroll bars, its frame drawn on every side.
    QVERIFY(!p.form2->Panel3->verticalScrollBar()->isVisible());
    QVERIFY(!p.form2->Panel3->horizontalScrollBar()->isVisible());
    QVERIFY(p.form2->PaintBox1->rect().contains(drawn(*p.form2)));
    QCOMPARE(drawn(*p.form2).left(), 0);
    QCOMPARE(drawn(*p.form2).top(), 0);
    pictureHolds(p, QStringLiteral("the whole screen"));
}

// The painted pixels, with the fonts the window draws in: outside the drawn
// area the design image is bare face on every type, with answers typed,
// checked and keyed, the fraction editor's boxes and its note open, and in a
// test.
void ScalingWindowTest::nothingIsPaintedOutsideTheDrawnArea() {
    Program p;
    QString found;
    for (int type = 1; type <= kTypeCount; ++type) {
        const QString where = QStringLiteral("type %1").arg(type);
        p.choose(type);
        found = paintedOutsideTheDrawnArea(*p.form2);
        QVERIFY2(found.isEmpty(), qPrintable(where + found));
        if (IsFractionType(type)) {
            // A mixed number, then its numerator clicked: the boxes and the note.
            Keys(QStringLiteral("12b7\r8\r"));
            QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, partMiddle(p, 1, AnswerForm::Mixed, 2));
            QTRY_VERIFY(p.form1->Form8->isVisible());
            found = paintedOutsideTheDrawnArea(*p.form2);
            QVERIFY2(found.isEmpty(), qPrintable(where + QStringLiteral(", the note open") + found));
        } else {
            for (int t = 1; t <= TasksPerScreen(type); ++t)
                QTest::keyClicks(p.box(t), t % 2 ? toQt(NormaliseAnswer(p.correct(t))).left(p.box(t)->maxLength())
                                                 : QStringLiteral("9"));
        }
        p.form2->SpeedButton3Click();
        found = paintedOutsideTheDrawnArea(*p.form2);
        QVERIFY2(found.isEmpty(), qPrintable(where + QStringLiteral(", checked") + found));
        p.form2->SpeedButton4Click();
        found = paintedOutsideTheDrawnArea(*p.form2);
        QVERIFY2(found.isEmpty(), qPrintable(where + QStringLiteral(", the key shown") + found));
    }
    p.startTest({4, 9, 17});
    p.form2->SpeedButton10Click();
    p.form2->SpeedButton7Click();
    found = paintedOutsideTheDrawnArea(*p.form2);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("an ended test") + found));
}

void ScalingWindowTest::boxesAndNoteFollowTheFactor_data() {
    QTest::addColumn<QSize>("area");
    QTest::newRow("a projector, 1920 x 1080") << QSize(1920, 990);
    QTest::newRow("1024 x 768") << QSize(1024, 680);
    // The main window goes no smaller than 640 pixels across.
    QTest::newRow("below the design size") << QSize(640, 420);
}

void ScalingWindowTest::boxesAndNoteFollowTheFactor() {
    QFETCH(QSize, area);
    Program p;
    p.choose(1);
    const StrList lines = p.engine.TemplateLines;
    const QImage design = p.form2->ScreenBitmap.copy();
    const QRect box1 = p.box(1)->geometry();
    const PicturePoint box1At = p.form2->Placement().ToDesign(box1.x(), box1.y());
    setArea(p, area);
    const double factor = std::min(area.width() / double(kDrawnArea.width), area.height() / double(kDrawnArea.height));
    QCOMPARE(p.form2->Placement().factor, factor);
    // Nothing is made anew, nothing is cut off.
    QVERIFY(p.engine.TemplateLines == lines);
    QCOMPARE(p.form2->ScreenBitmap, design);
    QVERIFY(p.form2->PaintBox1->rect().contains(drawn(*p.form2)));
    // The box keeps its place on the picture, and its text grows with it.
    const QRect b = p.box(1)->geometry();
    const QRect want = mapped(*p.form2, box1At.x, box1At.y, box1.width(), 0);
    QCOMPARE(b.topLeft(), want.topLeft());
    QCOMPARE(b.width(), want.width());
    QCOMPARE(p.box(1)->font().pixelSize(), p.form2->Placement().Scaled(pixelSizeOf(14)));
    // The task frame's black line is where the factor puts it.
    const QImage on = shown(*p.form2);
    const qreal ratio = p.form2->PaintBox1->devicePixelRatioF();
    const PicturePlacement& at = p.form2->Placement();
    const QPoint frame(static_cast<int>((at.originX + 355.5 * at.factor) * ratio),
                       static_cast<int>((at.originY + 85.5 * at.factor) * ratio));
    QCOMPARE(on.pixel(frame), qRgb(0, 0, 0));

    // On a fraction screen the editor's boxes and the reminder note scale too.
    p.choose(9);
    Keys(QStringLiteral("7\r"));
    QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, partMiddle(p, 1, AnswerForm::Whole, 1));
    TForm8* note = p.form1->Form8.get();
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->size(), QSize(qRound(kReminderWidth * factor), qRound(kReminderHeight * factor)));
    const PicturePoint corner = p.form2->Placement().ToArea(kReminderAt.x, kReminderAt.y);
    QCOMPARE(note->pos(), p.form2->PaintBox1->mapToGlobal(QPoint(corner.x, corner.y)));
    // It stays with the picture when the main window moves.
    p.form1->move(p.form1->pos() + QPoint(30, 20));
    QTRY_COMPARE(note->pos(), p.form2->PaintBox1->mapToGlobal(QPoint(corner.x, corner.y)));
    QVERIFY(p.form2->Edit1->isVisible());
    QVERIFY(p.form2->PaintBox1->rect().contains(p.form2->Edit1->geometry()));
}

// At factor 2 a stretched bitmap would show every design pixel as a 2 x 2
// block; text drawn at the shown size has edges inside the blocks.
void ScalingWindowTest::textIsDrawnAtTheShownSizeNotStretched() {
    Program p;
    p.choose(1);
    setArea(p, QSize(2 * kDrawnArea.width, 960));
    QCOMPARE(p.form2->Placement().factor, 2.0);
    const qreal ratio = p.form2->PaintBox1->devicePixelRatioF();
    const QImage on = shown(*p.form2);
    const int step = qRound(2 * ratio);
    const QPoint origin = devicePixel(*p.form2, 0, 0);
    // The heading " Type 01: ...", red on the face, at design (20, 35).
    int splitBlocks = 0, red = 0;
    for (int y = origin.y() + 35 * step; y < origin.y() + 60 * step; y += step)
        for (int x = origin.x() + 20 * step; x < origin.x() + 400 * step; x += step) {
            const QRgb c = on.pixel(x, y);
            if (c == qRgb(255, 0, 0)) ++red;
            if (on.pixel(x + step - 1, y + step - 1) != c) ++splitBlocks;
        }
    QVERIFY2(red > 200, qPrintable(QString::number(red)));
    QVERIFY2(splitBlocks > 100, qPrintable(QString::number(splitBlocks)));
}

// A fraction screen's digits, operators and equals signs are its largest
// text: at a large factor they must all be there, as much blue as at the
// design size times the factor squared, give or take the edges. A glyph
// cache that cannot hold glyphs so large once drew none of them.
void ScalingWindowTest::largeTextIsDrawnWholeOnTheLargestScreens_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("zoomIns");
    QTest::newRow("1920 x 1080") << QSize(1920, 1004) << 0;
    QTest::newRow("4K, or zoomed to 400 per cent") << QSize(1920, 1004) << 6;
}

void ScalingWindowTest::largeTextIsDrawnWholeOnTheLargestScreens() {
    QFETCH(QSize, area);
    QFETCH(int, zoomIns);
    Program p;
    p.choose(9);
    setArea(p, area);
    for (int i = 0; i < zoomIns; ++i) p.form2->ZoomIn();
    const auto blue = [](const QImage& image, QRect r) {
        long n = 0;
        r = r.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 80) ++n;
        return n;
    };
    const QImage design = p.form2->ScreenBitmap.copy();
    // The tasks' rows, left of the answers.
    const QRect tasks(100, 100, 200, 160);
    const long atDesign = blue(design, tasks);
    QVERIFY2(atDesign > 1000, qPrintable(QString::number(atDesign)));
    const QImage on = shown(*p.form2);
    const double scale = p.form2->Placement().factor * p.form2->PaintBox1->devicePixelRatioF();
    const QPoint from = devicePixel(*p.form2, tasks.left(), tasks.top());
    const QRect onScreen(from, QSize(qRound(tasks.width() * scale), qRound(tasks.height() * scale)));
    const double ratio = blue(on, onScreen) / (atDesign * scale * scale);
    QVERIFY2(ratio > 0.7 && ratio < 1.4, qPrintable(QStringLiteral("factor %1: %2 of the blue expected")
                                                        .arg(p.form2->Placement().factor).arg(ratio)));
}

void ScalingWindowTest::clicksReachTheFractionPartAtAnyFactor_data() {
    QTest::addColumn<QSize>("area");
    QTest::newRow("1.5") << QSize(1050, 720);
    QTest::newRow("wide, centred") << QSize(1900, 700);
    QTest::newRow("0.84") << QSize(640, 404);
}

void ScalingWindowTest::clicksReachTheFractionPartAtAnyFactor() {
    QFETCH(QSize, area);
    Program p;
    p.choose(9);
    setArea(p, area);
    // Task 1 answered 3 4/5, then its numerator picked by a click and typed anew.
    Keys(QStringLiteral("3b4\r5\r"));
    QCOMPARE(p.engine.AnswerSlots[1].Parts[2].EnteredText, Fmt(4, 2, 0));
    QTest::mouseClick(p.form2->PaintBox1, Qt::LeftButton, {}, partMiddle(p, 1, AnswerForm::Mixed, 2));
    QCOMPARE(p.form2->Flow().editor().CurrentTask(), 1);
    QCOMPARE(QApplication::focusWidget(), p.form2->Edit2);
    QTest::keyClicks(p.form2->Edit2, QStringLiteral("2"));
    QTest::keyClick(p.form2->Edit2, Qt::Key_Return);
    QCOMPARE(p.engine.AnswerSlots[1].Parts[2].EnteredText, Fmt(2, 2, 0));
    QCOMPARE(toQt(p.engine.AnswerSlots[1].Parts[1].EnteredText).trimmed(), QStringLiteral("3"));
}

void ScalingWindowTest::zoomKeysStepAndFitAgain() {
    Program p;
    p.choose(1);
    setArea(p, QSize(1024, 700));  // fits at 1024 / 690 = 148 %
    auto zoom = [&](QKeyCombination keys) { QTest::keyClick(p.box(1), keys.key(), keys.keyboardModifiers()); };
    zoom(Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(p.form2->Placement().factor, 1.5);
    zoom(Qt::CTRL | Qt::Key_Minus);
    zoom(Qt::CTRL | Qt::Key_Minus);
    QCOMPARE(p.form2->Placement().factor, 1.1);
    QCOMPARE(p.box(1)->font().pixelSize(), p.form2->Placement().Scaled(pixelSizeOf(14)));
    zoom(Qt::CTRL | Qt::Key_0);
    QCOMPARE(p.form2->Placement().factor, 1024.0 / kDrawnArea.width);
    // The keys zoom and type nothing; digits still go into the box.
    QVERIFY(p.box(1)->text().isEmpty());
    QTest::keyClicks(p.box(1), QStringLiteral("12"));
    QCOMPARE(p.box(1)->text(), QStringLiteral("12"));
    // A zoom step holds while the window changes; Ctrl+0 fits the new size.
    zoom(Qt::CTRL | Qt::Key_Minus);
    const double chosen = p.form2->Placement().factor;
    setArea(p, QSize(900, 600));
    QCOMPARE(p.form2->Placement().factor, chosen);
    zoom(Qt::CTRL | Qt::Key_0);
    QCOMPARE(p.form2->Placement().factor, 900.0 / kDrawnArea.width);
}

// Sizes and zoom keys in a seeded random order: the visible boxes always sit
// where the flow's design places them at the factor shown, and, while
// fitting, the whole drawn area is in the window.
void ScalingWindowTest::randomResizesAndZoomsKeepEverythingOverThePicture() {
    Program p;
    std::mt19937 rng(1612);
    p.choose(9);
    for (int step = 0; step < 120; ++step) {
        switch (rng() % 7) {
        case 0: setArea(p, QSize(640 + static_cast<int>(rng() % 1300), 404 + static_cast<int>(rng() % 700))); break;
        case 1: p.form2->ZoomIn(); break;
        case 2: p.form2->ZoomOut(); break;
        case 3: p.form2->ZoomToFit(); break;
        case 4: QTest::keyClicks(QApplication::focusWidget(), QString::number(rng() % 10)); break;
        case 5: p.choose(rng() % 3 == 0 ? 9 : (rng() % 2 ? 3 : 1)); break;
        case 6: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
        }
        const TForm2& w = *p.form2;
        const QSize area = w.PaintBox1->size();
        const QString where = QStringLiteral("step %1, %2 x %3, factor %4")
                                  .arg(step).arg(area.width()).arg(area.height()).arg(w.Placement().factor);
        QVERIFY2(w.Placement() == w.Zoom().Place(area.width(), area.height()), qPrintable(where));
        if (w.Zoom().Fitting())
            QVERIFY2(w.PaintBox1->rect().contains(drawn(w)), qPrintable(where));
        pictureHolds(p, where);
        if (QTest::currentTestFailed()) return;
    }
}

// 1024 x 768 and Ctrl++ five times: the picture is larger than the window.
// Scroll bars come, and Enter down to task 4 keeps its box and the column of
// marks and key beside it in view; "Kontrol" and "Facit" draw there.
void ScalingWindowTest::zoomedInPictureScrollsToTheFocusedBoxAndItsMarks() {
    Program p;
    p.choose(1);
    setArea(p, QSize(1024 - p.form2->x(), 768 - 90));
    for (int i = 0; i < 5; ++i) QTest::keyClick(p.box(1), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(p.form2->Placement().factor >= 2.0);
    QTRY_VERIFY(p.form2->Panel3->verticalScrollBar()->isVisible());
    QTRY_VERIFY(p.form2->Panel3->horizontalScrollBar()->isVisible());
    for (int t = 1; t <= 4; ++t) {
        QCOMPARE(QApplication::focusWidget(), p.box(t));
        QVERIFY2(inView(*p.form2, p.box(t)), qPrintable(QStringLiteral("box %1").arg(t)));
        QTest::keyClicks(p.box(t), QStringLiteral("1"));
        if (t < 4) QTest::keyClick(p.box(t), Qt::Key_Return);
    }
    QTest::keyClick(p.box(4), Qt::Key_K, Qt::AltModifier);
    // The mark beside task 4 is in view with its box.
    const QWidget* view = p.form2->Panel3->viewport();
    const QPoint markAt = p.form2->PaintBox1->mapTo(
        view, QPoint(mapped(*p.form2, p.form2->MarkX() + 30, p.box(4)->y(), 1, 1).left(), p.box(4)->geometry().center().y()));
    QVERIFY2(view->rect().contains(markAt), "the mark column is out of view");
    QVERIFY(inView(*p.form2, p.box(4)));
    // Ctrl+0 fits again: no scroll bars, the whole drawn area in the window.
    QTest::keyClick(p.box(4), Qt::Key_0, Qt::ControlModifier);
    QTRY_VERIFY(!p.form2->Panel3->verticalScrollBar()->isVisible());
    QVERIFY(p.form2->PaintBox1->rect().contains(drawn(*p.form2)));
}

void ScalingWindowTest::everyZoomStepKeepsTheFrameAndTheBoxesApart_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("area");
    QTest::newRow("type 1, 1024 x 768") << 1 << QSize(1000, 680);
    QTest::newRow("type 3, 1920 x 1080") << 3 << QSize(1900, 990);
    QTest::newRow("type 9, editor open, 1024 x 768") << 9 << QSize(1000, 680);
    QTest::newRow("type 20, wide boxes, 3840 x 2160") << 20 << QSize(3800, 2060);
}

// From fitting down to the smallest step and up to the largest, one key at a time.
void ScalingWindowTest::everyZoomStepKeepsTheFrameAndTheBoxesApart() {
    QFETCH(int, type);
    QFETCH(QSize, area);
    Program p;
    p.choose(type);
    setArea(p, area);
    if (type == 9) Keys(QStringLiteral("1b"));  // the editor's three boxes open
    auto step = [&](Qt::Key key, const char* what) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        pictureHolds(p, QStringLiteral("%1 to %2 %").arg(QLatin1String(what)).arg(p.form2->Placement().factor * 100));
    };
    pictureHolds(p, QStringLiteral("fitting"));
    for (std::size_t i = 0; i < std::size(PictureZoom::kSteps) && !QTest::currentTestFailed(); ++i) step(Qt::Key_Minus, "out");
    QCOMPARE(p.form2->Placement().factor, PictureZoom::kSteps[0] / 100.0);
    for (std::size_t i = 0; i < std::size(PictureZoom::kSteps) && !QTest::currentTestFailed(); ++i) step(Qt::Key_Plus, "in");
}

QTEST_MAIN(ScalingWindowTest)
#include "scaling_window_test.moc"
