#pragma once

#include <QString>

// The system's reason for a failure in German, whatever the locale's language.
namespace SystemReason {

// The German text for an errno value.
QString german(int error);

} // namespace SystemReason
