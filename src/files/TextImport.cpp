#include "files/TextImport.h"

#include "core/Cp1252.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace TextImport {
namespace {

// Decodes as UTF-8; with strict set, gives up (nothing) at the first malformed sequence or when the text holds
// no multi-byte sequence at all, since it is then read as Windows-1252.
std::optional<QByteArray> fromUtf8(const QByteArray& bytes, bool strict)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (strict) {
        const bool multiByte = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
        if (decoder.hasError() || !multiByte)
            return std::nullopt;
    }
    // Sequences the decoder could not read arrive as U+FFFD, which has no code either.
    return Cp1252::encode(text);
}

} // namespace

QByteArray decode(const QByteArray& fileBytes)
{
    if (fileBytes.startsWith("\xEF\xBB\xBF"))
        return *fromUtf8(fileBytes.sliced(3), false);
    if (const auto utf8 = fromUtf8(fileBytes, true))
        return *utf8;
    return fileBytes;
}

QList<QByteArray> lines(const QByteArray& text)
{
    QList<QByteArray> result;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = text.indexOf('\r', start);
        if (end < 0)
            end = size;
        if (end > start)
            result.append(text.sliced(start, end - start));
        start = end + 1;
        if (start < size && text[start] == '\n')
            ++start;
    }
    return result;
}

QByteArray appendLines(const QByteArray& list, const QList<QByteArray>& lines)
{
    qsizetype total = list.size();
    for (const QByteArray& line : lines)
        total += line.size() + 2;
    QByteArray result;
    result.reserve(total);
    result.append(list);
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        if (!result.isEmpty())
            result.append("\r\n");
        result.append(line);
    }
    return result;
}

ReadResult read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, false};
    return read(file);
}

ReadResult read(QIODevice& device)
{
    QByteArray bytes;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(chunk.data(), chunk.size());
        if (n < 0) {
            // Only lines whose end was read are complete; a CR at the very end may still have lost its LF,
            // which belongs to the line end and changes nothing.
            const qsizetype lastEnd = bytes.lastIndexOf('\r');
            bytes.truncate(lastEnd + 1);
            return {lines(decode(bytes)), false};
        }
        if (n == 0)
            break;
        bytes.append(chunk.constData(), qsizetype(n));
    }
    return {lines(decode(bytes)), true};
}

} // namespace TextImport
