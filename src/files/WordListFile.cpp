/*
 * Saves a list by checking it with KwlCodec and only then replacing the file with its encoding.
 * Opening first makes sure the path is a regular file no larger than kMaxFileSize. read then
 * streams the file through a KwlCodec::Decoder in 64 KiB chunks, and finish gives the list.
 */
#include "files/WordListFile.h"

#include "core/RegularFile.h"
#include "files/FileWrite.h"
#include "files/KwlCodec.h"

#include <QFile>

namespace WordListFile {

FileError save(const QString& path, const QByteArray& list)
{
    if (const FileError refused = KwlCodec::check(list); refused.failed())
        return refused;
    return FileWrite::replaceFile(path, KwlCodec::encode(list));
}

std::optional<QByteArray> open(const QString& path, FileError* error)
{
    // Stores the reason only where the caller asked for one, and gives the empty result that every
    // failure returns.
    const auto fail = [error](FileError::What what) {
        if (error)
            *error = {what, QString()};
        return std::nullopt;
    };
    QFile file;
    if (!RegularFile::open(file, path))
        return fail(FileError::What::Unreadable);
    // The size of the opened file (fstat), so nothing can grow it between the check and the read.
    if (file.size() > kMaxFileSize)
        return fail(FileError::What::KwlFileTooLarge);
    std::optional<QByteArray> list = read(file);
    if (!list)
        return fail(FileError::What::Unreadable);
    return list;
}

std::optional<QByteArray> read(QIODevice& device)
{
    KwlCodec::Decoder decoder;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(chunk.data(), chunk.size());
        // A read error or a chunk the decoder refuses ends with nothing at once; zero bytes is the
        // end of the data.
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
