/*
 * Converts list bytes to box text and back through Windows-1252. A CR LF pair becomes one box line
 * break, and a lone CR or LF becomes a visible mark character, so a list survives a trip through
 * the box byte for byte. toBox and fromBox undo each other; fromPasted takes text from outside,
 * where every form of line end means a break. Characters without a code become '?'.
 */
#include "editor/TextModel.h"

#include "core/Cp1252.h"

#include <array>

namespace TextModel {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

char codeOf(QChar ch)
{
    const int code = Cp1252::fromUnicode(ch);
    // A negative result from fromUnicode means the character has no Windows-1252 code.
    return char(code < 0 ? '?' : code);
}

bool isLineBreak(QChar ch)
{
    return ch == u'\n' || ch == QChar::ParagraphSeparator;
}

} // namespace

QChar boxChar(unsigned char code)
{
    return Cp1252::toUnicode(code);
}

QString toBox(const QByteArray& list)
{
    // Written through a pointer into a buffer of the final size: appending character by character took much of
    // the time of opening and importing large lists.
    static const std::array<char16_t, 256> unicode = [] {
        std::array<char16_t, 256> table{};
        for (int code = 0; code < 256; ++code)
            table[code] = Cp1252::toUnicode(uchar(code)).unicode();
        // Set after the loop so that a lone CR or LF shows as its mark and not as the control
        // character.
        table[uchar(kLF)] = kLfMark.unicode();
        table[uchar(kCR)] = kCrMark.unicode();
        return table;
    }();
    const qsizetype n = list.size();
    const auto* in = reinterpret_cast<const uchar*>(list.constData());
    QString out(n, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = begin;
    for (qsizetype i = 0; i < n; ++i) {
        // Only a CR directly followed by LF becomes one '\n', skipping the LF, so the text can
        // only come out shorter. For example, the bytes "a\r\nb" (4) give "a\nb" (3), and the
        // truncate below cuts the unused end.
        if (in[i] == kCR && i + 1 < n && in[i + 1] == kLF) {
            *dst++ = u'\n';
            ++i;
        } else {
            *dst++ = unicode[in[i]];
        }
    }
    out.truncate(dst - begin);
    return out;
}

QByteArray fromBox(QStringView boxText)
{
    // Sized exactly up front (a line break takes two bytes) and written through a pointer, for the same reason
    // as toBox.
    qsizetype breaks = 0;
    for (const QChar ch : boxText)
        breaks += isLineBreak(ch) ? 1 : 0;
    // A break takes two bytes and every other character one, so "a\nb" needs 3 + 1 = 4 bytes.
    QByteArray out(boxText.size() + breaks, Qt::Uninitialized);
    char* dst = out.data();
    for (const QChar ch : boxText) {
        if (isLineBreak(ch)) {
            *dst++ = kCR;
            *dst++ = kLF;
        } else if (ch == kCrMark) {
            *dst++ = kCR;
        } else if (ch == kLfMark) {
            *dst++ = kLF;
        } else {
            *dst++ = codeOf(ch);
        }
    }
    return out;
}

QByteArray fromPasted(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch == u'\r') {
            // Unlike the box text, a lone CR in pasted text is a line end, not a mark; a CR LF
            // pair gives a single break.
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out += "\r\n";
        } else if (ch == u'\n' || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) {
            out += "\r\n";
        } else if (ch == kCrMark) {
            out += kCR;
        } else if (ch == kLfMark) {
            out += kLF;
        } else if (ch.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
        } else {
            out += codeOf(ch);
        }
    }
    return out;
}

} // namespace TextModel
