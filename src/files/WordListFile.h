#pragma once

#include "core/TextBound.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// Word-list files on disk in the .kwl format.
namespace WordListFile {

enum class Problem {
    None,
    TooLong,     // more than KwlCodec::kMaxLength characters
    Unstorable,  // a character the format cannot hold
    WriteFailed, // the system refused the write; its reason is in SaveResult::systemReason
};

struct SaveResult
{
    Problem problem = Problem::None;
    QString systemReason; // for WriteFailed: the system's own words, empty when there are none (no path)

    bool ok() const { return problem == Problem::None; }
};

// Every check runs before the file is touched, and the write is atomic: on failure the previous file stays as it
// was. An empty path fails.
SaveResult save(const QString& path, const QByteArray& list);

// The checks, encoding and writing, on any device (the file itself, or a device in tests).
SaveResult write(QIODevice& device, const QByteArray& list);

// A file larger than the longest list the window holds is refused from its size, unread: however many line ends
// it holds (which the reader drops), it is no list this program wrote.
inline constexpr qint64 kMaxFileSize = TextBound::kMaxListLength;

// Reads and decodes the whole file; nothing when it cannot be opened, read or decoded, is no regular file or is
// larger than kMaxFileSize. Where there is more to say than that the file cannot be opened, `reason` gets it.
std::optional<QByteArray> open(const QString& path, QString* reason = nullptr);

// Decodes from a device opened for reading, in chunks: a file with more than kMaxLength characters is given up
// on as soon as that shows, however large it is.
std::optional<QByteArray> read(QIODevice& device);

} // namespace WordListFile
