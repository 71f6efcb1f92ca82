#include "files/TextImport.h"

#include "core/Cp1252.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "core/RegularFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace TextImport {
namespace {

using What = FileError::What;

constexpr qsizetype kChunk = 64 * 1024;
const QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
const QByteArrayView kUtf16LeMark("\xFF\xFE");
const QByteArrayView kUtf16BeMark("\xFE\xFF");

// Appends the lines of a text that arrives in pieces to a list, so no line is ever copied on its own.
class LineAppender
{
public:
    explicit LineAppender(QByteArray& list) : m_list(list) {}

    // Stops at the first bound passed; the list then holds part of the import.
    What feed(QByteArrayView text)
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
                return What::LineTooLong;
            if (m_list.size() + (runEnd - p) > TextBound::kMaxListLength)
                return What::ListTooLong;
            m_list.append(p, runEnd - p);
            p = runEnd;
        }
        return What::None;
    }

    int lines() const { return m_lines; }

private:
    QByteArray& m_list;
    bool m_inLine = false;
    qsizetype m_lineLength = 0;
    int m_lines = 0;
};

// How the bytes of a file are text.
enum class Encoding { Cp1252, Utf8, Utf16Le, Utf16Be };

// The text part of a file, after its byte-order mark.
struct EncodedText
{
    Encoding encoding;
    QByteArrayView bytes;
    bool valid; // for UTF-8: no malformed sequence, so it may be cut anywhere a character starts
};

EncodedText encodedText(QByteArrayView fileBytes)
{
    if (fileBytes.startsWith(kUtf16LeMark))
        return {Encoding::Utf16Le, fileBytes.sliced(kUtf16LeMark.size()), false};
    if (fileBytes.startsWith(kUtf16BeMark))
        return {Encoding::Utf16Be, fileBytes.sliced(kUtf16BeMark.size()), false};
    if (fileBytes.startsWith(kByteOrderMark)) {
        const QByteArrayView rest = fileBytes.sliced(kByteOrderMark.size());
        return {Encoding::Utf8, rest, rest.isValidUtf8()};
    }
    const bool multiByte = std::any_of(fileBytes.cbegin(), fileBytes.cend(), [](char c) { return uchar(c) >= 0x80; });
    if (multiByte && fileBytes.isValidUtf8())
        return {Encoding::Utf8, fileBytes, true};
    return {Encoding::Cp1252, fileBytes, true};
}

// Where a piece of UTF-16 text may end at `n` bytes or a little later: never between the two halves of a code
// unit or of a surrogate pair.
qsizetype utf16Cut(QByteArrayView bytes, qsizetype n, bool bigEndian)
{
    n &= ~qsizetype(1);
    if (n == 0 || n >= bytes.size())
        return bytes.size();
    const uchar high = uchar(bytes[n - (bigEndian ? 2 : 1)]);
    if ((high & 0xFC) == 0xD8) // the unit before the cut starts a surrogate pair
        n += 2;
    return std::min(n, bytes.size());
}

