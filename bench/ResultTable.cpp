/*
 * Turns the results gathered by a TableReporter into one Markdown table on a stream. A fixed list
 * of rows names, for each figure, a benchmark and optionally one of its counters, a scale, a unit
 * and a target. print writes a header built from /proc and the Qt version, then one table line per
 * row in list order, then a closing note. Each value is looked up, scaled and formatted with fewer
 * decimals the larger it is, then checked against its target. The return value counts the rows
 * whose benchmark ran but yielded no value.
 */
#include "ResultTable.h"

#include "TableReporter.h"

#include <QFile>
#include <QtGlobal>
#include <cstdio>
#include <optional>
#include <string>

namespace ResultTable {
namespace {

// None leaves the Target and Met cells empty; Below is a strict "<" test and AtMost an inclusive
// "<=" test, shown in the Target cell with the same sign.
enum class Compare { None, Below, AtMost };

// One line of the table. Several rows may read different counters of one benchmark, as the many
// "startup/launch" rows do, so a benchmark name is not unique in the list.
struct Row
{
    // Text of the first column, printed as it stands.
    const char* figure;
    // The name passed to TableReporter::find; a name with no result prints "not run" rather than
    // counting as failed.
    const char* benchmark;
    const char* counter; // nullptr: the median real time
    bool cpu;            // show the processor time too: the work ran in this process
    // Multiplied into the value before it is printed and before it is compared, so the limit is
    // given in the shown unit: a bytes_per_second counter of 250,000,000 with scale 1 / kMB shows
    // and compares as 250 MB/s.
    double scale;        // applied to the value
    // Printed after the value and after the target; the page-fault rows use an empty string,
    // leaving a bare count.
    const char* unit;
    Compare compare;
    // Read only when compare is not None; rows without a target carry 0 here.
    double limit;
};

// A decimal megabyte (10^6 bytes), so the MB/s rows are not on the same base as the MiB memory
// rows.
constexpr double kMB = 1e6;

// The order of this array is the order of the table; a benchmark that is never registered or was
// filtered out just shows its rows as "not run".
const Row kRows[] = {
    {"Typed letter, list of 1,000 characters", "typing/1000", nullptr, false, 1, "ms", Compare::None, 0},
    {"Typed letter, list of 32,766 characters", "typing/32766", nullptr, false, 1, "ms", Compare::Below, 1},
    {"Typed letter, list of 1,000,000 characters", "typing/1000000", nullptr, false, 1, "ms", Compare::Below, 10},
    {"Backspace in the widest line, list of 32,766 characters", "typing/32766", "backspace_ms", false, 1, "ms",
     Compare::None, 0},
    {"Backspace in the widest line, list of 1,000,000 characters", "typing/1000000", "backspace_ms", false, 1, "ms",
     Compare::None, 0},
    {"Import 10,000 lines (UTF-8 text file)", "import/10000", nullptr, false, 1, "ms", Compare::None, 0},
    {"Import 100,000 lines (UTF-8 text file)", "import/100000", nullptr, false, 1, "ms", Compare::Below, 500},
    {"Import time ratio, 100,000 to 10,000 lines (side by side)", "import-growth", "ratio", false, 1, "x",
     Compare::AtMost, 12},
    {"Same ratio for Qt's text document alone (for comparison)", "document-growth", "ratio", false, 1, "x",
     Compare::None, 0},
    {"Save 32,766 characters (.kwl)", "save/32766", nullptr, true, 1, "ms", Compare::Below, 5},
    {"Open 32,766 characters (.kwl) into the empty box", "open/32766", nullptr, true, 1, "ms", Compare::Below, 5},
    {"Open 32,766 characters, replacing a list as long", "open-replacing/32766", nullptr, true, 1, "ms", Compare::Below,
     5},
    {"Converter, list to box text", "converter/toBox", "bytes_per_second", false, 1 / kMB, "MB/s", Compare::None, 0},
    {"Converter, box text to list", "converter/fromBox", "bytes_per_second", false, 1 / kMB, "MB/s", Compare::None, 0},
    {"Record counter, full rescan", "counter/rescan", "bytes_per_second", false, 1 / kMB, "MB/s", Compare::None, 0},
    {"Print 120 records to PDF", "print/120", nullptr, true, 1, "ms", Compare::None, 0},
    {"Print 1,000 records to PDF", "print/1000", nullptr, true, 1, "ms", Compare::None, 0},
    {"Print 5,000 records to PDF", "print/5000", nullptr, true, 1, "ms", Compare::None, 0},
    {"Print 1,000 records to PDF in a fresh process", "print-memory/1000", nullptr, false, 1, "ms", Compare::None, 0},
    {"Peak resident memory, printing 1,000 records (fresh process)", "print-memory/1000", "peak_mib", false, 1, "MiB",
     Compare::None, 0},
    {"Peak resident memory of that process before printing", "print-memory/1000", "before_mib", false, 1, "MiB",
     Compare::None, 0},
    {"Main window built hidden during the splash: creation, load step, paint ahead", "window/startup", "create_ms",
     false, 1, "ms", Compare::None, 0},
    {"Main window shown by the timer until painted", "window/startup", "paint_ms", false, 1, "ms", Compare::None, 0},
    {"Main window ready (built, shown, painted)", "window/startup", nullptr, false, 1, "ms", Compare::Below, 100},
    {"Peak resident memory, empty list", "memory/0", "peak_mib", false, 1, "MiB", Compare::None, 0},
    {"Peak resident memory, list of 1,000,000 characters", "memory/1000000", "peak_mib", false, 1, "MiB", Compare::None,
     0},
    {"Resident memory afterwards, list of 1,000,000 characters", "memory/1000000", "rss_mib", false, 1, "MiB",
     Compare::None, 0},
    {"Paste a list of 1.5 MiB (the bound) into the empty box, until painted", "bound/paste", nullptr, false, 1, "ms",
     Compare::Below, 1000},
    {"Peak resident memory, paste of 1.5 MiB", "bound/paste", "peak_mib", false, 1, "MiB", Compare::None, 0},
    {"Processor time, paste of 1.5 MiB", "bound/paste", "cpu_ms", false, 1, "ms", Compare::None, 0},
    {"Drop a list of 1.5 MiB (the bound) on the empty box, until painted", "bound/drop", nullptr, false, 1, "ms",
     Compare::Below, 1000},
    {"Peak resident memory, drop of 1.5 MiB", "bound/drop", "peak_mib", false, 1, "MiB", Compare::None, 0},
    {"Processor time, drop of 1.5 MiB", "bound/drop", "cpu_ms", false, 1, "ms", Compare::None, 0},
    {"Import a list of 1.5 MiB (the bound) into the empty box, until painted", "bound/import", nullptr, false, 1, "ms",
     Compare::Below, 1000},
    {"Peak resident memory, import of 1.5 MiB", "bound/import", "peak_mib", false, 1, "MiB", Compare::None, 0},
    {"Processor time, import of 1.5 MiB", "bound/import", "cpu_ms", false, 1, "ms", Compare::None, 0},
    {"Splash timer fired to main window painted", "window/startup", "fired_ms", false, 1, "ms", Compare::Below, 10},
    {"Start to splash painted: program", "startup/launch", "program_splash_ms", false, 1, "ms", Compare::None, 0},
    {"Start to splash painted: bare program of the same size", "startup/launch", "floor_splash_ms", false, 1, "ms",
     Compare::None, 0},
    {"Start to main window painted (splash timer at once): program", "startup/launch", "program_window_ms", false, 1,
     "ms", Compare::None, 0},
    {"Start to main window painted: bare program", "startup/launch", "floor_window_ms", false, 1, "ms", Compare::None,
     0},
    {"CPU from start to idle, empty list: program, spelling check on", "startup/launch", "program_cpu_ms", false, 1,
     "ms", Compare::None, 0},
    {"CPU from start to idle: program, dictionary loaded at start (as before)", "startup/launch", "before_cpu_ms",
     false, 1, "ms", Compare::None, 0},
    {"CPU from start to idle: program, spelling check off", "startup/launch", "off_cpu_ms", false, 1, "ms",
     Compare::None, 0},
    {"CPU from start to idle: bare program", "startup/launch", "floor_cpu_ms", false, 1, "ms", Compare::None, 0},
    {"CPU from start to idle, check on: program / bare program", "startup/launch", "program_cpu_ratio", false, 1, "x",
     Compare::AtMost, 1.2},
    {"CPU from start to idle, dictionary at start: program / bare program", "startup/launch", "before_cpu_ratio", false,
     1, "x", Compare::None, 0},
    {"CPU from start to idle, check off: program / bare program", "startup/launch", "off_cpu_ratio", false, 1, "x",
     Compare::None, 0},
    {"Idle memory (resident), empty list: program, spelling check on", "startup/launch", "program_rss_mib", false, 1,
     "MiB", Compare::None, 0},
    {"Idle memory: program, dictionary loaded at start (as before)", "startup/launch", "before_rss_mib", false, 1,
     "MiB", Compare::None, 0},
    {"Idle memory: program, spelling check off", "startup/launch", "off_rss_mib", false, 1, "MiB", Compare::None, 0},
    {"Idle memory: bare program", "startup/launch", "floor_rss_mib", false, 1, "MiB", Compare::None, 0},
    {"Idle memory, check on: program / bare program", "startup/launch", "program_rss_ratio", false, 1, "x",
     Compare::AtMost, 1.2},
    {"Idle memory, dictionary at start: program / bare program", "startup/launch", "before_rss_ratio", false, 1, "x",
     Compare::None, 0},
    {"Idle memory, check off: program / bare program", "startup/launch", "off_rss_ratio", false, 1, "x", Compare::None,
     0},
    {"Page faults from start to idle: program, spelling check on", "startup/launch", "program_faults", false, 1, "",
     Compare::None, 0},
    {"Page faults: bare program", "startup/launch", "floor_faults", false, 1, "", Compare::None, 0},
    {"Page faults, check on: program / bare program", "startup/launch", "program_faults_ratio", false, 1, "x",
     Compare::None, 0},
    {"Page faults, dictionary at start: program / bare program", "startup/launch", "before_faults_ratio", false, 1, "x",
     Compare::None, 0},
    {"Page faults, check off: program / bare program", "startup/launch", "off_faults_ratio", false, 1, "x",
     Compare::None, 0},
    {"First word typed into the empty list of a fresh program to its spelling mark", "startup/first-word", nullptr,
     false, 1, "ms", Compare::Below, 300},
    {"Memory with the dictionary in use, after that first word", "startup/first-word", "rss_mib", false, 1, "MiB",
     Compare::None, 0},
    {"Import 100,000 lines: program, beside the bare widget", "floor/import", nullptr, false, 1, "ms", Compare::None,
     0},
    {"Import 100,000 lines: bare QPlainTextEdit", "floor/import", "floor_ms", false, 1, "ms", Compare::None, 0},
    {"Import 100,000 lines: program / bare widget", "floor/import", "ratio", false, 1, "x", Compare::AtMost, 1.1},
    {"Import growth 100,000 / 10,000 lines: program", "floor/import", "program_growth", false, 1, "x", Compare::None,
     0},
    {"Import growth 100,000 / 10,000 lines: bare widget", "floor/import", "floor_growth", false, 1, "x", Compare::None,
     0},
    {"Import growth: program / bare widget", "floor/import", "growth_ratio", false, 1, "x", Compare::AtMost, 1.0},
    {"Typed letter, 32,766 characters: program, beside the bare widget", "floor/typing/32766", nullptr, false, 1, "ms",
     Compare::None, 0},
    {"Typed letter, 32,766 characters: bare QPlainTextEdit", "floor/typing/32766", "floor_ms", false, 1, "ms",
     Compare::None, 0},
    {"Typed letter: program / bare widget", "floor/typing/32766", "ratio", false, 1, "x", Compare::AtMost, 1.2},
    {"Typed letter on a real X server, 32,766 characters: program, XTest key to X Damage", "floor/x-typing/32766",
     nullptr, false, 1, "ms", Compare::None, 0},
    {"Typed letter on a real X server, 32,766 characters: bare QPlainTextEdit", "floor/x-typing/32766", "floor_ms",
     false, 1, "ms", Compare::None, 0},
    {"Typed letter on a real X server: program / bare widget", "floor/x-typing/32766", "ratio", false, 1, "x",
     Compare::AtMost, 1.2},
    {"First import of 100,000 lines in a fresh process: program", "floor/fresh-import/100000", nullptr, false, 1, "ms",
     Compare::None, 0},
    {"First import of 100,000 lines in a fresh process: bare QPlainTextEdit", "floor/fresh-import/100000", "floor_ms",
     false, 1, "ms", Compare::None, 0},
    {"First import in a fresh process: program / bare widget", "floor/fresh-import/100000", "ratio", false, 1, "x",
     Compare::AtMost, 1.15},
    {"Peak resident memory, 100,000-line list: program", "floor/fresh-import/100000", "program_peak_mib", false, 1,
     "MiB", Compare::None, 0},
    {"Peak resident memory, 100,000-line list: bare QPlainTextEdit", "floor/fresh-import/100000", "floor_peak_mib",
     false, 1, "MiB", Compare::None, 0},
    {"Peak resident memory, 100,000-line list: program / bare widget", "floor/fresh-import/100000", "peak_ratio", false,
     1, "x", Compare::AtMost, 1.2},
    {"Spelling: German dictionary loaded, in a fresh process", "spelling/load", nullptr, false, 1, "ms", Compare::None,
     0},
    {"Spelling check on, from the first word typed into the empty list (loaded off the event thread)",
     "spelling/startup", nullptr, false, 1, "ms", Compare::None, 0},
    {"Idle resident memory after the first paint and a line typed, spelling check on (fresh process)",
     "spelling/idle-memory", "on_MiB", false, 1, "MiB", Compare::None, 0},
    {"Idle resident memory after the first paint and a line typed, spelling check off (fresh process)",
     "spelling/idle-memory", "off_MiB", false, 1, "MiB", Compare::None, 0},
    {"Idle resident memory, spelling check on minus off", "spelling/idle-memory", "more_MiB", false, 1, "MiB",
     Compare::AtMost, 15},
    {"Typed letter into a new word, list of 32,766 characters, spelling check off", "spelling/typing-off/32766",
     nullptr, false, 1, "ms", Compare::Below, 1},
    {"Typed letter into a new word, list of 32,766 characters, spelling check on", "spelling/typing-on/32766", nullptr,
     false, 1, "ms", Compare::Below, 1},
    {"Spelling check of one full screen, known words", "spelling/screen-known", nullptr, false, 1, "ms", Compare::None,
     0},
    {"Spelling check of one full screen, every word unknown", "spelling/screen-unknown", nullptr, false, 1, "ms",
     Compare::None, 0},
    {"Spelling suggestions for one unknown word (first right click)", "spelling/suggest", nullptr, false, 1, "ms",
     Compare::None, 0},
    {"Typed letter into a new word, 32,766 characters, check off (in turns with on)", "spelling/typing-on-off/32766",
     "off_ms", false, 1, "ms", Compare::None, 0},
    {"Typed letter into a new word, 32,766 characters, check on (in turns with off)", "spelling/typing-on-off/32766",
     "on_ms", false, 1, "ms", Compare::None, 0},
    {"Typed letter, check on / check off (side by side)", "spelling/typing-on-off/32766", "ratio", false, 1, "x",
     Compare::AtMost, 1.1},
    {"PageDown, 2,000 unknown words, bare QPlainTextEdit (in turns with the box)", "paging/pagedown-marks-vs-bare/2000",
     "bare_ms", false, 1, "ms", Compare::None, 0},
    {"PageDown, 2,000 unknown words, the box with its marks (in turns with the bare one)",
     "paging/pagedown-marks-vs-bare/2000", "marks_ms", false, 1, "ms", Compare::None, 0},
    {"PageDown, box with marks / bare QPlainTextEdit (side by side)", "paging/pagedown-marks-vs-bare/2000", "ratio",
     false, 1, "x", Compare::AtMost, 1.2},
    {"Suggestions for a misspelled word of 20 letters (off the event thread)", "spelling/suggest-letters/20", nullptr,
     false, 1, "ms", Compare::None, 0},
    {"Suggestions for a word of 50 letters (none sought over 40)", "spelling/suggest-letters/50", nullptr, false, 1,
     "ms", Compare::None, 0},
    {"Suggestions for a word of 350 letters (none sought over 40)", "spelling/suggest-letters/350", nullptr, false, 1,
     "ms", Compare::None, 0},
    {"Tooltip over an unknown word of 20 letters, event thread", "spelling/tooltip-letters/20", nullptr, false, 1, "ms",
     Compare::Below, 50},
    {"Tooltip over an unknown word of 50 letters, event thread", "spelling/tooltip-letters/50", nullptr, false, 1, "ms",
     Compare::Below, 50},
    {"Tooltip over an unknown word of 350 letters, event thread", "spelling/tooltip-letters/350", nullptr, false, 1,
     "ms", Compare::Below, 50},
};

// The decimals shrink as the value grows: 123.456 gives "123", 12.34 gives "12.3", 0.5 gives
// "0.50" and 0.0421 gives "0.042". A negative value fails every test and gets three decimals.
std::string number(double value)
{
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 0.1 ? 2 : 3;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The Target cell. The limit goes through number, so a limit of 1.2 reads "<= 1.20 x", 12 reads
// "<= 12.0 x", 1.15 reads "1.15" and 1000 reads "< 1000 ms".
std::string targetText(Compare compare, double limit, const char* unit)
{
    switch (compare) {
    case Compare::None:
        return "";
    case Compare::Below:
        return "< " + number(limit) + " " + unit;
    case Compare::AtMost:
        return "<= " + number(limit) + " " + unit;
    }
    // Reached only for a Compare value outside the three enumerators; it keeps every path of the
    // function returning a string.
    return "";
}

// The Met cell, empty when there is no target. It tests the unrounded value, so it can disagree
// with the printed one: a ratio of 1.004 against AtMost 1.0 prints as "1.00" yet is "no".
std::string met(Compare compare, double limit, double value)
{
    switch (compare) {
    case Compare::None:
        return "";
    case Compare::Below:
        return value < limit ? "yes" : "no";
    case Compare::AtMost:
        return value <= limit ? "yes" : "no";
    }
    return "";
}

// A null counter selects the median wall-clock time; a named counter that the benchmark did not
// set gives no value, which print counts as failed. A counter that is present but zero is still a
// value.
std::optional<double> valueOf(const TableReporter::Result& result, const char* counter)
{
    if (!counter)
        return result.realMs;
    const auto it = result.counters.find(counter);
    if (it == result.counters.end())
        return std::nullopt;
    return it->second;
}

// Returns the text after the first colon of the first "model name" line of /proc/cpuinfo, trimmed.
// It falls back to "unknown processor" when the file cannot be opened or holds no such line.
std::string cpuModel()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return "unknown processor";
    for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
        if (line.startsWith("model name")) {
            // With no colon, indexOf gives -1 and mid(0) returns the whole line.
            const qsizetype colon = line.indexOf(':');
            return line.mid(colon + 1).trimmed().toStdString();
        }
    }
    return "unknown processor";
}

// The first field of /proc/loadavg, the one-minute load average, as text; "unknown" when the file
// cannot be read.
std::string loadAverage()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return "unknown";
    return loadavg.readAll().split(' ').value(0).toStdString();
}

} // namespace

