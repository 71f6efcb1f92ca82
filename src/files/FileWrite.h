#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writing bytes to a device, and replacing a file atomically: what saving and exporting share.
namespace FileWrite {

struct Result
{
    bool ok = true;
    QString reason; // the system's reason for a failure; empty on success and when no file was named
};

// All bytes, however few a device accepts at a time; only an error or a stall ends the write early.
Result writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the file at path by bytes: on failure the previous file stays as it was. An empty path fails.
Result replaceFile(const QString& path, const QByteArray& bytes);

} // namespace FileWrite
