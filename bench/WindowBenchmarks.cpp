#include "Benchmarks.h"
#include "ChildRuns.h"
#include "RecordOracle.h"
#include "Workload.h"
#include "core/TextBound.h"
#include "files/TextExport.h"

#include <benchmark/benchmark.h>

namespace {

// The main window as the program shows it, each run in a fresh process: built hidden while the splash shows, then
// shown when the splash timer fires, until the word-list box is painted.
void mainWindowReady(benchmark::State& st)
{
    for (auto _ : st) {
        const QMap<QString, double> values = ChildRuns::spawn({QStringLiteral("startup")});
        if (!values.contains(QStringLiteral("ready_ms"))) {
            st.SkipWithError("the start-up run failed");
            break;
        }
        st.SetIterationTime(values.value(QStringLiteral("ready_ms")) / 1000.0);
        st.counters["create_ms"] = values.value(QStringLiteral("create_ms"));
        st.counters["paint_ms"] = values.value(QStringLiteral("paint_ms"));
        st.counters["fired_ms"] = values.value(QStringLiteral("fired_ms"));
    }
}

// Peak resident memory of a fresh program run that imports a list of `chars` characters (none for 0) and types
// a letter into it.
void peakMemory(benchmark::State& st, int chars)
{
    QString path;
    int records = 1;
    if (chars > 0) {
        const QByteArray list = Workload::list(chars);
        records = RecordOracle::count(list);
        path = Workload::writeTempFile(QStringLiteral("memory-%1.txt").arg(chars), TextExport::bytes(list));
        if (path.isEmpty()) {
            st.SkipWithError("cannot write the text file");
            return;
        }
    }
    for (auto _ : st) {
        const QMap<QString, double> values = ChildRuns::spawn({QStringLiteral("memory"), path});
        if (int(values.value(QStringLiteral("records"))) != records) {
            st.SkipWithError("the memory run failed");
            break;
        }
        st.SetIterationTime(values.value(QStringLiteral("work_ms")) / 1000.0);
        st.counters["peak_mib"] = values.value(QStringLiteral("peak_kib")) / 1024.0;
        st.counters["rss_mib"] = values.value(QStringLiteral("rss_kib")) / 1024.0;
    }
}

// A list as long as the list may be, by one door (paste, drop, import) into the empty box of a fresh program.
void atTheBound(benchmark::State& st, const char* door)
{
    const QByteArray list = Workload::list(int(TextBound::kMaxListLength));
    const int records = RecordOracle::count(list);
    const QString path = Workload::writeTempFile(QStringLiteral("bound.txt"), TextExport::bytes(list));
    if (path.isEmpty()) {
        st.SkipWithError("cannot write the text file");
        return;
    }
    for (auto _ : st) {
        const QMap<QString, double> values = ChildRuns::spawn({QStringLiteral("bound"), QLatin1String(door), path});
        if (int(values.value(QStringLiteral("records"))) != records ||
            qint64(values.value(QStringLiteral("chars"))) != TextBound::kMaxListLength) {
            st.SkipWithError("the list did not arrive whole");
            break;
        }
        st.SetIterationTime(values.value(QStringLiteral("work_ms")) / 1000.0);
        st.counters["peak_mib"] = values.value(QStringLiteral("peak_kib")) / 1024.0;
        st.counters["cpu_ms"] = values.value(QStringLiteral("cpu_ms"));
    }
}

} // namespace

void registerWindowBenchmarks()
{
    benchmark::RegisterBenchmark("window/startup", mainWindowReady)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    for (const int chars : {0, 1000000}) {
        benchmark::RegisterBenchmark(("memory/" + std::to_string(chars)).c_str(), peakMemory, chars)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    for (const char* door : {"paste", "drop", "import"}) {
        benchmark::RegisterBenchmark((std::string("bound/") + door).c_str(), atTheBound, door)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}
