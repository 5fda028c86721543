#include <QtTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "qt_canvas_test.moc"
