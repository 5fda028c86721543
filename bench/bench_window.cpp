// What a pupil waits for: one action in the exercise window, repaint included
// (run with QT_QPA_PLATFORM=offscreen, or on a real display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/tform1.h"
#include "ui/tform2.h"

namespace {

class SilentDialogs : public ruko::ui::DialogService {
public:
    void message(const QString&, const QString&) override {}
    bool yesNo(const QString&, const QString&) override { return true; }
};

struct Program {
    ruko::Engine engine{5};
    SilentDialogs dialogs;
    std::unique_ptr<ruko::ui::TForm1> form1 = ruko::ui::CreateWindows(engine, dialogs);
    Program() {
        form1->resize(1024, 768);
        form1->show();
        QApplication::processEvents();
    }
    ruko::ui::TForm2& form2() { return *form1->Form2; }
};

Program& TheProgram() {
    static Program p;
    return p;
}

template <typename Action>
void Run(benchmark::State& state, Action action) {
    Program& p = TheProgram();
    p.form1->TrainingItemClick(static_cast<int>(state.range(0)));
    p.form2().Edit4->setText(QStringLiteral("12"));
    for (auto _ : state) {
        action(p.form2());
        p.form2().repaint();
    }
}

void BM_NewScreen(benchmark::State& s) { Run(s, [](ruko::ui::TForm2& f) { f.SpeedButton5Click(); }); }
void BM_Kontrol(benchmark::State& s) { Run(s, [](ruko::ui::TForm2& f) { f.SpeedButton3Click(); }); }
void BM_Facit(benchmark::State& s) { Run(s, [](ruko::ui::TForm2& f) { f.SpeedButton4Click(); }); }

}  // namespace

BENCHMARK(BM_NewScreen)->Arg(1)->Arg(3)->Arg(14)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kontrol)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facit)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
