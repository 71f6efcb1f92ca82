#pragma once

#include <QAccessible>
#include <QChar>
#include <algorithm>

// The stretches of a text that a screen reader asks for around an offset, by character, word, line or the whole
// text, before it, at it and after it. The text is given by its length and a function that returns the character at
// a position, so a widget's text need not be copied for each question. Qt's own answer never returns at the end of
// the text, where a reader's caret often stands.
namespace TextBoundaries {

enum class Unit {
    Character,
    // Words are parted by spaces, tabs and line breaks. A word's stretch runs from its first character to the next
    // word's, the spaces and line break after it included: what AT-SPI readers ask for (the boundary "word start").
    Word,
    // Up to a line break ('\n' or U+2029), the line break included.
    Line,
    Whole,
};

// A sentence and a paragraph are read as a line: in the word list a record, however many rows of the box it takes.
inline Unit unitOf(QAccessible::TextBoundaryType boundaryType)
{
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        return Unit::Character;
    case QAccessible::WordBoundary:
        return Unit::Word;
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        return Unit::Line;
    case QAccessible::NoBoundary:
        break;
    }
    return Unit::Whole;
}

// The characters [start, end).
struct Stretch
{
    int start = 0;
    int end = 0;
};

template <typename CharacterAt> Stretch at(const CharacterAt& characterAt, int count, int offset, Unit unit)
{
    offset = std::clamp(offset, 0, count);
    switch (unit) {
    case Unit::Character:
        return {offset, std::min(offset + 1, count)};
    case Unit::Word: {
        const auto inWord = [&characterAt](int p) { return !QChar(characterAt(p)).isSpace(); };
        const auto wordStartsAt = [&inWord, count](int p) {
            return p < count && inWord(p) && (p == 0 || !inWord(p - 1));
        };
        int start = offset;
        while (start > 0 && !wordStartsAt(start))
            --start;
        int end = offset + 1;
        while (end < count && !wordStartsAt(end))
            ++end;
        return {start, std::min(end, count)};
    }
    case Unit::Line: {
        const auto breaksLine = [&characterAt](int p) {
            const QChar c = characterAt(p);
            return c == u'\n' || c == QChar::ParagraphSeparator;
        };
        int start = offset;
        while (start > 0 && !breaksLine(start - 1))
            --start;
        int end = offset;
        while (end < count && !breaksLine(end))
            ++end;
        return {start, std::min(end + 1, count)};
    }
    case Unit::Whole:
        break;
    }
    return {0, count};
}

// The stretch before the one at the offset; empty at the start of the text.
template <typename CharacterAt> Stretch before(const CharacterAt& characterAt, int count, int offset, Unit unit)
{
    const int start = at(characterAt, count, offset, unit).start;
    return start > 0 ? at(characterAt, count, start - 1, unit) : Stretch{0, 0};
}

// The stretch after the one at the offset; empty at the end of the text.
template <typename CharacterAt> Stretch after(const CharacterAt& characterAt, int count, int offset, Unit unit)
{
    const int end = at(characterAt, count, offset, unit).end;
    return end < count ? at(characterAt, count, end, unit) : Stretch{count, count};
}

} // namespace TextBoundaries
