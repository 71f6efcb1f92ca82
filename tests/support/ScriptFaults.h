#pragma once

#include <QString>
#include <functional>

// How the scripted fakes and the window fixture report a step nobody scripted, a scripted answer never used, or a
// control that cannot be clicked. Silent default answers would hide wrong command flows.
using FaultReporter = std::function<void(const QString& fault)>;

// Fails the running Qt test, unless it has failed already: a fault after a failure is mostly its consequence.
void failRunningTest(const QString& fault);

// Prints the fault and aborts, for fuzz targets and benchmarks, which run no Qt test.
void abortOnFault(const QString& fault);
