#include "Benchmarks.h"
#include "ChildRuns.h"
#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "Workload.h"
#include "core/ListSnapshot.h"
#include "core/Progress.h"
#include "print/CupsPrintSystem.h"
#include "print/PrintCommand.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

namespace {

// The jobs go to a PDF file; the printing system is not asked whether it answers.
class FilePrintSystem : public CupsPrintSystem
{
public:
    bool answers() override { return true; }
};

// The print command with the real printer layer behind a confirmed print dialog, each job into the PDF file `path`.
struct PdfPrinting
{
    explicit PdfPrinting(const QString& path)
    {
        // Each print command makes its printer, as the program does.
        dlg.printDialog = [this, path] {
            QPrinter& printer = qtPrinter.newJob();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
        };
    }

    // Prints the list once; whether no error was reported.
    bool print(const QByteArray& list)
    {
        dlg.confirm();
        command.printList({list, QStringLiteral("Wortliste.kwl")});
        return messages.errors.isEmpty();
    }

    FilePrintSystem printSystem;
    QtPrinter qtPrinter{printSystem};
    FakeDialogComponent dlg{abortOnFault};
    FakeMessageBoxes messages{abortOnFault};
    NoProgress progress;
    PrintCommand command{dlg, qtPrinter, messages, progress};
};

// The print command after a confirmed print dialog, through the real printer layer into a PDF file.
void printRecords(benchmark::State& st, int records)
{
    const QString path = Workload::tempPath(QStringLiteral("print-%1.pdf").arg(records));
    PdfPrinting printing(path);
    const QByteArray list = Workload::records(records);
    for (auto _ : st) {
        if (!printing.print(list) || QFileInfo(path).size() == 0) {
            st.SkipWithError("the list was not printed");
            break;
        }
    }
}

// A fresh process that prints `records` records to a PDF file once, for its peak resident memory: what printing adds
// to a program that has only just started.
void printMemory(benchmark::State& st, int records)
{
    const QString path = Workload::tempPath(QStringLiteral("print-memory-%1.pdf").arg(records));
    for (auto _ : st) {
        const QMap<QString, double> values =
            ChildRuns::spawn({QStringLiteral("print"), QString::number(records), path});
        if (values.value(QStringLiteral("pdf_bytes")) <= 0) {
            st.SkipWithError("the print run failed");
            break;
        }
        st.SetIterationTime(values.value(QStringLiteral("print_ms")) / 1000.0);
        st.counters["peak_mib"] = values.value(QStringLiteral("peak_kib")) / 1024.0;
        st.counters["before_mib"] = values.value(QStringLiteral("before_kib")) / 1024.0;
    }
}

} // namespace

int ChildRuns::runPrintChild(const char* kind, int argc, char** argv)
{
    if (std::strcmp(kind, "print") != 0)
        return -1;
    if (argc < 5)
        return 2;
    QApplication app(argc, argv);
    const int records = std::atoi(argv[3]);
    const QString path = QString::fromLocal8Bit(argv[4]);
    const QByteArray list = Workload::records(records);
    ChildRuns::report("before_kib", ChildRuns::statusKib("VmHWM"));

    PdfPrinting printing(path);
    QElapsedTimer clock;
    clock.start();
    const bool printed = printing.print(list);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!printed)
        return 1;
    ChildRuns::report("print_ms", ms);
    ChildRuns::report("pdf_bytes", QFileInfo(path).size());
    ChildRuns::report("peak_kib", ChildRuns::statusKib("VmHWM"));
    return 0;
}

void registerPrintBenchmarks()
{
    for (const int records : {120, 1000, 5000}) {
        benchmark::RegisterBenchmark(("print/" + std::to_string(records)).c_str(), printRecords, records)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3)
            ->Repetitions(kSlowRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("print-memory/1000", printMemory, 1000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}
