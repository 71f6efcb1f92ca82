#include "editor/TextModel.h"

#include "editor/Cp1252.h"

namespace TextModel {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

char codeOf(QChar ch)
{
    const int code = Cp1252::fromUnicode(ch);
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
    QString out;
    out.reserve(list.size());
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = list[i];
        if (c == kCR) {
            if (i + 1 < n && list[i + 1] == kLF) {
                out += u'\n';
                ++i;
            } else {
                out += kCrMark;
            }
        } else if (c == kLF) {
            out += kLfMark;
        } else {
            out += Cp1252::toUnicode(uchar(c));
        }
    }
    return out;
}

QByteArray fromBox(QStringView boxText)
{
    QByteArray out;
    out.reserve(boxText.size() + boxText.size() / 8);
    for (const QChar ch : boxText) {
        if (isLineBreak(ch)) {
            out += kCR;
            out += kLF;
        } else if (ch == kCrMark) {
            out += kCR;
        } else if (ch == kLfMark) {
            out += kLF;
        } else {
            out += codeOf(ch);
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
