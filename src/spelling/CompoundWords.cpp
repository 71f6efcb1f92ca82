#include "spelling/CompoundWords.h"

#include "spelling/GermanDictionary.h"

#include <QString>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// What German puts between the parts of a compound: nothing (Haus|tür), Fugen-s (Geburt|s|tag), -es
// (Tag|es|zeit), -n (Blume|n|topf), -en (Frau|en|arzt), -er (Kind|er|garten), -e (Hund|e|hütte).
constexpr std::array<const char16_t*, 7> kLinks = {u"", u"s", u"es", u"n", u"en", u"er", u"e"};

QString capitalised(QStringView part)
{
    QString s = part.toString().toLower();
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

class Splitter
{
public:
    Splitter(const GermanDictionary& dictionary, QStringView word, int shortest)
        : m_dictionary(dictionary), m_word(word), m_capital(word.front().isUpper()), m_shortest(shortest),
          m_tried(size_t(word.size()) * CompoundWords::kMostParts, 0)
    {
    }

    // Whether the word from `from` on splits into at most `partsLeft` parts, the first starting at `from`.
    bool splits(int from, int partsLeft)
    {
        const int n = int(m_word.size());
        if (partsLeft == 0 || n - from < m_shortest)
            return false;
        char& tried = m_tried[size_t(from) * CompoundWords::kMostParts + size_t(partsLeft - 1)];
        if (tried)
            return false; // this rest failed already, reached through another split
        tried = 1;
        if (from > 0 && lastPart(m_word.sliced(from)))
            return true;
        for (int end = from + m_shortest; end <= n - m_shortest; ++end) {
            if (!part(from, end))
                continue;
            for (const char16_t* link : kLinks) {
                const QStringView l(link);
                if (!m_word.sliced(end).startsWith(l))
                    continue;
                if (splits(end + int(l.size()), partsLeft - 1))
                    return true;
            }
        }
        return false;
    }

private:
    // A first or middle part. The first keeps the word's own writing, so that a lower-case word does not
    // begin with a noun written small; a later part is looked up as it would begin a word.
    bool part(int from, int end) const
    {
        const QStringView p = m_word.sliced(from, end - from);
        if (from == 0)
            return m_dictionary.knows(p) || (!m_capital && m_dictionary.knows(capitalised(p)));
        return m_dictionary.knows(capitalised(p));
    }

    // The last part decides the word's kind: a noun for a word with a capital, a lower-case word otherwise
    // (himmel|blau).
    bool lastPart(QStringView p) const
    {
        if (!m_capital)
            return m_dictionary.knows(p.toString().toLower());
        if (CompoundWords::isNoun(m_dictionary, p) || isDiminutive(p))
            return true;
        // The dictionaries list few forms of many nouns, so a noun that is also a verb form or an adjective
        // (Schwamm, Spitzer) cannot be told from one; a long one is taken as the noun.
        return p.size() >= kLongAmbiguousPart && m_dictionary.knows(capitalised(p));
    }

    // A noun made small with -chen or -lein, which the dictionaries often lack: Mäpp|chen from Mappe,
    // Häus|chen from Haus, Blüm|chen from Blume.
    bool isDiminutive(QStringView p) const
    {
        for (const char16_t* ending : {u"chen", u"lein"}) {
            const QStringView e(ending);
            if (!p.endsWith(e) || p.size() - e.size() < m_shortest)
                continue;
            QString stem = capitalised(p.chopped(e.size()));
            const qsizetype umlaut = std::max({stem.lastIndexOf(u'ä'), stem.lastIndexOf(u'ö'), stem.lastIndexOf(u'ü')});
            if (umlaut >= 0)
                stem[umlaut] = QChar(u"aou"[QStringView(u"äöü").indexOf(stem[umlaut])]);
            if (CompoundWords::isNoun(m_dictionary, stem) || CompoundWords::isNoun(m_dictionary, stem + u'e'))
                return true;
        }
        return false;
    }

    static constexpr int kLongAmbiguousPart = 6;

    const GermanDictionary& m_dictionary;
    QStringView m_word;
    bool m_capital;
    int m_shortest;
    std::vector<char> m_tried; // per start and parts left: whether that rest was tried already
};

} // namespace

bool CompoundWords::known(const GermanDictionary& dictionary, QStringView word, int shortestPart)
{
    if (word.size() < 2 * shortestPart || word.size() > kLongestWord)
        return false;
    for (const QChar c : word) {
        if (!c.isLetter())
            return false;
    }
    // Capitals inside the word (HAUStür) are no compound's.
    for (const QChar c : word.sliced(1)) {
        if (c.isUpper())
            return false;
    }
    return Splitter(dictionary, word, shortestPart).splits(0, kMostParts);
}

bool CompoundWords::isNoun(const GermanDictionary& dictionary, QStringView word)
{
    const QString noun = capitalised(word);
    if (!dictionary.knows(noun))
        return false;
    const QString small = word.toString().toLower();
    if (!dictionary.knows(small))
        return true;
    // Known both ways (Schwamm, schwamm): a noun if one of its endings is a noun's alone.
    for (const char16_t* ending : {u"s", u"es", u"n", u"en"}) {
        const QString e = QString::fromUtf16(ending);
        if (dictionary.knows(noun + e) && !dictionary.knows(small + e))
            return true;
    }
    return false;
}
