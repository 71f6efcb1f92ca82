#pragma once

#include "core/Cp1252.h"

#include <QChar>

// What a record may hold: the letters A-Z and a-z, the umlauts, ß and the space. The input rules, the record
// checks and the spelling check all ask here.
namespace RecordAlphabet {

// code is a Windows-1252 code.
inline bool containsCode(int code)
{
    switch (code) {
    case ' ':
    case 196: // Ä
    case 214: // Ö
    case 220: // Ü
    case 223: // ß
    case 228: // ä
    case 246: // ö
    case 252: // ü
        return true;
    default:
        return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    }
}

// The marks of a lone CR or LF have no code of their own, so they are not in the alphabet like any other
// character without one.
inline bool contains(QChar ch)
{
    return containsCode(Cp1252::fromUnicode(ch));
}

} // namespace RecordAlphabet
