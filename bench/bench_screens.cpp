// Screens per second per type, drawn on a canvas that does nothing (the
// engine's own cost) and rendered as text, and one whole task sheet.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/task_type.h"
#include "output/task_sheet.h"
#include "output/text_file.h"
#include "typetable/all_types.h"

namespace {

class NullCanvas : public ruko::Canvas {
public:
    void setBrushColor(ruko::Color) override {}
    void setPenColor(ruko::Color) override {}
    void setPenWidth(int) override {}
    void setFont(const ruko::Font& f) override { font_ = f; }
    ruko::Font font() const override { return font_; }
    void fillRect(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    void line(int, int, int, int) override {}
    void textOut(int, int, const ruko::Str& s) override { benchmark::DoNotOptimize(s.size()); }

private:
    ruko::Font font_;
};

void StartTraining(ruko::Engine& e, int type) {
    e.ResetArchive();
    e.TypeCount = 20;
    for (int i = 1; i <= 20; ++i) e.TypeSequence[i] = i;
    e.CurrentPos = type;
}

void BM_TrainingScreen(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    ruko::Engine e(ruko::AllTaskTypes(), 1);
    NullCanvas cv;
    e.TargetCanvas = &cv;
    for (auto _ : state) {
        StartTraining(e, type);
        e.SetUpScreen();
        e.RenderScreen();
        benchmark::DoNotOptimize(e.AnswerSlots[1].CorrectValue);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WholeSheet(benchmark::State& state) {
    ruko::Engine e(ruko::AllTaskTypes(), 1);
    ruko::TaskSheetRequest req;
    for (int t = 1; t <= 20; ++t) req.types.push_back(t);
    req.name = "Klasse 6";
    for (auto _ : state) {
        const ruko::TaskSheet built = ruko::BuildTaskSheet(e, req);
        benchmark::DoNotOptimize(built.SheetLines.count());
    }
    state.SetLabel(std::to_string(req.types.size()) + " types");
}

// One more sheet of all twenty types with its key, as ruko-opgaver writes it
// to the terminal: the engine is warmed by a first sheet, as every copy after
// the first of `--copies K` is. Its instruction count per sheet is the figure
// to watch (callgrind, `--copies 11` minus `--copies 1`, over ten); each
// order here is a last copy, so it also archives its screens, which the
// copies before the last of the tool leave out.
void BM_SheetWithKey(benchmark::State& state) {
    ruko::Engine e(ruko::AllTaskTypes(), 3);
    ruko::SheetOrder order;
    for (int t = 1; t <= ruko::kTypeCount; ++t) order.types.push_back(t);
    order.answerKey = true;
    ruko::MakeSheets(e, order);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const ruko::SheetOutput out = ruko::MakeSheets(e, order);
        const std::string text = ruko::toUtf8(out.sheetText) + ruko::toUtf8(out.keyText);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void AllTypes(benchmark::internal::Benchmark* b) {
    for (int t = 1; t <= ruko::kTypeCount; ++t)
        b->Arg(t);
}

}  // namespace

BENCHMARK(BM_TrainingScreen)->Apply(AllTypes);
BENCHMARK(BM_WholeSheet);
BENCHMARK(BM_SheetWithKey);
BENCHMARK_MAIN();
