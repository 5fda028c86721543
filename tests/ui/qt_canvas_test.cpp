// The engine's canvas on a QImage, and the one text crossing to Qt.
#include <QFontInfo>
#include <QtTest>

#include "ui/qt_canvas.h"
#include "ui/qt_text.h"

using namespace ruko;
using namespace ruko::ui;

// Paints through QtCanvas into a white 120×80 QImage and reads pixels back to pin down fill edges,
// outline placement, opaque text and erasing by blanks. It then checks how toQFont turns point
// sizes into pixel sizes, and how toQt and fromQt convert between single-byte Str text and
// QString. The data-driven slots feed corner rectangles, font rows and byte/text pairs through
// QFETCH.
class QtCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void fillExcludesRightAndBottomEdge_data();
    void fillExcludesRightAndBottomEdge();
    void rectangleOutlinesInside();
    void opaqueTextUsesBrushBehindAndFontColour();
    void pointSizesRenderAt96Dpi_data();
    void pointSizesRenderAt96Dpi();
    void textCrossing_data();
    void textCrossing();
};

namespace {
QImage blank() {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
QRgb rgb(Color c) { return qRgb(c.r, c.g, c.b); }
}  // namespace

void QtCanvasTest::fillExcludesRightAndBottomEdge_data() {
    QTest::addColumn<QRect>("corners");  // x1, y1, x2, y2 stored as left, top, right, bottom
    QTest::newRow("ordinary") << QRect(QPoint(10, 10), QPoint(30, 20));
    QTest::newRow("one pixel") << QRect(QPoint(5, 5), QPoint(6, 6));
    // QRect keeps the points as given, so this row reaches fillRect as 30, 20, 10, 10.
    QTest::newRow("reversed corners") << QRect(QPoint(30, 20), QPoint(10, 10));
}

void QtCanvasTest::fillExcludesRightAndBottomEdge() {
    QFETCH(QRect, corners);
    QImage img = blank();
    QtCanvas c(&img);
    c.setBrushColor(kRed);
    const int x1 = corners.left(), y1 = corners.top(), x2 = corners.right(), y2 = corners.bottom();
    c.fillRect(x1, y1, x2, y2);
    // For corners (10,10)-(30,20), the red area is x 10..29 and y 10..19, while column 30 and row
    // 20 stay white; the reversed row must give the same area.
    const int lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
    QCOMPARE(img.pixel(lx, ly), rgb(kRed));
    QCOMPARE(img.pixel(hx - 1, hy - 1), rgb(kRed));
    QCOMPARE(img.pixel(hx, hy - 1), rgb(kWhite));
    QCOMPARE(img.pixel(hx - 1, hy), rgb(kWhite));
    QCOMPARE(img.pixel(lx - 1, ly), rgb(kWhite));
}

void QtCanvasTest::rectangleOutlinesInside() {
    QImage img = blank();
    QtCanvas c(&img);
    c.setBrushColor(kBlue);
    c.setPenColor(kBlack);
    // Like fillRect, the right and bottom values are exclusive: the outline lies on x 10 and 39
    // and y 10 and 29, and the brush fills the inside.
    c.rectangle(10, 10, 40, 30);
    QCOMPARE(img.pixel(10, 10), rgb(kBlack));
    QCOMPARE(img.pixel(39, 29), rgb(kBlack));
    QCOMPARE(img.pixel(39, 20), rgb(kBlack));
    QCOMPARE(img.pixel(20, 20), rgb(kBlue));
    QCOMPARE(img.pixel(40, 20), rgb(kWhite));
    QCOMPARE(img.pixel(20, 30), rgb(kWhite));
}

void QtCanvasTest::opaqueTextUsesBrushBehindAndFontColour() {
    QImage img = blank();
    QtCanvas c(&img);
    c.setBrushColor(kButtonFace);
    c.setFont(Font{"Courier New", 16, true, kRed});
    c.textOut(5, 5, Str("Fejl"));
    int red = 0, face = 0;
    // Scans a 45×20 patch from the text origin; the thresholds are loose because glyph shapes vary
    // between fonts.
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 50; ++x) {
            if (img.pixel(x, y) == rgb(kRed)) ++red;
            if (img.pixel(x, y) == rgb(kButtonFace)) ++face;
        }
    QVERIFY(red > 20);
    QVERIFY(face > 100);
    QCOMPARE(img.pixel(4, 10), rgb(kWhite));   // nothing left of the text
    QCOMPARE(img.pixel(30, 4), rgb(kWhite));   // nor above it
    // Four blanks over the text erase it (how marks are taken away).
    c.textOut(5, 5, Str("    "));
    int left = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 50; ++x)
            if (img.pixel(x, y) == rgb(kRed)) ++left;
    QCOMPARE(left, 0);
}

void QtCanvasTest::pointSizesRenderAt96Dpi_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    // At 96 dpi, 16 pt is 16 × 96 / 72 ≈ 21.3 and rounds to 21; 20 pt gives about 26.7 and rounds
    // to 27; 14 pt gives about 18.7 and rounds to 19.
    QTest::newRow("screen font") << "Courier New" << 16 << 21;
    QTest::newRow("heading") << "Times New Roman" << 20 << 27;
    QTest::newRow("answer boxes") << "Arial" << 14 << 19;
}

void QtCanvasTest::pointSizesRenderAt96Dpi() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(int, pixels);
    const QFont f = toQFont(Font{family.toStdString(), points, false, kBlack});
    QCOMPARE(QFontInfo(f).pixelSize(), pixels);
    if (family == QStringLiteral("Courier New")) QVERIFY(QFontInfo(f).fixedPitch());
}

void QtCanvasTest::textCrossing_data() {
    QTest::addColumn<QByteArray>("cp1252");
    QTest::addColumn<QString>("unicode");
    QTest::newRow("Danish letters") << QByteArray("\xe6\xf8\xe5\xc6\xd8\xc5") << QStringLiteral("æøåÆØÅ");
    QTest::newRow("screen signs") << QByteArray("\xb7\x89\xb3\xe9") << QStringLiteral("·‰³é");
    QTest::newRow("plain") << QByteArray("12 kr 50") << QStringLiteral("12 kr 50");
}

void QtCanvasTest::textCrossing() {
    QFETCH(QByteArray, cp1252);
    QFETCH(QString, unicode);
    // The Str is built directly from the raw bytes of the row.
    const Str s(cp1252.toStdString());
    QCOMPARE(toQt(s), unicode);
    QCOMPARE(fromQt(unicode), s);
    // A text longer than 255 bytes is cut on the way in.
    QCOMPARE(fromQt(QString(300, QLatin1Char('1'))).size(), std::size_t{255});
}

QTEST_MAIN(QtCanvasTest)
#include "qt_canvas_test.moc"
