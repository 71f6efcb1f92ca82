#include "Benchmarks.h"
#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "Workload.h"
#include "core/Progress.h"
#include "print/CupsPrintSystem.h"
#include "print/PrintCommand.h"
#include "print/QtPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <benchmark/benchmark.h>

namespace {

// The jobs go to a PDF file; the printing system is not asked whether it answers.
class FilePrintSystem : public CupsPrintSystem
{
public:
    bool answers() override { return true; }
};

// The print command after a confirmed print dialog, through the real printer layer into a PDF file.
void printRecords(benchmark::State& st, int records)
{
    const QString path = Workload::tempPath(QStringLiteral("print-%1.pdf").arg(records));
    FilePrintSystem printSystem;
    QtPrinter qtPrinter(printSystem);
    FakeDialogComponent dlg(abortOnFault);
    // Each print command makes its printer, as the program does.
    dlg.printDialog = [&] {
        QPrinter& printer = qtPrinter.newJob();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    };
    FakeMessageBoxes messages(abortOnFault);
    NoProgress progress;
    PrintCommand command(dlg, qtPrinter, messages, progress);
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
