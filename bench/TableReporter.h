#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>

// Keeps the median of every benchmark instead of printing Google Benchmark's own table, and shows progress on
// the error stream.
class TableReporter : public benchmark::BenchmarkReporter
{
public:
    struct Result
    {
        double realMs = 0.0; // median real time per iteration
        double cpuMs = 0.0;  // median processor time of this process per iteration
        int repetitions = 0;
        std::map<std::string, double> counters; // medians
        std::string error;                      // set when the benchmark failed
    };

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    const Result* find(const std::string& name) const;
    int cpus() const { return m_cpus; }

private:
    std::map<std::string, Result> m_results;
    int m_cpus = 0;
    std::chrono::steady_clock::time_point m_lastReport;
};
