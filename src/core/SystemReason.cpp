#include "core/SystemReason.h"

#include "core/Messages.h"

namespace SystemReason {
QString german(int error)
{
    for (const Messages::SystemReasonText& entry : Messages::kSystemReasons) {
        if (entry.error == error)
            return QString::fromUtf8(entry.text);
    }
    return Messages::kSystemReasonOther.arg(error);
}

} // namespace SystemReason
