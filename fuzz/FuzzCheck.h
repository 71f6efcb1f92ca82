#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding: libFuzzer saves the input that led here.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Qt's warnings about misuse (a cursor out of range, a failed connection) are findings too; the offscreen
// platform's notes about what it cannot do are not.
inline void failOnQtWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        if (message.startsWith(QLatin1String("This plugin does not support")) ||
            message.startsWith(QLatin1String("QStandardPaths:")))
            return;
        std::fprintf(stderr, "Qt: %s\n", qPrintable(message));
        std::abort();
    });
}
