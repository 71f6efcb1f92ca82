#include "core/SystemReason.h"

#include "core/Messages.h"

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
    // Qt takes these words from strerror() in the locale the program runs in; comparing with the same words
    // finds the error, whatever that language is.
    for (int error = 1; error <= kLastError; ++error) {
        if (reason == QString::fromLocal8Bit(std::strerror(error)))
            return german(error);
    }
    return reason;
}

} // namespace SystemReason
