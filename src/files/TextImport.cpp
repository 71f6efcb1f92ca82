#include "files/TextImport.h"

#include "editor/Cp1252.h"

#include <QFile>
#include <optional>

namespace TextImport {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Sequence
{
    qsizetype length;   // bytes taken, at least 1
    char32_t codePoint; // kInvalid for a malformed sequence
};

// One strict UTF-8 step: no overlongs, no surrogates, nothing above U+10FFFF. A malformed sequence takes its
// longest valid-looking start, so the bytes after it are read afresh.
Sequence nextSequence(const uchar* p, qsizetype available)
{
    const uchar lead = p[0];
    if (lead < 0x80)
        return {1, lead};
    int trailing;
    char32_t cp;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {1, kInvalid};
    }
    for (int i = 1; i <= trailing; ++i) {
        if (i >= available || p[i] < low || p[i] > high)
            return {i, kInvalid};
        cp = (cp << 6) | (p[i] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {trailing + 1, cp};
}

char toCp1252(char32_t cp)
{
    if (cp > 0xFFFF)
        return '?';
    const int code = Cp1252::fromUnicode(QChar(char16_t(cp)));
    return code < 0 ? '?' : char(code);
}

// Decodes as UTF-8; with strict set, gives up (nothing) at the first malformed sequence or when the text holds
// no multi-byte sequence at all, since it is then read as Windows-1252.
std::optional<QByteArray> fromUtf8(const QByteArray& bytes, bool strict)
{
    QByteArray out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    bool multiByte = false;
    for (qsizetype i = 0; i < size;) {
        const Sequence s = nextSequence(p + i, size - i);
        if (s.codePoint == kInvalid) {
            if (strict)
                return std::nullopt;
            out.append('?');
        } else {
            multiByte = multiByte || s.length > 1;
            out.append(toCp1252(s.codePoint));
        }
        i += s.length;
    }
    if (strict && !multiByte)
        return std::nullopt;
    return out;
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
