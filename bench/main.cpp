#include "BenchWindow.h"
#include "Benchmarks.h"
#include "ChildRuns.h"
#include "FloorChild.h"
#include "RealXTyping.h"
#include "ResultTable.h"
#include "TableReporter.h"
#include "app/GermanUi.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <iostream>

int main(int argc, char** argv)
{
    // First: these children run on a real X server, where the others are made headless.
    const int realXExit = RealXTyping::runIfChild(argc, argv);
    if (realXExit >= 0)
        return realXExit;
    const int floorExit = FloorChild::runIfChild(argc, argv);
    if (floorExit >= 0)
        return floorExit;
    const int childExit = ChildRuns::runIfChild(argc, argv);
    if (childExit >= 0)
        return childExit;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    installGermanTranslations();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // The program beside the bare widget first: both then start from the same fresh heap, which the other
    // benchmarks' large lists would otherwise leave grown for the one and not the other.
    registerFloorBenchmarks();
    registerStartupBenchmarks();
    registerEditorBenchmarks();
    registerFileBenchmarks();
    registerPrintBenchmarks();
    registerWindowBenchmarks();
    registerSpellingBenchmarks();
    registerPagingBenchmarks();

    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    BenchWindow::release();
    benchmark::Shutdown();

    const int failed = ResultTable::print(std::cout, reporter);
    return failed == 0 ? 0 : 1;
}
