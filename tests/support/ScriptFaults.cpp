/*
 * Two targets for a FaultReporter: failRunningTest records only the first fault of a Qt test, and
 * abortOnFault prints to stderr and ends the process.
 */
#include "ScriptFaults.h"

#include <QTest>
#include <cstdio>
#include <cstdlib>

void failRunningTest(const QString& fault)
{
    if (QTest::currentTestFailed())
        return;
    QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
}

void abortOnFault(const QString& fault)
{
    std::fprintf(stderr, "%s\n", qPrintable(fault));
    std::abort();
}
