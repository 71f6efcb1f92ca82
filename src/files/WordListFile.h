#pragma once

#include "core/TextBound.h"
#include "files/FileError.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// Word-list files on disk in the .kwl format.
namespace WordListFile {

// KwlTooLong, Unstorable or WriteFailed. Every check runs before the file is touched, and the write is atomic: on
// failure the previous file stays as it was. An empty path fails.
FileError save(const QString& path, const QByteArray& list);

// A file larger than the longest list the window holds is refused from its size, unread: however many line ends
// it holds (which the reader drops), it is no list this program wrote.
inline constexpr qint64 kMaxFileSize = TextBound::kMaxListLength;

// Reads and decodes the whole file; nothing when it cannot be opened, read or decoded, or is no regular file
// (Unreadable in `error`), or is larger than kMaxFileSize (KwlFileTooLarge).
std::optional<QByteArray> open(const QString& path, FileError* error = nullptr);

// Decodes from a device opened for reading, in chunks: a file with more than kMaxLength characters is given up
// on as soon as that shows, however large it is.
std::optional<QByteArray> read(QIODevice& device);

} // namespace WordListFile
