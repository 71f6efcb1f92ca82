#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Plain-text import: the non-empty lines of a text file, as Windows-1252 records.
namespace TextImport {

// UTF-8 when the text starts with the UTF-8 byte-order mark (dropped) or is valid UTF-8 holding at least one
// multi-byte sequence; characters without a Windows-1252 code then become '?'. Anything else is taken as
// Windows-1252, byte for byte.
QByteArray decode(const QByteArray& fileBytes);

// Lines ending at CR LF or a lone CR; a lone LF stays inside its line. Empty lines are skipped, a line of spaces
// is not empty.
QList<QByteArray> lines(const QByteArray& text);

// The list after the import: each non-empty line appended, preceded by CR LF when the text so far is not empty.
QByteArray appendLines(const QByteArray& list, const QList<QByteArray>& lines);

struct ReadResult
{
    QList<QByteArray> lines;
    bool ok; // false: the file could not be opened or read; lines then holds the complete lines read before
};

ReadResult read(const QString& path);
ReadResult read(QIODevice& device);

} // namespace TextImport
