#include "core/TextBound.h"

#include <algorithm>

namespace TextBound {

namespace {

// The lengths of the first and last records of text and of the longest one between them.
struct Lines
{
    qint64 first = 0;
    qint64 last = 0;
    qint64 longestInner = 0;
    bool single = true;
};

Lines linesOf(QByteArrayView text)
{
    Lines lines;
    qsizetype end = text.indexOf(QByteArrayView("\r\n"));
    if (end < 0) {
        lines.first = lines.last = text.size();
        return lines;
    }
    lines.single = false;
    lines.first = end;
    for (;;) {
        const qsizetype start = end + 2;
        end = text.indexOf(QByteArrayView("\r\n"), start);
        if (end < 0) {
            lines.last = text.size() - start;
            return lines;
        }
        lines.longestInner = std::max<qint64>(lines.longestInner, end - start);
    }
}

} // namespace

Problem checkInsertion(qint64 listLength, qint64 head, qint64 tail, QByteArrayView inserted)
{
    if (listLength + inserted.size() > kMaxListLength)
        return Problem::ListTooLong;
    const Lines lines = linesOf(inserted);
    const qint64 longest = lines.single ? head + lines.first + tail
                                        : std::max({head + lines.first, lines.longestInner, lines.last + tail});
    return longest > kMaxLineLength ? Problem::LineTooLong : Problem::None;
}

} // namespace TextBound
