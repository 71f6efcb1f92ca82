#include "spelling/CompoundWords.h"

#include "spelling/GermanDictionary.h"
#include "spelling/SoundSpelling.h"

#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

// What German puts between the parts of a compound: nothing (Haus|tür), Fugen-s (Geburt|s|tag), -es
// (Tag|es|zeit), -n (Blume|n|topf), -en (Frau|en|arzt), -er (Kind|er|garten), -e (Hund|e|hütte).
constexpr std::array<const char16_t*, 7> kLinks = {u"", u"s", u"es", u"n", u"en", u"er", u"e"};

// Words that make no part of a compound after its first: articles, pronouns, prepositions, conjunctions,
// numbers and short forms. A child's misspelling often splits into a word and one of them (Reh|gen|bogen for
// Regenbogen, Wein|acht|s|mann for Weihnachtsmann).
const char16_t* const kFunctionWords[] = {
    u"der",   u"die",    u"das",   u"den",  u"dem",  u"des",  u"ein",   u"eine",  u"einer", u"einem", u"einen",
    u"eines", u"und",    u"oder",  u"aber", u"denn", u"doch", u"noch",  u"schon", u"sehr",  u"auch",  u"nur",
    u"nicht", u"kein",   u"keine", u"mit",  u"von",  u"vom",  u"vor",   u"nach",  u"bei",   u"beim",  u"aus",
    u"auf",   u"für",    u"gen",   u"zum",  u"zur",  u"ins",  u"ans",   u"über",  u"unter", u"durch", u"gegen",
    u"ohne",  u"um",     u"an",    u"in",   u"im",   u"am",   u"zu",    u"so",    u"wie",   u"als",   u"ob",
    u"weil",  u"dass",   u"daß",   u"wenn", u"dann", u"ich",  u"du",    u"er",    u"sie",   u"es",    u"wir",
    u"ihr",   u"ihm",    u"ihn",   u"ihre", u"uns",  u"euch", u"mein",  u"dein",  u"sein",  u"seine", u"man",
    u"wer",   u"was",    u"wo",    u"hier", u"dort", u"da",   u"eins",  u"zwei",  u"drei",  u"vier",  u"fünf",
    u"sechs", u"sieben", u"acht",  u"neun", u"zehn", u"elf",  u"zwölf", u"ach",   u"oh",    u"nun",   u"mal",
    u"hin",   u"her",    u"weg",   u"ist",  u"sind", u"war",  u"hat",   u"habe",  u"bin",   u"gar",   u"je",
    u"eh",    u"ja",     u"nein",
};

bool isFunctionWord(QStringView part)
{
    const QString small = part.toString().toLower();
    return std::any_of(std::begin(kFunctionWords), std::end(kFunctionWords),
                       [&](const char16_t* w) { return small == QStringView(w); });
}

