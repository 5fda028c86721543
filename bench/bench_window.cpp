// What a pupil waits for: one action in the exercise window, repaint included
// (run with QT_QPA_PLATFORM=offscreen, or on a real display). The picture is
// shown at its design size (the drawn area as wide as the drawing area);
// RUKO_BENCH_AREA=1920x990 measures it scaled to fill a 1920 x 1080 screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <memory>

#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/tform1.h"
#include "ui/tform2.h"
#include "typetable/all_types.h"

namespace {

class SilentDialogs : public ruko::ui::DialogService {
public:
    void message(const QString&, const QString&) override {}
    bool yesNo(const QString&, const QString&) override { return true; }
    int exec(QDialog&) override { return 0; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    QStringList openFileNames(const QString&, const QString&) override { return {}; }
};

QSize AreaToMeasure() {
    const QString want = qEnvironmentVariable("RUKO_BENCH_AREA");
    const QStringList wh = want.split(QLatin1Char('x'));
    if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) return {wh[0].toInt(), wh[1].toInt()};
    return {ruko::kDrawnArea.width, ruko::kPictureHeight};
}

struct Program {
    ruko::Engine engine{ruko::AllTaskTypes(), 5};
    SilentDialogs dialogs;
    std::unique_ptr<ruko::ui::TForm1> form1 = ruko::ui::CreateWindows(engine, dialogs);
    Program() {
        form1->resize(1024, 768);
        form1->show();
        QApplication::processEvents();
    }
    ruko::ui::TForm2& form2() { return *form1->Form2; }
    // The main window made so big that the picture area is the one measured.
    void fit() {
        const QSize area = AreaToMeasure();
        for (int i = 0; i < 3 && form2().PaintBox1->size() != area; ++i) {
            form1->resize(form1->size() + (area - form2().PaintBox1->size()));
            QApplication::processEvents();
        }
    }
};

// The repaint the pupil waits for: what the action marked as changed,
// painted as the event loop paints it.
void Repaint(QWidget&) { QCoreApplication::processEvents(); }

Program& TheProgram() {
    static Program p;
    return p;
}

template <typename Action>
void Run(benchmark::State& state, Action action) {
    Program& p = TheProgram();
    p.form1->TrainingItemClick(static_cast<int>(state.range(0)));
    p.fit();
    p.form2().Edit4->setText(QStringLiteral("12"));
    for (auto _ : state) {
        action(p.form2());
        Repaint(p.form2());
    }
}

void BM_NewScreen(benchmark::State& s) { Run(s, [](ruko::ui::TForm2& f) { f.SpeedButton5Click(); }); }
void BM_Kontrol(benchmark::State& s) { Run(s, [](ruko::ui::TForm2& f) { f.SpeedButton3Click(); }); }
void BM_Facit(benchmark::State& s) { Run(s, [](ruko::ui::TForm2& f) { f.SpeedButton4Click(); }); }

// The fraction editor: one key or click with its repaint, as the pupil waits
// for it. Keys go through the box's own event path (filter, editor, view).
void SendKey(QWidget* w, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

ruko::ui::TForm2& FractionScreen(int type) {
    Program& p = TheProgram();
    p.form1->TrainingItemClick(type);
    p.fit();
    return p.form2();
}

// A digit and Backspace in the whole-number box: two keys per iteration.
void BM_FractionDigitKey(benchmark::State& state) {
    ruko::ui::TForm2& f = FractionScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SendKey(f.Edit1, Qt::Key_5, QStringLiteral("5"));
        Repaint(f);
        SendKey(f.Edit1, Qt::Key_Backspace, QStringLiteral("\b"));
        Repaint(f);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// "b" after a whole part opens the fraction boxes; Esc goes back: two keys.
void BM_FractionStartAndEscape(benchmark::State& state) {
    ruko::ui::TForm2& f = FractionScreen(static_cast<int>(state.range(0)));
    SendKey(f.Edit1, Qt::Key_3, QStringLiteral("3"));
    for (auto _ : state) {
        SendKey(f.Edit1, Qt::Key_B, QStringLiteral("b"));
        Repaint(f);
        SendKey(f.Edit2, Qt::Key_Escape);
        Repaint(f);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// A click on a finished whole number reopens it; Enter leaves it as it was.
void BM_FractionClickAndEnter(benchmark::State& state) {
    ruko::ui::TForm2& f = FractionScreen(static_cast<int>(state.range(0)));
    SendKey(f.Edit1, Qt::Key_7, QStringLiteral("7"));
    SendKey(f.Edit1, Qt::Key_Return, QStringLiteral("\r"));  // task 1 done, task 2 open
    SendKey(f.Edit1, Qt::Key_Return, QStringLiteral("\r"));  // task 2 left empty
    const ruko::PicturePoint design = f.Placement().ToArea(8 * 36 + 46 + 10, 16 * 5 + 35 + 30);
    const QPointF at(design.x, design.y);
    for (auto _ : state) {
        QMouseEvent up(QEvent::MouseButtonRelease, at, f.PaintBox1->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.PaintBox1, &up);
        Repaint(f);
        SendKey(f.Edit1, Qt::Key_Return, QStringLiteral("\r"));
        Repaint(f);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// In a test, "Næste opgavetype" and back: each move saves and scores the
// screen it leaves and restores the one it comes to, repaint included.
void BM_TestMove(benchmark::State& state) {
    Program& p = TheProgram();
    ruko::Engine& e = p.engine;
    p.form2().BeginTestSelection();
    e.TypeCount = 2;
    e.TypeSequence[1] = static_cast<int>(state.range(0));
    e.TypeSequence[2] = static_cast<int>(state.range(1));
    p.form2().StartChosenTest();
    p.fit();
    p.form2().SpeedButton10Click();  // both screens made once
    p.form2().SpeedButton9Click();
    for (auto _ : state) {
        p.form2().SpeedButton10Click();
        Repaint(p.form2());
        p.form2().SpeedButton9Click();
        Repaint(p.form2());
    }
    state.SetItemsProcessed(2 * state.iterations());
}

}  // namespace

BENCHMARK(BM_TestMove)->Args({1, 9})->Args({3, 11})->Args({16, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FractionDigitKey)->Arg(9)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FractionStartAndEscape)->Arg(9)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FractionClickAndEnter)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewScreen)->Arg(1)->Arg(3)->Arg(9)->Arg(11)->Arg(14)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kontrol)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facit)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
