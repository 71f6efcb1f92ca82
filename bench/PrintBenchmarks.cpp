#include "Benchmarks.h"
#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "Workload.h"
#include "print/PrintCommand.h"
#include "print/QtPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <benchmark/benchmark.h>

namespace {

// The print command after a confirmed print dialog, through the real printer layer into a PDF file.
void printRecords(benchmark::State& st, int records)
{
    const QString path = Workload::tempPath(QStringLiteral("print-%1.pdf").arg(records));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QtPrinter qtPrinter(printer);
    FakeDialogComponent dlg(abortOnFault);
    FakeMessageBoxes messages(abortOnFault);
    PrintCommand command(dlg, qtPrinter, messages);
    const QByteArray list = Workload::records(records);
    for (auto _ : st) {
        dlg.confirm();
        command.subDrucken(list, QStringLiteral("Wortliste.kwl"));
        if (!messages.errors.isEmpty() || QFileInfo(path).size() == 0) {
            st.SkipWithError("the list was not printed");
            break;
        }
    }
}

} // namespace

void registerPrintBenchmarks()
{
    for (const int records : {120, 5000}) {
        benchmark::RegisterBenchmark(("print/" + std::to_string(records)).c_str(), printRecords, records)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3)
            ->Repetitions(kSlowRepetitions)
            ->ReportAggregatesOnly(true);
    }
}
