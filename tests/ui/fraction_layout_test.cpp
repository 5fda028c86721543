// Fraction screens as a pupil reads them: every text of types 9 and 11 is
// measured in the font the window paints it in, and none may run into another
// text or into a fraction's bar, or the pupil reads another task than the one
// judged ("17 1/3 + 19 3/4" read as "... + 9 3/4").
#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "flow/exercise_flow.h"
#include "flow/picture_zoom.h"
#include "fractions/fraction_editor.h"
#include "support/recording_canvas.h"
#include "typetable/all_types.h"
#include "ui/qt_canvas.h"
#include "ui/qt_text.h"

using namespace ruko;
using namespace ruko::ui;
using ruko::testing::DrawnLine;
using ruko::testing::DrawnText;
using ruko::testing::PictureCanvas;

class FractionLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void tasksStandClear_data();
    void tasksStandClear();
    void enteredAnswersStandClear_data();
    void enteredAnswersStandClear();
};

namespace {

// Glyphs nearer than this run together on the screen: anti-aliasing greys
// the pixel between them.
constexpr qreal kClearance = 1.0;

// What the window paints, and what is standing on the picture now.
class PaintedPicture final : public PictureCanvas {
public:
    PaintedPicture() : image(kPictureWidth, kPictureHeight, QImage::Format_RGB32), painter_(&image) {
        image.fill(Qt::white);
    }
    void setBrushColor(Color c) override { PictureCanvas::setBrushColor(c); painter_.setBrushColor(c); }
    void setPenColor(Color c) override { PictureCanvas::setPenColor(c); painter_.setPenColor(c); }
    void setPenWidth(int w) override { PictureCanvas::setPenWidth(w); painter_.setPenWidth(w); }
    void setFont(const Font& f) override { PictureCanvas::setFont(f); painter_.setFont(f); }
    void fillRect(int x1, int y1, int x2, int y2) override {
        PictureCanvas::fillRect(x1, y1, x2, y2);
        painter_.fillRect(x1, y1, x2, y2);
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        PictureCanvas::rectangle(x1, y1, x2, y2);
        painter_.rectangle(x1, y1, x2, y2);
    }
    void line(int x1, int y1, int x2, int y2) override {
        PictureCanvas::line(x1, y1, x2, y2);
        painter_.line(x1, y1, x2, y2);
    }
    void textOut(int x, int y, const Str& text) override {
        PictureCanvas::textOut(x, y, text);
        painter_.textOut(x, y, text);
    }

