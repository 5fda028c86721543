// The floor for the program's start-up: the least a Qt 6 Widgets program with
// the same first screen costs. A main window with a menu bar of the program's
// menus and a label, shown maximised, and nothing else. tools/startup_ratio.sh
// starts it and `ruko` alternately and compares the two; it reports its first
// paint the way the program does (RUKO_TRACE_STARTUP), so both are timed to
// the same moment.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

QElapsedTimer startClock;

class PaintedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (reported_) return;
        reported_ = true;
        if (!std::getenv("RUKO_TRACE_STARTUP")) return;
        std::fprintf(stderr, "floor: first paint %lld ms after main; epoch_ms=%lld\n",
                     static_cast<long long>(startClock.elapsed()),
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    startClock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Gulv"));
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("Filer"));
    file->addAction(QStringLiteral("Udskriv"));
    file->addAction(QStringLiteral("Afslut"), &app, &QApplication::quit);
    QMenu* training = bar->addMenu(QStringLiteral("Træning"));
    for (int k = 1; k <= 20; ++k) training->addAction(QStringLiteral("%1. Opgavetype").arg(k));
    bar->addAction(QStringLiteral("Test"));
    QMenu* print = bar->addMenu(QStringLiteral("Print opgaver"));
    print->addAction(QStringLiteral("Print på papir"));
    print->addAction(QStringLiteral("Print til fil"));
    QMenu* help = bar->addMenu(QStringLiteral("Hjælp"));
    help->addAction(QStringLiteral("Vejledning"));
    help->addAction(QStringLiteral("Om programmet"));
    auto* label = new PaintedLabel(QStringLiteral("Færdighedsregning"));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    // Under a bare X server (Xvfb, no window manager) nobody acts on the
    // maximised state and the window would stay at 200 x 100, painting and
    // keeping a fraction of what a maximised window does: the window is given
    // the screen's available area first, as the program's main window is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
