#pragma once

#include "files/KwlCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// Plain-text import: the non-empty lines of a text file appended to the list, one record per line.
namespace TextImport {

// A file above this size is refused unread: 500 times what a .kwl file can hold, far above any word list.
inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// A list holding a longer line could never be saved.
inline constexpr int kMaxLineLength = KwlCodec::kMaxLength;

enum class Problem {
    None,
    Unreadable,  // the file could not be opened or read, or is no regular file
    TooLarge,    // more than kMaxFileSize bytes
    LineTooLong, // a line of more than kMaxLineLength characters
};

struct Result
{
    // The list after the import. Meaningful for None and Unreadable only: a file that failed part-way has the lines
    // whose end was read appended. TooLarge and LineTooLong append nothing.
    QByteArray list;
    int lines = 0; // lines appended
    Problem problem = Problem::None;
};

// UTF-8 when the text starts with the UTF-8 byte-order mark (dropped) or is valid UTF-8 holding at least one
// multi-byte sequence; characters without a Windows-1252 code then become '?'. Anything else is taken as
// Windows-1252, byte for byte.
QByteArray decode(const QByteArray& fileBytes);

// Lines of Windows-1252 text end at CR LF, at a lone CR and at a lone LF. Each non-empty line (a line of spaces is
// not empty) is appended to the list, preceded by CR LF when the list so far is not empty. LineTooLong or None.
Result appendLines(const QByteArray& list, QByteArrayView text);

// appendLines(list, decode(fileBytes)) in one pass: decoded piece by piece straight into the list.
Result appendFile(const QByteArray& list, const QByteArray& fileBytes);

// Reads the file at path (a regular file only, refused unread above kMaxFileSize) and appends its lines.
Result read(const QByteArray& list, const QString& path);
// The same from a device opened for reading; reading stops once more than kMaxFileSize bytes have arrived.
Result read(const QByteArray& list, QIODevice& device);

} // namespace TextImport
