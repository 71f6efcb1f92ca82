#include "files/FileWrite.h"

#include "core/SystemReason.h"

#include <QSaveFile>

namespace FileWrite {
namespace {

FileError writeFailed(const QIODevice& device)
{
    return {FileError::What::WriteFailed, SystemReason::inGerman(device.errorString())};
}

} // namespace

FileError writeAll(QIODevice& device, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return writeFailed(device);
        written += qsizetype(n);
    }
    return {};
}

FileError replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return {FileError::What::WriteFailed, QString()}; // no system reason to give: nothing was chosen
    QSaveFile file(path);
    // Unbuffered, so a short write shows here with the system's reason: with Qt's buffer, a write that fails
    // while commit() flushes is not reported and the truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeFailed(file);
    const FileError written = writeAll(file, bytes);
    if (written.failed())
        return written; // QSaveFile drops its temporary file, the target is untouched
    if (!file.commit())
        return writeFailed(file);
    return {};
}

} // namespace FileWrite
