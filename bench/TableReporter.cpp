/*
 * Keeps one median result per benchmark function, in a map keyed by function name, and reports
 * progress on the error stream. ReportContext is called before any runs: it records the core count
 * and starts the clock that each "done in" time counts from. ReportRuns keeps only median
 * aggregates, or a run with a single repetition, converting times to milliseconds and copying
 * counters. A failed run stores only its message. find then looks results up by name.
 */
#include "TableReporter.h"

#include <ostream>

namespace {

// Converts a time in the run's unit to milliseconds; for example, 2,500,000 ns gives 2.5 ms.
double toMilliseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    // Reached only for a unit outside the four listed; the value passes through unchanged.
    return value;
}

} // namespace

bool TableReporter::ReportContext(const Context& context)
{
    m_cpus = context.cpu_info.num_cpus;
    m_lastReport = std::chrono::steady_clock::now();
    GetErrorStream() << "Running benchmarks on " << m_cpus << " cores; the table follows at the end.\n";
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const std::string name = run.run_name.function_name;
        // operator[] creates an empty Result the first time a name appears, so errors and medians
        // for that name share one entry.
        Result& result = m_results[name];
        if (run.error_occurred) {
            result.error = run.error_message;
            GetErrorStream() << "  " << name << ": failed, " << run.error_message << '\n';
            continue;
        }
        // With a single repetition there is no aggregate; the run itself is the median.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        result.realMs = toMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
        result.cpuMs = toMilliseconds(run.GetAdjustedCPUTime(), run.time_unit);
        result.repetitions = int(run.repetitions);
        for (const auto& [counter, value] : run.counters)
            result.counters[counter] = value.value;
        const auto now = std::chrono::steady_clock::now();
        // Measured from the previous kept run, or from ReportContext, so it spans all repetitions
        // of this benchmark.
        GetErrorStream() << "  " << name << ": done in " << std::chrono::duration<double>(now - m_lastReport).count()
                         << " s\n";
        m_lastReport = now;
    }
}

const TableReporter::Result* TableReporter::find(const std::string& name) const
{
    const auto it = m_results.find(name);
    // Null when no run of that name was reported.
    return it == m_results.end() ? nullptr : &it->second;
}