    QImage image;

private:
    QtCanvas painter_;
};

// One drawn text's ink: its glyphs as outlines where QtCanvas paints them (the
// canvas's own font, the baseline one ascent below the text's top). Outlines,
// not QFontMetricsF::tightBoundingRect: that counts the pen's start on the
// baseline as ink, so a "-" would reach down to the baseline and a right-
// aligned " 9" would start at its blank.
struct Ink {
    QString what;
    QPainterPath glyphs;
    QRectF box;
};

Ink InkOf(const DrawnText& d) {
    const QFont f = toQFont(d.font);
    QPainterPath glyphs;
    glyphs.addText(QPointF(d.x, d.y + QFontMetrics(f).ascent()), f, toQt(Str(d.text)));
    const QString what = QStringLiteral("\"%1\" (%2 pt%3 at %4,%5)")
                             .arg(toQt(Str(d.text)))
                             .arg(d.font.pointSize)
                             .arg(d.font.bold ? QStringLiteral(" bold") : QString())
                             .arg(d.x)
                             .arg(d.y);
    return {what, glyphs, glyphs.boundingRect()};
}

// A fraction's bar as QtCanvas strokes it: flat ends, the pen's width across.
QRectF BarOf(const DrawnLine& l) {
    const qreal half = l.width / 2.0;
    return QRectF(QPointF(std::min(l.x1, l.x2), std::min(l.y1, l.y2) - half),
                  QPointF(std::max(l.x1, l.x2), std::max(l.y1, l.y2) + half));
}

QRectF Grown(const QRectF& r, qreal by) { return r.adjusted(-by, -by, by, by); }

// The box of a text's ink within a band of the picture; empty when none.
QRectF InkWithin(const QPainterPath& glyphs, const QRectF& band) {
    QPainterPath clip;
    clip.addRect(band);
    return glyphs.intersected(clip).boundingRect();
}

// Whether two spans come nearer than kClearance.
bool Near(qreal from1, qreal to1, qreal from2, qreal to2) {
    return from1 - kClearance < to2 && from2 < to1 + kClearance;
}

// Two texts run into each other when their ink boxes meet, each box taken
// over only what the two share: the height, for texts side by side, the
// width, for texts above each other. A "+" beside "19" overlaps the "1" over
// the height of the "+" and is read with it; a denominator "10" under its bar
// shares only the empty corner of the "+" above it and stays apart from it.
bool RunTogether(const Ink& a, const Ink& b) {
    if (!Grown(a.box, kClearance).intersects(b.box)) return false;
    constexpr qreal kFar = 1e4;
    const QRectF rows(QPointF(-kFar, std::max(a.box.top(), b.box.top()) - kClearance),
                      QPointF(kFar, std::min(a.box.bottom(), b.box.bottom()) + kClearance));
    const QRectF ra = InkWithin(a.glyphs, rows), rb = InkWithin(b.glyphs, rows);
    if (!ra.isEmpty() && !rb.isEmpty() && Near(ra.left(), ra.right(), rb.left(), rb.right())) return true;
    const QRectF columns(QPointF(std::max(a.box.left(), b.box.left()) - kClearance, -kFar),
                         QPointF(std::min(a.box.right(), b.box.right()) + kClearance, kFar));
    const QRectF ca = InkWithin(a.glyphs, columns), cb = InkWithin(b.glyphs, columns);
    return !ca.isEmpty() && !cb.isEmpty() && Near(ca.top(), ca.bottom(), cb.top(), cb.bottom());
}

// Every text that runs into another or comes within kClearance of a bar.
QStringList Collisions(const PictureCanvas& pic) {
    std::vector<Ink> inks;
    for (const DrawnText& d : pic.standingTexts())
        if (d.text.find_first_not_of(' ') != std::string::npos) inks.push_back(InkOf(d));
    QStringList faults;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        for (std::size_t j = i + 1; j < inks.size(); ++j)
            if (RunTogether(inks[i], inks[j])) faults << inks[i].what + QStringLiteral(" runs into ") + inks[j].what;
        for (const DrawnLine& l : pic.standingLines())
            if (inks[i].glyphs.intersects(Grown(BarOf(l), kClearance)))
                faults << inks[i].what +
                              QStringLiteral(" touches the bar from %1 to %2 at y %3").arg(l.x1).arg(l.x2).arg(l.y1);
    }
    return faults;
}

// Pixels the window painted inside the white task frame outside every
// measured text and bar, give or take a pixel of anti-aliasing: a measure
// that missed what Qt paints would let collisions through unseen.
QStringList Unmeasured(const PaintedPicture& pic) {
    std::vector<QRectF> measured;
    for (const DrawnText& d : pic.standingTexts()) measured.push_back(Grown(InkOf(d).box, 1));
    for (const DrawnLine& l : pic.standingLines()) measured.push_back(Grown(BarOf(l), 1));
    QStringList faults;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 86; y < 349; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pic.image.constScanLine(y));
        for (int x = 16; x < 694; ++x) {
            if (row[x] == white) continue;
            const QPointF centre(x + 0.5, y + 0.5);
            if (std::none_of(measured.begin(), measured.end(), [&](const QRectF& r) { return r.contains(centre); }))
                faults << QStringLiteral("painted pixel %1,%2 lies outside every measured text").arg(x).arg(y);
        }
    }
    return faults;
}

// Keys into whichever editor box has the focus, as the window hands them on:
// digits and "-" as themselves, "b" starts a fraction, "\r" is Enter.
void Type(FractionEditor& ed, std::string_view keys) {
    for (char k : keys) {
        const int box = ed.view().focus;
        if (box < 1 || box > 3) return;
        const std::string before = ed.view().boxes[static_cast<std::size_t>(box - 1)].text.bytes();
        if (ed.KeyPress(box, k)) ed.TextChanged(box, Str(before + k));
    }
}

