#include "files/TextImport.h"

#include "core/Cp1252.h"
#include "files/RegularFile.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace TextImport {
namespace {

constexpr qsizetype kChunk = 64 * 1024;
const QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Appends the lines of a text that arrives in pieces to a list, so no line is ever copied on its own.
class LineAppender
{
public:
    explicit LineAppender(QByteArray& list) : m_list(list) {}

    // False as soon as a line is longer than kMaxLineLength; the list then holds part of the import.
    bool feed(QByteArrayView text)
    {
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            // Every CR and LF ends a line; the empty lines between the two bytes of a CR LF, or between any
            // other line ends, are skipped like every empty line.
            if (*p == '\r' || *p == '\n') {
                m_inLine = false;
                ++p;
                continue;
            }
            const char* const runEnd = std::find_if(p, end, [](char c) { return c == '\r' || c == '\n'; });
            if (!m_inLine) {
                if (!m_list.isEmpty())
                    m_list.append("\r\n");
                m_inLine = true;
                m_lineLength = 0;
                ++m_lines;
            }
            m_lineLength += runEnd - p;
            if (m_lineLength > kMaxLineLength)
                return false;
            m_list.append(p, runEnd - p);
            p = runEnd;
        }
        return true;
    }

    int lines() const { return m_lines; }

private:
    QByteArray& m_list;
    bool m_inLine = false;
    qsizetype m_lineLength = 0;
    int m_lines = 0;
};

// The UTF-8 part of a file: after the byte-order mark, or all of it when it is valid UTF-8 holding at least one
// multi-byte sequence. Nothing when the file is Windows-1252.
struct Utf8Text
{
    QByteArrayView bytes;
    bool valid;
};

std::optional<Utf8Text> utf8Text(QByteArrayView fileBytes)
{
    if (fileBytes.startsWith(kByteOrderMark)) {
        const QByteArrayView rest = fileBytes.sliced(kByteOrderMark.size());
        return Utf8Text{rest, rest.isValidUtf8()};
    }
    const bool multiByte = std::any_of(fileBytes.cbegin(), fileBytes.cend(), [](char c) { return uchar(c) >= 0x80; });
    if (multiByte && fileBytes.isValidUtf8())
        return Utf8Text{fileBytes, true};
    return std::nullopt;
}

// Hands the text, decoded to Windows-1252, to sink in pieces; stops and returns false when sink does.
template <typename Sink> bool decodeInPieces(Utf8Text utf8, Sink&& sink)
{
    // A mark further on is a character like any other (without a code, so '?').
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    if (!utf8.valid) {
        // Only after the byte-order mark: the sequences the decoder cannot read arrive as U+FFFD, which has no
        // code either. Decoded whole, as the decoder's way of resuming after a bad sequence depends on what follows.
        const QString text = decoder.decode(utf8.bytes);
        return sink(Cp1252::encode(text));
    }
    // Valid UTF-8 is cut where a character starts, which gives the same text as decoding it whole.
    QByteArrayView rest = utf8.bytes;
    while (!rest.isEmpty()) {
        qsizetype n = std::min(kChunk, rest.size());
        while (n < rest.size() && (uchar(rest[n]) & 0xC0) == 0x80)
            ++n;
        const QString piece = decoder.decode(rest.first(n));
        if (!sink(Cp1252::encode(piece)))
            return false;
        rest = rest.sliced(n);
    }
    return true;
}

qsizetype lastLineEnd(const QByteArray& bytes)
{
    return std::max(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n'));
}

} // namespace

QByteArray decode(const QByteArray& fileBytes)
{
    const std::optional<Utf8Text> utf8 = utf8Text(fileBytes);
    if (!utf8)
        return fileBytes;
    QByteArray text;
    decodeInPieces(*utf8, [&text](QByteArrayView piece) {
        text.append(piece);
        return true;
    });
    return text;
}

Result appendLines(const QByteArray& list, QByteArrayView text)
{
    QByteArray out;
    out.reserve(list.size() + 2 + text.size() + std::count(text.cbegin(), text.cend(), '\n'));
    out.append(list);
    LineAppender lines(out);
    if (!lines.feed(text))
        return {list, 0, Problem::LineTooLong};
    return {out, lines.lines(), Problem::None};
}

Result appendFile(const QByteArray& list, const QByteArray& fileBytes)
{
    QByteArray out;
    // Each line needs at most one byte more in the list than in the file: a lone CR or LF becomes CR LF.
    out.reserve(list.size() + 2 + fileBytes.size() + fileBytes.count('\n'));
    out.append(list);
    LineAppender lines(out);
    const std::optional<Utf8Text> utf8 = utf8Text(fileBytes);
    const bool fits = utf8 ? decodeInPieces(*utf8, [&lines](QByteArrayView piece) { return lines.feed(piece); })
                           : lines.feed(fileBytes);
    if (!fits)
        return {list, 0, Problem::LineTooLong};
    return {out, lines.lines(), Problem::None};
}

Result read(const QByteArray& list, const QString& path)
{
    QFile file;
    if (!RegularFile::open(file, path))
        return {list, 0, Problem::Unreadable};
    if (file.size() > kMaxFileSize)
        return {list, 0, Problem::TooLarge};
    return read(list, file);
}

Result read(const QByteArray& list, QIODevice& device)
{
    QByteArray bytes;
    if (!device.isSequential())
        bytes.reserve(qsizetype(std::clamp<qint64>(device.size() - device.pos(), 0, kMaxFileSize + 1)));
    QByteArray chunk(kChunk, Qt::Uninitialized);
    bool failed = false;
    // One byte beyond the bound shows that the file is too large; nothing after it is read.
    while (bytes.size() <= kMaxFileSize) {
        const qint64 n = device.read(chunk.data(), std::min<qint64>(kChunk, kMaxFileSize + 1 - bytes.size()));
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        bytes.append(chunk.constData(), qsizetype(n));
    }
    chunk.clear();
    if (bytes.size() > kMaxFileSize)
        return {list, 0, Problem::TooLarge};
    if (failed) {
        // Only lines whose end was read are complete; a CR at the very end may still have lost its LF, which
        // belongs to the line end and changes nothing.
        bytes.truncate(lastLineEnd(bytes) + 1);
    }
    Result result = appendFile(list, bytes);
    if (failed && result.problem == Problem::None)
        result.problem = Problem::Unreadable;
    return result;
}

} // namespace TextImport
