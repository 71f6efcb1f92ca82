#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringView>

// Windows-1252, exact for all 256 codes: the five codes the code page leaves undefined map to the
// C1 control characters of the same value, so every byte has its own character.
namespace Cp1252 {

QChar toUnicode(unsigned char code);

// The code of a character above Latin-1's shared range, or -1 when Windows-1252 has none.
int fromUnicodeHigh(char16_t u);

// The code of a character, or -1 when Windows-1252 has none. Inline, since converters call it for every
// character and nearly all of them share their code with Latin-1.
inline int fromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    return fromUnicodeHigh(u);
}

// Text as Windows-1252 bytes; a character without a code (a surrogate pair counting as one) becomes '?'.
QByteArray encode(QStringView text);

} // namespace Cp1252