// Whether a correction undoes a mistake that seldom turns one compound into another: a letter left out that
// marks a vowel (a doubled consonant, a lengthening h or e), an h put in, ck, scht, schp (the letters it differs in
// are ch), kw, ks written as heard,
// e for ä, s for ß, f for v, -a for -er. Not vowels doubled, dots left out of a, o and u or a doubled consonant made
// single: Kinderwagen, Kinderwaagen, Kinderwägen and Hundehütte, Hundehüte are all words of the dictionaries.
bool isTellingCorrection(const QString& written, const QString& meant)
{
    qsizetype start = 0;
    while (start < written.size() && start < meant.size() && written[start] == meant[start])
        ++start;
    qsizetype end = 0;
    while (end < written.size() - start && end < meant.size() - start &&
           written[written.size() - 1 - end] == meant[meant.size() - 1 - end])
        ++end;
    const QString w = written.mid(start, written.size() - start - end);
    const QString m = meant.mid(start, meant.size() - start - end);
    if (w.isEmpty() && m.size() == 1 && QStringView(u"bdfgklmnprsthe").contains(m[0]))
        return true;
    // -a for -er only at the end: inside, it makes Blumen|verse of Blumen|vase.
    if (w == u"a" && m == u"er")
        return end == 0;
    static const std::pair<const char16_t*, const char16_t*> kTelling[] = {
        {u"h", u""},   {u"ch", u""},  {u"e", u"ä"},     {u"eu", u"äu"},   {u"ck", u"g"},
        {u"k", u"ck"}, {u"z", u"tz"}, {u"scht", u"st"}, {u"schp", u"sp"}, {u"s", u"ß"},
        {u"ss", u"ß"}, {u"f", u"v"},  {u"kw", u"qu"},   {u"ks", u"chs"},  {u"ich", u"ig"},
        {u"a", u"er"}, {u"t", u"d"},  {u"k", u"g"},     {u"p", u"b"},
    };
    // The pair's letters in common are cut off as the words' are: ich/ig differ in ch/g, ks/chs in k/ch.
    return std::any_of(std::begin(kTelling), std::end(kTelling), [&](const auto& t) {
        QStringView a(t.first);
        QStringView b(t.second);
        while (!a.isEmpty() && !b.isEmpty() && a.front() == b.front()) {
            a = a.sliced(1);
            b = b.sliced(1);
        }
        while (!a.isEmpty() && !b.isEmpty() && a.back() == b.back()) {
            a.chop(1);
            b.chop(1);
        }
        return (w == QStringView(t.first) && m == QStringView(t.second)) || (w == a && m == b);
    });
}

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
    Splitter(const GermanDictionary& dictionary, QStringView word, int shortest, bool listedParts,
             bool anyLastPart = false)
        : m_dictionary(dictionary), m_word(word), m_capital(word.front().isUpper()), m_shortest(shortest),
          m_listedParts(listedParts), m_anyLastPart(anyLastPart), m_mostParts(CompoundWords::mostParts(word.size())),
          m_tried(size_t(word.size()) * size_t(m_mostParts), 0)
    {
    }

    bool splits() { return splits(0, m_mostParts); }

    // Whether the word from `from` on splits into at most `partsLeft` parts, the first starting at `from`.
    bool splits(int from, int partsLeft)
    {
        const int n = int(m_word.size());
        if (partsLeft == 0 || n - from < m_shortest)
            return false;
        char& tried = m_tried[size_t(from) * size_t(m_mostParts) + size_t(partsLeft - 1)];
        if (tried)
            return false; // this rest failed already, reached through another split
        tried = 1;
        if (from > 0 && lastPart(m_word.sliced(from)))
            return true;
        // A part between two others is a word of some length: short ones make a misspelling split too easily.
        const int shortest = from > 0 ? std::max(m_shortest, kShortestMiddlePart) : m_shortest;
        for (int end = from + shortest; end <= n - m_shortest; ++end) {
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
        if (from > 0 && isFunctionWord(p))
            return false;
        if (m_listedParts && !listed(p))
            return false;
        if (from == 0)
            return m_dictionary.knows(p) || (!m_capital && m_dictionary.knows(capitalised(p)));
        return m_dictionary.knows(capitalised(p));
    }

    // The last part decides the word's kind: a noun for a word with a capital, a lower-case word otherwise
    // (himmel|blau).
    bool lastPart(QStringView p) const
    {
        if (isFunctionWord(p))
            return false;
        if (m_listedParts && !listed(p) && !isDiminutive(p))
            return false;
        if (m_anyLastPart)
            return true;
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

    // Whether the dictionary file lists the part, as it begins a word or written small: nuspell knows parts it
    // joined itself (Roh|gen), which make up a compound of a compound.
    bool listed(QStringView p) const
    {
        return m_dictionary.lists(p) || m_dictionary.lists(capitalised(p)) ||
               m_dictionary.lists(p.toString().toLower());
    }

    static constexpr int kLongAmbiguousPart = 6;
    static constexpr int kShortestMiddlePart = 4;

    const GermanDictionary& m_dictionary;
    QStringView m_word;
    bool m_capital;
    int m_shortest;
    bool m_listedParts;
    bool m_anyLastPart; // the word is known whole: nuspell has decided its kind already
    int m_mostParts;
    std::vector<char> m_tried; // per start and parts left: whether that rest was tried already
};

} // namespace

