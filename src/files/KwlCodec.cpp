#include "files/KwlCodec.h"

#include <QtGlobal>

namespace KwlCodec {

FileError check(const QByteArray& list)
{
    if (list.size() > kMaxLength)
        return {FileError::What::KwlTooLong, QString()};
    for (const char c : list) {
        const int stored = uchar(c) + kOffset;
        if (stored > 255 || stored == '\r')
            return {FileError::What::Unstorable, QString()};
    }
    return {};
}

QByteArray encode(const QByteArray& list)
{
    Q_ASSERT(!check(list).failed());
    QByteArray bytes(list.size(), Qt::Uninitialized);
    const char* in = list.constData();
    char* out = bytes.data();
    for (qsizetype i = 0; i < list.size(); ++i)
        out[i] = char(uchar(in[i]) + kOffset);
    return bytes;
}

bool Decoder::feed(const char* data, qsizetype size)
{
    if (m_failed)
        return false;
    // Room for every byte of the chunk that can still be kept is made once and written through a pointer, rather
    // than growing the list byte by byte.
    const qsizetype start = m_list.size();
    m_list.resize(start + qMin(size, kMaxLength - start));
    char* const out = m_list.data();
    qsizetype length = start;
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = uchar(data[i]);
        // The LF of a CR LF pair belongs to the line end, even when the pair is split across two chunks.
        if (m_afterCr && b == '\n') {
            m_afterCr = false;
            continue;
        }
        m_afterCr = b == '\r';
        if (m_afterCr)
            continue;
        if (b < kOffset || length == kMaxLength) {
            m_failed = true;
            m_list.clear();
            return false;
        }
        out[length++] = char(b - kOffset);
    }
    m_list.truncate(length);
    return true;
}

std::optional<QByteArray> Decoder::finish() const
{
    if (m_failed)
        return std::nullopt;
    return m_list;
}

QByteArray withoutTrailingLineBreak(const QByteArray& list)
{
    if (list.endsWith("\r\n"))
        return list.chopped(2);
    return list;
}

} // namespace KwlCodec
