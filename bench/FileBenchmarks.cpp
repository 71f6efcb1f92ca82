#include "BenchWindow.h"
#include "Benchmarks.h"
#include "Imports.h"
#include "PaintProbe.h"
#include "RecordOracle.h"
#include "Workload.h"
#include "editor/TextModel.h"
#include "files/KwlCodec.h"
#include "files/TextImport.h"
#include "files/WordListFile.h"

#include <QPushButton>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <chrono>

QString importFile(int lines)
{
    return Workload::writeTempFile(QStringLiteral("import-%1.txt").arg(lines), Workload::utf8TextFile(lines));
}

// The import button with the dialog confirmed: read, decode, split, append, the box's new text, the change
// handler and the repaint, into the empty box. Returns the milliseconds from the click to the painted box, or
// a negative value when the lines did not arrive; the box is emptied again afterwards.
double importOnce(BenchWindow& w, const QString& path, int lines)
{
    using Clock = std::chrono::steady_clock;
    w.dlg.confirm(path);
    w.expectBoxPaint();
    const Clock::time_point start = Clock::now();
    w.button("cmdImport")->click();
    const bool painted = w.waitForBoxPaint();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool arrived = painted && w.state.recordCount == lines && w.messages.errors.isEmpty();
    w.dlg.shown.clear();
    w.clearList();
    return arrived ? ms : -1.0;
}

namespace {

void importLines(benchmark::State& st, int lines)
{
    const QString path = importFile(lines);
    BenchWindow& w = BenchWindow::shared();
    w.clearList();
    for (auto _ : st) {
        const double ms = path.isEmpty() ? -1.0 : importOnce(w, path, lines);
        if (ms < 0) {
            st.SkipWithError("the import did not arrive in the box");
            break;
        }
        st.SetIterationTime(ms / 1000);
    }
}

// How the import time grows from 10,000 to 100,000 lines, from runs taken side by side: the large import in the
// middle of ten small ones, so that a machine which changes speed during the run changes both alike.
void importGrowth(benchmark::State& st)
{
    constexpr int kSmall = 10000;
    constexpr int kLarge = 100000;
    const QString small = importFile(kSmall);
    const QString large = importFile(kLarge);
    BenchWindow& w = BenchWindow::shared();
    w.clearList();
    for (auto _ : st) {
        double smallMs = 0.0;
        double largeMs = 0.0;
        bool arrived = !small.isEmpty() && !large.isEmpty();
        for (int i = 0; i < 10 && arrived; ++i) {
            if (i == 5) {
                largeMs = importOnce(w, large, kLarge);
                arrived = largeMs >= 0;
            }
            const double ms = importOnce(w, small, kSmall);
            arrived = arrived && ms >= 0;
            smallMs += ms / 10;
        }
        if (!arrived) {
            st.SkipWithError("an import did not arrive in the box");
            break;
        }
        st.SetIterationTime(largeMs / 1000);
        st.counters["ratio"] = largeMs / smallMs;
    }
}

// The save button with a file name known: the list out of the box, the checks, encoding and the atomic write.
void saveList(benchmark::State& st)
{
    BenchWindow& w = BenchWindow::shared();
    w.holdList(Workload::list(KwlCodec::kMaxLength));
    w.state.document.setPath(Workload::tempPath(QStringLiteral("save.kwl")));
    w.state.lastKey = 'a';
    QPushButton* save = w.button("cmdSpeichern");
    for (auto _ : st) {
        w.state.document.setModified(true);
        save->click();
        if (w.state.document.isModified() || !w.messages.errors.isEmpty()) {
            st.SkipWithError("the list was not saved");
            break;
        }
    }
    settle();
}

// The open button with the dialog confirmed: read and decode the file, the box's new text, the change handler
// and the repaint. Into the empty box, as at the start of a session, or replacing a list of the same size, which
// adds the time to discard it.
void openList(benchmark::State& st, bool replacing)
{
    const QByteArray list = Workload::list(KwlCodec::kMaxLength);
    const QString path = Workload::tempPath(QStringLiteral("open.kwl"));
    if (WordListFile::save(path, list).failed()) {
        st.SkipWithError("cannot write the word-list file");
        return;
    }
    const int records = RecordOracle::count(list);
    BenchWindow& w = BenchWindow::shared();
    if (replacing)
        w.holdList(list);
    else
        w.clearList();
    w.state.document.setModified(false);
    QPushButton* open = w.button("cmdOeffnen");
    for (auto _ : st) {
        w.dlg.confirm(path);
        w.expectBoxPaint();
        open->click();
        const bool painted = w.waitForBoxPaint();
        st.PauseTiming();
        if (!painted || w.state.recordCount != records || !w.messages.errors.isEmpty()) {
            st.SkipWithError("the list was not opened");
            break;
        }
        if (!replacing)
            w.clearList();
        st.ResumeTiming();
    }
    w.dlg.shown.clear();
    w.clearList();
}

// For comparison, the same growth for Qt's text document alone, filled with the same box text: the part of the
// import that the program does not control.
void documentGrowth(benchmark::State& st)
{
    using Clock = std::chrono::steady_clock;
    const auto boxText = [](int lines) {
        return TextModel::toBox(TextImport::appendFile(QByteArray(), Workload::records(lines)).list);
    };
    const QString small = boxText(10000);
    const QString large = boxText(100000);
    const auto fill = [](const QString& text) {
        QTextDocument document;
        const Clock::time_point start = Clock::now();
        document.setPlainText(text);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (auto _ : st) {
        double smallMs = 0.0;
        double largeMs = 0.0;
        for (int i = 0; i < 10; ++i) {
            if (i == 5)
                largeMs = fill(large);
            smallMs += fill(small) / 10;
        }
        st.SetIterationTime(largeMs / 1000);
        st.counters["ratio"] = largeMs / smallMs;
    }
}

} // namespace

void registerFileBenchmarks()
{
    for (const int lines : {10000, 100000}) {
        benchmark::RegisterBenchmark(("import/" + std::to_string(lines)).c_str(), importLines, lines)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.5)
            ->Repetitions(kSlowRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("import-growth", importGrowth)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("document-growth", documentGrowth)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("save/32766", saveList)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.3)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    for (const auto& [name, replacing] : {std::pair{"open/32766", false}, std::pair{"open-replacing/32766", true}}) {
        benchmark::RegisterBenchmark(name, openList, replacing)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
}
