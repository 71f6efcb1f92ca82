#include "BenchWindow.h"
#include "Benchmarks.h"
#include "PaintProbe.h"
#include "RecordOracle.h"
#include "Typing.h"
#include "Workload.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kConverterChars = 1000000;

// One letter typed at the end of the list, into its widest line, with a real key event: input rules, the box, the
// change handler with count, label and caret memory, and the repaint of the box. A Backspace then takes it back; it is
// timed on its own, since a line that was the widest and becomes narrower makes the box measure every line again.
void typedLetter(benchmark::State& st, int chars)
{
    BenchWindow& w = BenchWindow::shared();
    w.holdList(Workload::listEndingInWidestLine(chars));
    WordListBox* box = w.box();
    box->setFocus();
    box->setCaretPosition(chars);
    settle();
    double erasing = 0.0;
    for (auto _ : st) {
        const std::optional<BenchWindow::KeyTimes> times = w.typeLetterAndErase(chars);
        if (!times) {
            st.SkipWithError("the key did not reach the change handler and the screen");
            break;
        }
        st.SetIterationTime(times->typedMs / 1000.0);
        erasing += times->erasedMs;
    }
    st.counters["backspace_ms"] = benchmark::Counter(erasing, benchmark::Counter::kAvgIterations);
}

void converterToBox(benchmark::State& st)
{
    const QByteArray list = Workload::list(kConverterChars);
    for (auto _ : st) {
        QString text = TextModel::toBox(list);
        benchmark::DoNotOptimize(text.data());
    }
    st.SetBytesProcessed(st.iterations() * list.size());
}

void converterFromBox(benchmark::State& st)
{
    const QByteArray list = Workload::list(kConverterChars);
    const QString text = TextModel::toBox(list);
    for (auto _ : st) {
        QByteArray back = TextModel::fromBox(text);
        benchmark::DoNotOptimize(back.data());
    }
    st.SetBytesProcessed(st.iterations() * list.size());
}

// The records counted by scanning the whole list, as the tests work them out (the window counts the box's lines):
// a plain scan of memory, so the row tells how fast the machine was during the run.
void recordCounter(benchmark::State& st)
{
    const QByteArray list = Workload::list(kConverterChars);
    for (auto _ : st) {
        int records = RecordOracle::count(list);
        benchmark::DoNotOptimize(records);
    }
    st.SetBytesProcessed(st.iterations() * list.size());
}

} // namespace

void registerEditorBenchmarks()
{
    for (const int chars : {1000, 32766, 1000000}) {
        benchmark::RegisterBenchmark(("typing/" + std::to_string(chars)).c_str(), typedLetter, chars)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(200)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (const auto& [name, fn] :
         {std::pair{"converter/toBox", converterToBox}, std::pair{"converter/fromBox", converterFromBox},
          std::pair{"counter/rescan", recordCounter}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
}
