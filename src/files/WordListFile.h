#pragma once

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

// Reads and decodes the whole file; nothing when it cannot be opened, read or decoded, or is no regular file.
std::optional<QByteArray> open(const QString& path);

// Decodes from a device opened for reading, in chunks: a file with more than kMaxLength characters is given up
// on as soon as that shows, however large it is.
std::optional<QByteArray> read(QIODevice& device);

} // namespace WordListFile
