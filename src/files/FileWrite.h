#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Writing bytes to a device, and replacing a file atomically: what saving and exporting share.
namespace FileWrite {

// All bytes, however few a device accepts at a time; only an error or a stall ends the write early (WriteFailed).
FileError writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the file at path by bytes: on failure (WriteFailed) the previous file stays as it was. An empty path
// fails without a system reason.
FileError replaceFile(const QString& path, const QByteArray& bytes);

} // namespace FileWrite