namespace {
// Whether no telling sound-spelling correction of one mistake makes the word one the dictionary knows.
// With `listedOnly`, a correction counts only when the file lists it or it falls apart into no words: nuspell's
// own compounds lie one mistake away from many real ones (Winter|mantel, Winter|mandel).
bool noWordOneMistakeAway(const GermanDictionary& dictionary, QStringView word, bool listedOnly = false);
} // namespace

bool CompoundWords::known(const GermanDictionary& dictionary, QStringView word, int shortestPart, bool listedParts)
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
    if (!Splitter(dictionary, word, shortestPart, listedParts).splits())
        return false;
    return noWordOneMistakeAway(dictionary, word);
}

bool CompoundWords::joinsListedWords(const GermanDictionary& dictionary, QStringView word)
{
    if (word.size() < 2 * kShortestPart || word.size() > kLongestWord)
        return false;
    if (!Splitter(dictionary, word, kShortestPart, true, true).splits())
        return false;
    return noWordOneMistakeAway(dictionary, word, true);
}

namespace {

bool noWordOneMistakeAway(const GermanDictionary& dictionary, QStringView word, bool listedOnly)
{
    // A split is no proof when undoing one sound-spelling mistake makes a word the dictionary knows: then the
    // parts are most likely a misspelling that happened to fall apart into words (Rehgenbogen, Weinachtsmann).
    const bool capital = word.front().isUpper();
    const QString small = word.toString().toLower();
    for (const SoundSpelling::Candidate& c : SoundSpelling::corrections(small, CompoundWords::kMostCorrectionCost)) {
        if (!isTellingCorrection(small, c.word))
            continue;
        QString corrected = c.word;
        if (capital)
            corrected[0] = corrected[0].toUpper();
        if (dictionary.knows(corrected) &&
            (!listedOnly || dictionary.lists(corrected) || !CompoundWords::looksCompound(dictionary, corrected)))
            return false;
    }
    return true;
}

} // namespace

bool CompoundWords::looksCompound(const GermanDictionary& dictionary, QStringView word)
{
    constexpr int kShortest = 3;
    constexpr int kShortestLast = 4;
    const int n = int(word.size());
    if (n < kShortest + kShortestLast || n > kLongestWord)
        return false;
    auto known = [&](QStringView p) { return dictionary.knows(p) || dictionary.knows(capitalised(p)); };
    const int most = mostParts(n);
    std::vector<char> failed(size_t(n) * size_t(most), 0);
    // Whether the rest from `from` on splits into at most `partsLeft` known parts.
    std::function<bool(int, int)> rest = [&](int from, int partsLeft) {
        if (partsLeft == 0)
            return false;
        char& tried = failed[size_t(from) * size_t(most) + size_t(partsLeft - 1)];
        if (tried)
            return false;
        tried = 1;
        if (from > 0 && n - from >= kShortestLast && known(word.sliced(from)))
            return true;
        for (int end = from + kShortest; end <= n - kShortestLast; ++end) {
            if (!known(word.sliced(from, end - from)))
                continue;
            for (const char16_t* link : kLinks) {
                const QStringView l(link);
                if (word.sliced(end).startsWith(l) && rest(end + int(l.size()), partsLeft - 1))
                    return true;
            }
        }
        return false;
    };
    return rest(0, most);
}

QStringList CompoundWords::links()
{
    QStringList out;
    for (const char16_t* link : kLinks)
        out << QString::fromUtf16(link);
    return out;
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
