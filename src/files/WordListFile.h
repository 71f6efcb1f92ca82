#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// Word-list files on disk in the .kwl format.
namespace WordListFile {

struct SaveResult
{
    bool ok;
    QString reason; // why the save failed, shown under the failure message; empty on success and for an empty path
};

// Every check runs before the file is touched, and the write is atomic: on failure the previous file stays as it
// was. An empty path fails. Reasons: Messages::kSaveTooLong, Messages::kSaveUnstorable or the system's own text.
SaveResult save(const QString& path, const QByteArray& list);

// The checks, encoding and writing, on any device (the file itself, or a device in tests).
SaveResult write(QIODevice& device, const QByteArray& list);

// Reads and decodes the whole file; nothing when it cannot be opened, read or decoded, or is no regular file.
std::optional<QByteArray> open(const QString& path);

// Decodes from a device opened for reading, in chunks: a file with more than kMaxLength characters is given up
// on as soon as that shows, however large it is.
std::optional<QByteArray> read(QIODevice& device);

// Replaces the file at path by bytes atomically; shared with the text export.
SaveResult replaceFile(const QString& path, const QByteArray& bytes);

} // namespace WordListFile