QString Report(const QString& where, const QStringList& faults) {
    QStringList shown = faults.mid(0, 12);
    if (faults.size() > shown.size()) shown << QStringLiteral("... %1 in all").arg(faults.size());
    return where + QStringLiteral(":\n  ") + shown.join(QStringLiteral("\n  "));
}

}  // namespace

void FractionLayoutTest::tasksStandClear_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("twoDigitWholes");  // whether the draws reach 10: type 11's stay below
    QTest::newRow("type 9") << 9 << true;
    QTest::newRow("type 11") << 11 << false;
}

// Fresh screens of many seeds, as the pupil first sees them.
void FractionLayoutTest::tasksStandClear() {
    QFETCH(int, type);
    QFETCH(bool, twoDigitWholes);
    constexpr int kScreens = 300;
    QStringList faults;
    int screensWithTwoDigitWholes = 0;
    for (int seed = 1; seed <= kScreens; ++seed) {
        Engine e(AllTaskTypes(), static_cast<std::uint64_t>(seed));
        PaintedPicture pic;
        e.TargetCanvas = &pic;
        ExerciseFlow flow(e);
        flow.ChooseTraining(type);
        const QString where = QStringLiteral("seed %1").arg(seed);
        for (const QString& f : Collisions(pic)) faults << where + QStringLiteral(": ") + f;
        // The measure against the painted pixels, on every tenth screen.
        if (seed % 10 == 0)
            for (const QString& f : Unmeasured(pic)) faults << where + QStringLiteral(": ") + f;
        bool twoDigits = false;
        for (int t = 1; t <= TasksPerScreen(type); ++t)
            for (int k = 1; k <= NumbersPerTask(type); ++k)
                twoDigits = twoDigits || (e.Num(t, k).DisplayKind == 4 && e.Num(t, k).IntValue >= 10);
        screensWithTwoDigitWholes += twoDigits ? 1 : 0;
        e.TargetCanvas = nullptr;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(Report(QStringLiteral("type %1").arg(type), faults)));
    if (twoDigitWholes) QVERIFY(screensWithTwoDigitWholes > kScreens / 10);
}

void FractionLayoutTest::enteredAnswersStandClear_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("task1");  // keys: "12\r" a whole number, "b3\r4\r" a fraction,
    QTest::addColumn<QString>("task2");  // "12b3\r4\r" a mixed number
    for (int type : {9, 11}) {
        const QByteArray t = QByteArray("type ") + QByteArray::number(type);
        QTest::newRow(t + ", two-digit whole numbers") << type << QStringLiteral("12\r") << QStringLiteral("88\r");
        QTest::newRow(t + ", two-digit mixed numbers") << type << QStringLiteral("19b9\r10\r")
                                                       << QStringLiteral("88b99\r88\r");
        QTest::newRow(t + ", a negative whole and the widest fraction") << type << QStringLiteral("-9\r")
                                                                        << QStringLiteral("b888\r888\r");
    }
}

// The pupil's answers drawn at their boxes, then with the marks of "Kontrol"
// and the key of "Facit" beside them.
void FractionLayoutTest::enteredAnswersStandClear() {
    QFETCH(int, type);
    QFETCH(QString, task1);
    QFETCH(QString, task2);
    QStringList faults;
    for (int seed = 1; seed <= 20; ++seed) {
        Engine e(AllTaskTypes(), static_cast<std::uint64_t>(seed));
        PaintedPicture pic;
        e.TargetCanvas = &pic;
        ExerciseFlow flow(e);
        flow.ChooseTraining(type);
        Type(flow.editor(), task1.toStdString());
        Type(flow.editor(), task2.toStdString());
        QVERIFY(e.AnswerSlots[1].Finished && e.AnswerSlots[2].Finished);
        const auto check = [&](const char* step) {
            const QString where = QStringLiteral("seed %1, %2").arg(seed).arg(QLatin1String(step));
            for (const QString& f : Collisions(pic)) faults << where + QStringLiteral(": ") + f;
            for (const QString& f : Unmeasured(pic)) faults << where + QStringLiteral(": ") + f;
        };
        check("answered");
        flow.CheckAnswers();
        check("Kontrol");
        flow.ShowKey();
        check("Facit");
        e.TargetCanvas = nullptr;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(Report(QStringLiteral("answers"), faults)));
}

QTEST_MAIN(FractionLayoutTest)
#include "fraction_layout_test.moc"
