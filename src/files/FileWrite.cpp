#include "files/FileWrite.h"

#include "core/SystemReason.h"

#include <QSaveFile>

namespace FileWrite {

Result writeAll(QIODevice& device, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return {false, SystemReason::inGerman(device.errorString())};
        written += qsizetype(n);
    }
    return {};
}

Result replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return {false, QString()}; // no system reason to give: nothing was chosen
    QSaveFile file(path);
    // Unbuffered, so a short write shows here with the system's reason: with Qt's buffer, a write that fails
    // while commit() flushes is not reported and the truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, SystemReason::inGerman(file.errorString())};
    const Result written = writeAll(file, bytes);
    if (!written.ok)
        return written; // QSaveFile drops its temporary file, the target is untouched
    if (!file.commit())
        return {false, SystemReason::inGerman(file.errorString())};
    return {};
}

} // namespace FileWrite
