#pragma once

#include <QString>

// The system's reason for a failure in German, whatever the locale's language.
namespace SystemReason {

// The German text for an errno value.
QString german(int error);

// A reason as Qt reports it from the system (the words of strerror) in German. A text that is no system reason
// (Qt's own words, translated with Qt) stays as it is.
QString inGerman(const QString& reason);

} // namespace SystemReason
