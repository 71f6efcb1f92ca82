#include "files/WordListFile.h"

#include "core/Messages.h"
#include "core/RegularFile.h"
#include "files/FileWrite.h"
#include "files/KwlCodec.h"

#include <QFile>

namespace WordListFile {
namespace {

Problem problemOf(KwlCodec::Problem problem)
{
    switch (problem) {
    case KwlCodec::Problem::TooLong:
        return Problem::TooLong;
    case KwlCodec::Problem::Unstorable:
        return Problem::Unstorable;
    case KwlCodec::Problem::None:
        break;
    }
    return Problem::None;
}

SaveResult resultOf(const FileWrite::Result& written)
{
    if (written.ok)
        return {};
    return {Problem::WriteFailed, written.reason};
}

} // namespace

SaveResult save(const QString& path, const QByteArray& list)
{
    if (const Problem problem = problemOf(KwlCodec::check(list)); problem != Problem::None)
        return {problem, QString()};
    return resultOf(FileWrite::replaceFile(path, KwlCodec::encode(list)));
}

SaveResult write(QIODevice& device, const QByteArray& list)
{
    if (const Problem problem = problemOf(KwlCodec::check(list)); problem != Problem::None)
        return {problem, QString()};
    return resultOf(FileWrite::writeAll(device, KwlCodec::encode(list)));
}

std::optional<QByteArray> open(const QString& path, QString* reason)
{
    QFile file;
    if (!RegularFile::open(file, path))
        return std::nullopt;
    // The size of the opened file (fstat), so nothing can grow it between the check and the read.
    if (file.size() > kMaxFileSize) {
        if (reason)
            *reason = Messages::kOpenTooLarge;
        return std::nullopt;
    }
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
