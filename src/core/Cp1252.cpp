#include "core/Cp1252.h"

#include <array>

namespace Cp1252 {
namespace {

constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar toUnicode(unsigned char code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code));
}

int fromUnicodeHigh(char16_t u)
{
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    return -1;
}

QByteArray encode(QStringView text)
{
    // Written through a pointer: imports pass every character of a file through here.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            *dst++ = '?';
            ++i;
        } else {
            const int code = fromUnicode(ch);
            *dst++ = code < 0 ? '?' : char(code);
        }
    }
    out.truncate(dst - out.constData());
    return out;
}

} // namespace Cp1252