// The core count comes from the reporter, the processor and load from /proc, and the Qt version
// from the running library. The build type and platform in the header are fixed text, not
// detected.
int print(std::ostream& out, const TableReporter& results)
{
    out << "\nVELMO-Lautrino benchmarks: " << results.cpus() << " cores (" << cpuModel() << "), Qt " << qVersion()
        << ", Release build, offscreen platform; load average " << loadAverage() << ".\n"
        << "Medians of the runs counted in \"Runs\"; \"Median\" is wall-clock time, \"CPU\" the processor time of "
           "the benchmark process.\n\n";
    // The four "---:" cells right-align the Median, CPU and Runs columns; every table line below
    // keeps six cells so the Markdown stays aligned.
    out << "| Figure | Median | CPU | Runs | Target | Met |\n";
    out << "|---|---:|---:|---:|---|---|\n";

    // Counts rows that ran but gave no value. "not run" rows are not counted, so a run filtered to
    // a few benchmarks can still return 0.
    int failed = 0;
    for (const Row& row : kRows) {
        const std::string target = targetText(row.compare, row.limit, row.unit);
        const TableReporter::Result* result = results.find(row.benchmark);
        out << "| " << row.figure << " | ";
        // The benchmark has no result: the row keeps its target but leaves Median, CPU, Runs and
        // Met empty.
        if (!result) {
            out << "not run | | | " << target << " | |\n";
            continue;
        }
        // An error message on the result makes every row of that benchmark fail, whatever counters
        // it set; only an error-free result is asked for the row's value.
        const std::optional<double> value = result->error.empty() ? valueOf(*result, row.counter) : std::nullopt;
        if (!value) {
            ++failed;
            // When the error is empty and only the counter is missing, the cell reads just
            // "failed: ".
            out << "failed: " << result->error << " | | | " << target << " | |\n";
            continue;
        }
        // One scaled value serves both the printed cell and the met test.
        const double shown = *value * row.scale;
        // Processor time is printed unscaled, always in ms, and only for rows that ask for it.
        // Runs is the result's repetition count, the same for every row of one benchmark.
        out << number(shown) << ' ' << row.unit << " | " << (row.cpu ? number(result->cpuMs) + " ms" : "") << " | "
            << result->repetitions << " | " << target << " | " << met(row.compare, row.limit, shown) << " |\n";
    }
    // A fixed note printed whether or not the rows it describes ran.
    out << "\nThe typed letter, the import and the opening end when the word-list box has been painted. The bare "
           "widget is one QPlainTextEdit of the box's size and font in a window of its own, measured in turns with "
           "the program in the same run. On the real X server (the one DISPLAY names, else an Xvfb of the bench's "
           "own) the program and the bare widget run in processes of their own, and a letter is timed from the XTest "
           "key to the X Damage event of its repaint: the median of letters typed in turns into both. The bare "
           "program of the start-up rows shows the same splash, pictures, box, buttons, labels and menus without the "
           "program's logic; each start is a fresh process, timed from its launch, its processor time, resident "
           "memory and page faults read after 1.5 s with nothing to do.\n";
    // The count of rows that ran but could not be measured, as the header promises.
    return failed;
}

} // namespace ResultTable