// Hands the text, decoded to Windows-1252, to sink in pieces, with how many bytes of the text are done; stops at
// the first problem sink reports.
template <typename Sink> What decodeInPieces(const EncodedText& text, Sink&& sink)
{
    QByteArrayView rest = text.bytes;
    if (text.encoding == Encoding::Cp1252) {
        while (!rest.isEmpty()) {
            const qsizetype n = std::min(kChunk, rest.size());
            if (const What problem = sink(rest.first(n), text.bytes.size() - rest.size() + n); problem != What::None)
                return problem;
            rest = rest.sliced(n);
        }
        return What::None;
    }
    const bool utf16 = text.encoding != Encoding::Utf8;
    const bool bigEndian = text.encoding == Encoding::Utf16Be;
    // A mark further on is a character like any other (without a code, so '?').
    QStringDecoder decoder(utf16 ? (bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)
                                 : QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    if (!utf16 && !text.valid) {
        // Only after the byte-order mark: the sequences the decoder cannot read arrive as U+FFFD, which has no
        // code either. Decoded whole, as the decoder's way of resuming after a bad sequence depends on what follows.
        const QString decoded = decoder.decode(rest);
        return sink(Cp1252::encode(decoded), rest.size());
    }
    // Valid UTF-8 is cut where a character starts, UTF-16 between code units and never inside a surrogate pair,
    // which gives the same text as decoding it whole. A lone surrogate or an odd last byte becomes '?'.
    while (!rest.isEmpty()) {
        qsizetype n = std::min(kChunk, rest.size());
        if (utf16) {
            n = utf16Cut(rest, n, bigEndian);
        } else {
            while (n < rest.size() && (uchar(rest[n]) & 0xC0) == 0x80)
                ++n;
        }
        // Half a code unit at the very end is one character the decoder cannot read.
        const bool halfUnit = utf16 && n == rest.size() && n % 2 != 0;
        QString piece = decoder.decode(rest.first(halfUnit ? n - 1 : n));
        if (halfUnit)
            piece.append(QChar::ReplacementCharacter);
        if (const What problem = sink(Cp1252::encode(piece), text.bytes.size() - rest.size() + n);
            problem != What::None)
            return problem;
        rest = rest.sliced(n);
    }
    return What::None;
}

// The bytes up to the end of the last line end: what of a file cut short holds complete lines.
qsizetype completeLines(const QByteArray& bytes)
{
    const EncodedText text = encodedText(bytes);
    if (text.encoding == Encoding::Utf16Le || text.encoding == Encoding::Utf16Be) {
        const qsizetype mark = bytes.size() - text.bytes.size();
        const int low = text.encoding == Encoding::Utf16Le ? 0 : 1;
        for (qsizetype i = (text.bytes.size() & ~qsizetype(1)) - 2; i >= 0; i -= 2) {
            const char c = text.bytes[i + low];
            if (text.bytes[i + 1 - low] == 0 && (c == '\r' || c == '\n'))
                return mark + i + 2;
        }
        return 0;
    }
    return std::max(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n')) + 1;
}

} // namespace

Result appendFile(const QByteArray& list, const QByteArray& fileBytes)
{
    NoProgress none;
    return appendFile(list, fileBytes, none, 0);
}

Result appendFile(const QByteArray& list, const QByteArray& fileBytes, Progress& progress, qint64 progressBase)
{
    QByteArray out;
    // Each line needs at most one byte more in the list than in the file: a lone CR or LF becomes CR LF.
    const qsizetype estimate = list.size() + 2 + fileBytes.size() + fileBytes.count('\n');
    out.reserve(std::min<qsizetype>(estimate, TextBound::kMaxListLength));
    out.append(list);
    LineAppender lines(out);
    const EncodedText text = encodedText(fileBytes);
    const qint64 markSize = fileBytes.size() - text.bytes.size();
    const What problem = decodeInPieces(text, [&](QByteArrayView piece, qint64 done) {
        if (const What fed = lines.feed(piece); fed != What::None)
            return fed;
        return progress.advance(progressBase + markSize + done) ? What::None : What::Cancelled;
    });
    if (problem != What::None)
        return {list, 0, {problem, QString()}};
    return {out, lines.lines(), {}};
}

Result read(const QByteArray& list, const QString& path)
{
    NoProgress none;
    return read(list, path, none);
}

Result read(const QByteArray& list, const QString& path, Progress& progress)
{
    QFile file;
    if (!RegularFile::open(file, path))
        return {list, 0, {What::Unreadable, QString()}};
    if (file.size() > kMaxFileSize)
        return {list, 0, {What::TextFileTooLarge, QString()}};
    return read(list, file, progress);
}

Result read(const QByteArray& list, QIODevice& device)
{
    NoProgress none;
    return read(list, device, none);
}

Result read(const QByteArray& list, QIODevice& device, Progress& progress)
{
    // Reading the file is the first half of the work, decoding it the second.
    const qint64 size = device.isSequential() ? kMaxFileSize : std::max<qint64>(device.size() - device.pos(), 0);
    const ProgressScope scope(progress, Messages::kImportProgress, 2 * size);

    QByteArray bytes;
    if (!device.isSequential())
        bytes.reserve(qsizetype(std::min<qint64>(size, kMaxFileSize + 1)));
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
        if (!progress.advance(bytes.size()))
            return {list, 0, {What::Cancelled, QString()}};
    }
    chunk.clear();
    if (bytes.size() > kMaxFileSize)
        return {list, 0, {What::TextFileTooLarge, QString()}};
    if (failed) {
        // Only lines whose end was read are complete; a CR at the very end may still have lost its LF, which
        // belongs to the line end and changes nothing.
        bytes.truncate(completeLines(bytes));
    }
    Result result = appendFile(list, bytes, progress, size);
    if (failed && !result.error.failed())
        result.error.what = What::Unreadable;
    return result;
}

} // namespace TextImport
