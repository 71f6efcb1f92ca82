#pragma once

#include <QByteArray>
#include <QString>

// Small helpers for tests that work with files on disk.
namespace TestFiles {

QByteArray read(const QString& path);
bool write(const QString& path, const QByteArray& bytes);
// A named pipe nobody writes to: a reader that opens it the usual way blocks for ever.
bool makeFifo(const QString& path);

} // namespace TestFiles
