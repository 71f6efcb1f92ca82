#pragma once

// Registration of the benchmark families; names are the keys of the result table.
void registerEditorBenchmarks();
void registerFileBenchmarks();
void registerPrintBenchmarks();
void registerSpellingBenchmarks();
void registerWindowBenchmarks();
void registerFloorBenchmarks();
void registerStartupBenchmarks();
void registerPagingBenchmarks();

// Repetitions of each measurement; the table shows their median.
inline constexpr int kRepetitions = 7;
inline constexpr int kSlowRepetitions = 5;
