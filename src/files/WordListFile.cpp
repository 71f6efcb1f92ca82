#include "files/WordListFile.h"

#include "core/Messages.h"
#include "files/KwlCodec.h"

#include <QFile>
#include <QSaveFile>

namespace WordListFile {
namespace {

SaveResult failed(const QString& reason)
{
    return {false, reason};
}

SaveResult checkList(const QByteArray& list)
{
    switch (KwlCodec::check(list)) {
    case KwlCodec::Problem::TooLong:
        return failed(Messages::kSaveTooLong);
    case KwlCodec::Problem::Unstorable:
        return failed(Messages::kSaveUnstorable);
    case KwlCodec::Problem::None:
        break;
    }
    return {true, QString()};
}

// A device may accept fewer bytes than offered; only an error or a stall ends the write early.
SaveResult writeAll(QIODevice& device, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failed(device.errorString());
        written += qsizetype(n);
    }
    return {true, QString()};
}

} // namespace

SaveResult save(const QString& path, const QByteArray& list)
{
    const SaveResult checked = checkList(list);
    if (!checked.ok)
        return checked;
    return replaceFile(path, KwlCodec::encode(list));
}

SaveResult write(QIODevice& device, const QByteArray& list)
{
    const SaveResult checked = checkList(list);
    if (!checked.ok)
        return checked;
    return writeAll(device, KwlCodec::encode(list));
}

SaveResult replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return failed(QString()); // no system reason to give: nothing was chosen
    QSaveFile file(path);
    // Unbuffered, so a short write shows here with the system's reason: with Qt's buffer, a write that fails
    // while commit() flushes is not reported and the truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    const SaveResult written = writeAll(file, bytes);
    if (!written.ok)
        return written; // QSaveFile drops its temporary file, the target is untouched
    if (!file.commit())
        return failed(file.errorString());
    return {true, QString()};
}

std::optional<QByteArray> open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(file);
}

std::optional<QByteArray> read(QIODevice& device)
{
    KwlCodec::Decoder decoder;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(chunk.data(), chunk.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        if (!decoder.feed(chunk.constData(), qsizetype(n)))
            return std::nullopt;
    }
    return decoder.finish();
}

} // namespace WordListFile
