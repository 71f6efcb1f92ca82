#include "core/SystemReason.h"

#include "core/Messages.h"

#include <QtGlobal>
#include <cstring>

namespace SystemReason {
namespace {

// glibc numbers its errors from 1 to 133.
constexpr int kLastError = 133;

} // namespace

QString german(int error)
{
    for (const Messages::SystemReasonText& entry : Messages::kSystemReasons) {
        if (entry.error == error)
            return QString::fromUtf8(entry.text);
    }
    return Messages::kSystemReasonOther.arg(error);
}

QString inGerman(const QString& reason)
{
    if (reason.isEmpty())
        return reason;
    // Qt takes most of these words from strerror() in the locale the program runs in, but for a few common errors
    // (no permission, no space left, no such file, too many open files) it gives fixed English words of its own;
    // comparing with both finds the error, whatever the locale's language is.
    for (int error = 1; error <= kLastError; ++error) {
        if (reason == qt_error_string(error) || reason == QString::fromLocal8Bit(std::strerror(error)))
            return german(error);
    }
    return reason;
}

} // namespace SystemReason
