#include "BenchWindow.h"
#include "Benchmarks.h"
#include "ChildRuns.h"
#include "FloorChild.h"
#include "FloorWindow.h"
#include "Imports.h"
#include "PaintProbe.h"
#include "RealXTyping.h"
#include "Typing.h"
#include "Workload.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <chrono>

// The program held against the floor, a bare window with one QPlainTextEdit of the box's size and font
// (FloorWindow), in the same run: every repetition measures both, in turns, so that a machine that changes speed
// changes both alike, and the ratios are taken within a repetition.

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

// Alternates which of the two goes first from one call to the next.
bool floorFirst()
{
    static int turn = 0;
    return turn++ % 2 == 1;
}

// Warm imports into the program's box and into the bare widget, in turns: ten files of 10,000 lines and, among them,
// three of 100,000 lines for each. Gives the large import of both, their ratio, and how each grows from small to
// large.
void importAgainstFloor(benchmark::State& st)
{
    const QString small = importFile(kSmall);
    const QString large = importFile(kLarge);
    BenchWindow& w = BenchWindow::shared();
    w.clearList();
    FloorWindow floor(w.box()->size(), w.box()->font());
    bool arrived = !small.isEmpty() && !large.isEmpty();
    auto both = [&](const QString& path, int lines, double& program, double& bare, bool bareFirst) {
        double p = -1.0;
        if (!bareFirst)
            p = importOnce(w, path, lines);
        const double f = floor.import(path);
        floor.clear();
        if (bareFirst)
            p = importOnce(w, path, lines);
        arrived = arrived && p >= 0 && f >= 0;
        program += p;
        bare += f;
    };
    for (auto _ : st) {
        double programSmall = 0.0;
        double programLarge = 0.0;
        double floorSmall = 0.0;
        double floorLarge = 0.0;
        const bool flip = floorFirst();
        for (int i = 0; i < 10 && arrived; ++i) {
            if (i % 3 == 1)
                both(large, kLarge, programLarge, floorLarge, (i == 4) != flip);
            both(small, kSmall, programSmall, floorSmall, i % 2 == 1);
        }
        programLarge /= 3;
        floorLarge /= 3;
        if (!arrived) {
            st.SkipWithError("an import did not arrive");
            break;
        }
        const double programGrowth = programLarge / (programSmall / 10);
        const double floorGrowth = floorLarge / (floorSmall / 10);
        st.SetIterationTime(programLarge / 1000);
        st.counters["floor_ms"] = floorLarge;
        st.counters["ratio"] = programLarge / floorLarge;
        st.counters["program_growth"] = programGrowth;
        st.counters["floor_growth"] = floorGrowth;
        st.counters["growth_ratio"] = programGrowth / floorGrowth;
    }
}

// A letter typed at the end of the list, into its widest line, and taken back with Backspace, into the program's box
// and into the bare widget holding the same text, in turns, each with its window active. Only the letter is timed,
// up to the painted widget.
void typingAgainstFloor(benchmark::State& st, int chars)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kLetters = 50;
    const QByteArray list = Workload::listEndingInWidestLine(chars);
    BenchWindow& w = BenchWindow::shared();
    w.holdList(list);
    WordListBox* box = w.box();
    FloorWindow floor(box->size(), box->font());
    QPlainTextEdit* edit = floor.edit();
    floor.hold(TextModel::toBox(list));
    const int end = edit->textCursor().position();

    // The milliseconds of one letter, negative when it or its Backspace did not arrive.
    auto letter = [](QWidget* widget, auto&& expectPaint, auto&& waitForPaint, auto&& typedAt) {
        widget->window()->activateWindow();
        widget->setFocus();
        settle();
        const Clock::time_point start = Clock::now();
        expectPaint();
        typeChar(widget, QLatin1Char('a'));
        const bool typed = waitForPaint() && typedAt(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        expectPaint();
        typeKeys(widget, QStringLiteral("\b"));
        return typed && waitForPaint() && typedAt(0) ? ms : -1.0;
    };
    auto program = [&] {
        box->setCaretPosition(chars);
        return letter(
            box, [&] { w.expectBoxPaint(); }, [&] { return w.waitForBoxPaint(); },
            [&](int added) { return w.state.rememberedCaret == chars + added; });
    };
    auto bare = [&] {
        edit->moveCursor(QTextCursor::End);
        return letter(
            edit, [&] { floor.expectPaint(); }, [&] { return floor.waitForPaint(); },
            [&](int added) { return edit->textCursor().position() == end + added; });
    };

    for (auto _ : st) {
        double programMs = 0.0;
        double floorMs = 0.0;
        bool arrived = true;
        for (int i = 0; i < kLetters && arrived; ++i) {
            const bool bareFirst = i % 2 == 1;
            const double f = bareFirst ? bare() : 0.0;
            const double p = program();
            const double g = bareFirst ? f : bare();
            arrived = p >= 0 && g >= 0;
            programMs += p / kLetters;
            floorMs += g / kLetters;
        }
        if (!arrived) {
            st.SkipWithError("a key did not reach the widget and the screen");
            break;
        }
        st.SetIterationTime(programMs / 1000);
        st.counters["floor_ms"] = floorMs;
        st.counters["ratio"] = programMs / floorMs;
    }
    box->window()->activateWindow();
    settle();
}

// A first import of 100,000 lines in a fresh process, the program and the bare widget in turns: the time from the
// click (or the start of reading the file) to the painted widget, and the peak resident memory of the whole run
// with a letter typed afterwards.
void freshImportAgainstFloor(benchmark::State& st)
{
    const QString path = importFile(kLarge);
    BenchWindow& w = BenchWindow::shared();
    const QStringList floorArguments = FloorChild::arguments(path, w.box()->size(), w.box()->font());
    const QStringList programArguments{QStringLiteral("memory"), path};
    for (auto _ : st) {
        QMap<QString, double> program;
        QMap<QString, double> bare;
        if (floorFirst()) {
            bare = ChildRuns::spawn(floorArguments);
            program = ChildRuns::spawn(programArguments);
        } else {
            program = ChildRuns::spawn(programArguments);
            bare = ChildRuns::spawn(floorArguments);
        }
        if (path.isEmpty() || int(program.value(QStringLiteral("records"))) != kLarge ||
            int(bare.value(QStringLiteral("lines"))) < kLarge) {
            st.SkipWithError("a fresh import failed");
            break;
        }
        const double programMs = program.value(QStringLiteral("import_ms"));
        const double floorMs = bare.value(QStringLiteral("import_ms"));
        const double programPeak = program.value(QStringLiteral("peak_kib")) / 1024.0;
        const double floorPeak = bare.value(QStringLiteral("peak_kib")) / 1024.0;
        st.SetIterationTime(programMs / 1000);
        st.counters["floor_ms"] = floorMs;
        st.counters["ratio"] = programMs / floorMs;
        st.counters["program_peak_mib"] = programPeak;
        st.counters["floor_peak_mib"] = floorPeak;
        st.counters["peak_ratio"] = programPeak / floorPeak;
    }
}

} // namespace

void registerFloorBenchmarks()
{
    benchmark::RegisterBenchmark("floor/import", importAgainstFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("floor/typing/32766", typingAgainstFloor, 32766)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("floor/x-typing/32766", RealXTyping::measure, 32766)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSlowRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("floor/fresh-import/100000", freshImportAgainstFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}
