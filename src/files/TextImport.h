#pragma once

#include "core/TextBound.h"
#include "files/FileError.h"

#include <QByteArray>
#include <QString>

class Progress;
class QIODevice;

// Plain-text import: the non-empty lines of a text file appended to the list, one record per line.
namespace TextImport {

// A file above this size is refused unread: even in UTF-16, with its byte-order mark, it would give a list longer
// than the list may be.
inline constexpr qint64 kMaxFileSize = 2 * TextBound::kMaxListLength + 2;
// A list holding a longer line could never be saved.
inline constexpr int kMaxLineLength = TextBound::kMaxLineLength;

struct Result
{
    // The list after the import. Meaningful without error and for Unreadable only: a file that failed part-way has
    // the lines whose end was read appended. Every other error appends nothing.
    QByteArray list;
    int lines = 0; // lines appended
    // Unreadable, TextFileTooLarge (more than kMaxFileSize bytes), ListTooLong (more than
    // TextBound::kMaxListLength characters), LineTooLong (a line of more than kMaxLineLength) or Cancelled.
    FileError error;
};

// The file's text is UTF-16 (little or big endian) when it starts with its byte-order mark; UTF-8 when it starts with
// the UTF-8 byte-order mark or is valid UTF-8 holding at least one multi-byte sequence (marks dropped). Characters
// without a Windows-1252 code then become '?'. Anything else is taken as Windows-1252, byte for byte.
// Lines of that text end at CR LF, at a lone CR and at a lone LF. Each non-empty line (a line of spaces is not
// empty) is appended to the list, preceded by CR LF when the list so far is not empty.
// It runs in one pass, decoding piece by piece straight into the list. Reports how many of the file's bytes are
// done to `progress` (which it neither begins nor ends), offset by `progressBase`.
Result appendFile(const QByteArray& list, const QByteArray& fileBytes);
Result appendFile(const QByteArray& list, const QByteArray& fileBytes, Progress& progress, qint64 progressBase);

// Reads the file at path (a regular file only, refused unread above kMaxFileSize) and appends its lines. Reading
// and decoding report to `progress`, twice the file's size in steps; a cancel there gives Cancelled.
Result read(const QByteArray& list, const QString& path);
Result read(const QByteArray& list, const QString& path, Progress& progress);
// The same from a device opened for reading; reading stops once more than kMaxFileSize bytes have arrived.
Result read(const QByteArray& list, QIODevice& device);
Result read(const QByteArray& list, QIODevice& device, Progress& progress);

} // namespace TextImport
