/*
 * File helpers that report failure only as an empty result or false, with no message.
 */
#include "TestFiles.h"

#include <QFile>
#include <sys/stat.h>

namespace TestFiles {

QByteArray read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure, as does a failed open.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool makeFifo(const QString& path)
{
    // Mode 0600 gives read and write to the owner only; mkfifo fails if the path already exists.
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace TestFiles
