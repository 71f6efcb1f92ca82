#pragma once

#include "files/TextImport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What importing Windows-1252 text must give, described byte by byte: the answer the import is compared with, which
// decodes and splits the file in one pass.
namespace ImportOracle {

// Every CR and every LF ends a line (so a CR LF ends one and leaves an empty one); empty lines are dropped.
inline QList<QByteArrayView> splitLines(const QByteArray& text)
{
    QList<QByteArrayView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != '\r' && text.at(i) != '\n')
            continue;
        if (i > start)
            out.append(QByteArrayView(text).sliced(start, i - start));
        start = i + 1;
    }
    return out;
}

// The lines of text appended to list: CR LF before each line unless the list is still empty. A line too long to be
// saved refuses the whole import. For lists far below the list's bound, which it does not check.
inline TextImport::Result appended(const QByteArray& list, const QByteArray& text)
{
    TextImport::Result expected{list, 0, {}};
    for (const QByteArrayView line : splitLines(text)) {
        if (line.size() > TextImport::kMaxLineLength)
            return {list, 0, {FileError::What::LineTooLong, QString()}};
        if (!expected.list.isEmpty())
            expected.list.append("\r\n");
        expected.list.append(line);
        ++expected.lines;
    }
    return expected;
}

// Both give the same list, the same count of lines and the same error.
inline bool same(const TextImport::Result& a, const TextImport::Result& b)
{
    return a.list == b.list && a.lines == b.lines && a.error.what == b.error.what &&
           a.error.systemReason == b.error.systemReason;
}

} // namespace ImportOracle
