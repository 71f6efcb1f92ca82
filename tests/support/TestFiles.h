#pragma once

#include <QByteArray>
#include <QString>

// Small helpers for tests that work with files on disk.
namespace TestFiles {

QByteArray read(const QString& path);
bool write(const QString& path, const QByteArray& bytes);

} // namespace TestFiles
