#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Measurements that need a fresh process: the main window as the first window after the splash, and the peak
// resident memory. The bench program runs itself with "--child <kind> ..." and reads "key=value" lines back.
namespace ChildRuns {

// Runs the child measurement named on the command line and returns its exit code; -1 when this is no child run.
int runIfChild(int argc, char** argv);

// The spelling check's child runs (SpellingBenchmarks.cpp); -1 when the kind is none of them.
int runSpellingChild(const char* kind, int argc, char** argv);
// The start-up's child runs (StartupBenchmarks.cpp); -1 when the kind is not "launch".
int runStartupChild(const char* kind, int argc, char** argv);
// The print command's child run (PrintBenchmarks.cpp); -1 when the kind is not "print".
int runPrintChild(const char* kind, int argc, char** argv);

// Starts a child run and returns what it reported; empty when it failed.
QMap<QString, double> spawn(const QStringList& args);

// For child runs: one "key=value" line to the parent, and a field of /proc/self/status in KiB.
void report(const char* key, double value);
double statusKib(const char* field);

} // namespace ChildRuns
