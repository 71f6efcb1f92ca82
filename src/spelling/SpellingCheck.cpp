#include "spelling/SpellingCheck.h"

#include "core/RecordAlphabet.h"
#include "spelling/BlockedWords.h"
#include "spelling/CompoundWords.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SoundSpelling.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace {

bool onlyRecordCharacters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), RecordAlphabet::contains);
}

// Calls `visit` with the start and the text of every word of a record; words are separated by spaces.
template <typename Visit> void forEachWord(const QString& record, Visit visit)
{
    const int n = int(record.size());
    for (int i = 0; i < n;) {
        if (record[i] == u' ') {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && record[j] != u' ')
            ++j;
        visit(i, QStringView(record).sliced(i, j - i));
        i = j;
    }
}

QString capitalised(const QString& word)
{
    QString s = word;
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// The candidates tried for one word at most: each costs a lookup, a compound's several.
constexpr int kMostLookups = 2500;

// What a candidate costs besides the confusions undone (SoundSpelling's scale, 10 for the commonest one).
constexpr int kCapitalCost = 5;       // a noun written small
constexpr int kNotANounCost = 5;      // a word with a capital that is no noun
constexpr int kCompoundCost = 15;     // known only as a compound, after a word of the same confusions
constexpr int kMostCompoundCost = 29; // one common confusion
constexpr int kShortestSuggestedPart = 4;
// Words further from the misspelling than this are left to the dictionary's own suggestions, which weigh more
// than the sounds.
constexpr int kMostCost = 40;

// Whether one of the dictionary's own suggestions may be offered: every word of it known as the check knows
// words (nuspell makes up compounds and joins of two words the dictionary lacks), none vulgar.
bool isOfferable(const GermanDictionary& dictionary, const QString& suggestion)
{
    const QStringList words = suggestion.split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString& w) {
        return !BlockedWords::blocked(w) && SpellingCheck::isKnown(dictionary, w);
    });
}

} // namespace

SpellingCheck::SpellingCheck(std::shared_ptr<const GermanDictionary> dictionary) : m_dictionary(std::move(dictionary))
{
}

SpellingCheck::~SpellingCheck() = default;

QList<SpellingCheck::Word> SpellingCheck::unknownWords(const QString& record)
{
    if (const QList<Word>* known = m_lines.object(record))
        return *known;
    ++m_linesLookedUp;
    auto words = std::make_unique<QList<Word>>();
    forEachWord(record, [&](int at, QStringView word) {
        if (onlyRecordCharacters(word) && !knows(word))
            words->append(Word{at, int(word.size())});
    });
    const QList<Word> result = *words;
    m_lines.insert(record, words.release());
    return result;
}

QList<SpellingCheck::Word> SpellingCheck::rememberedUnknownWords(const QString& record, bool& complete) const
{
    complete = true;
    if (const QList<Word>* known = m_lines.object(record))
        return *known;
    QList<Word> words;
    forEachWord(record, [&](int at, QStringView word) {
        if (!onlyRecordCharacters(word))
            return;
        if (const bool* known = m_words.object(word.toString())) {
            if (!*known)
                words.append(Word{at, int(word.size())});
        } else {
            complete = false;
        }
    });
    return words;
}

bool SpellingCheck::knows(QStringView word)
{
    const QString key = word.toString();
    if (const bool* known = m_words.object(key))
        return *known;
    ++m_wordsLookedUp;
    const bool known = isKnown(*m_dictionary, word);
    m_words.insert(key, new bool(known));
    return known;
}

QStringList SpellingCheck::suggestions(const QString& word)
{
    if (const QStringList* known = m_suggestions.object(word))
        return *known;
    const QStringList found = find(*m_dictionary, word);
    remember(word, found);
    return found;
}

void SpellingCheck::remember(const QString& word, const QStringList& suggestions)
{
    m_suggestions.insert(word, new QStringList(suggestions));
}

bool SpellingCheck::isKnown(const GermanDictionary& dictionary, QStringView word)
{
    return dictionary.knows(word) || CompoundWords::known(dictionary, word);
}

QStringList SpellingCheck::find(const GermanDictionary& dictionary, const QString& word)
{
    if (word.isEmpty() || word.size() > kLongestWordWithSuggestions)
        return {};
    struct Found
    {
        QString word;
        int cost;
        int rank; // its place among the dictionary's own suggestions
    };
    const bool capital = word[0].isUpper();
    QList<SoundSpelling::Candidate> made = SoundSpelling::candidates(word.toLower());
    made.prepend(SoundSpelling::Candidate{word.toLower(), 0}); // the letters right, the capital not
    QList<Found> found;
    QSet<QString> have;
    int cutoff = INT_MAX;
    int lookups = 0;
    auto consider = [&](const QString& form, int cost) {
        if (form == word || have.contains(form) || !onlyRecordCharacters(form) || BlockedWords::blocked(form))
            return;
        ++lookups;
        if (dictionary.knows(form)) {
            // A word written with a capital is most likely a noun: one the dictionary knows only written
            // small (and so also at a sentence's start) comes after one.
            if (capital && !CompoundWords::isNoun(dictionary, form))
                cost += kNotANounCost;
        } else if (cost <= kMostCompoundCost && CompoundWords::known(dictionary, form, kShortestSuggestedPart)) {
            // The dictionary's own words before compounds made up of them (Fahrrad before Fahr|rat). A
            // compound is offered only for one likely confusion and of longer parts: undoing more makes
            // compounds of odd little words (Strass|see) out of most misspellings.
            cost += kCompoundCost;
        } else {
            return;
        }
        have.insert(form);
        found.append(Found{form, cost, INT_MAX});
    };
    for (const SoundSpelling::Candidate& c : made) {
        if (c.cost > cutoff || c.cost > kMostCost || lookups >= kMostLookups)
            break;
        if (capital) {
            consider(capitalised(c.word), c.cost);
        } else {
            consider(c.word, c.cost);
            // A noun written small: the capital costs a little. Any other word is known with a capital too
            // (at a sentence's start), which a list's word never needs.
            const QString noun = capitalised(c.word);
            if (CompoundWords::isNoun(dictionary, noun) ||
                (!dictionary.knows(noun) && CompoundWords::known(dictionary, noun, kShortestSuggestedPart)))
                consider(noun, c.cost + kCapitalCost);
        }
        // Enough found: only those as likely as the last one needed are looked for still.
        if (found.size() >= kMaxSuggestions && cutoff == INT_MAX) {
            std::vector<int> costs;
            for (const Found& f : found)
                costs.push_back(f.cost);
            std::nth_element(costs.begin(), costs.begin() + (kMaxSuggestions - 1), costs.end());
            cutoff = costs[kMaxSuggestions - 1];
        }
    }
    const QStringList own = dictionary.suggestions(word);
    for (Found& f : found)
        f.rank = int(own.indexOf(f.word));
    // Among equally likely ones, the dictionary's order decides; those it does not offer come after them.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.cost != b.cost)
            return a.cost < b.cost;
        return unsigned(a.rank) < unsigned(b.rank);
    });
    QStringList offered;
    for (const Found& f : found) {
        if (offered.size() == kMaxSuggestions)
            break;
        offered.append(f.word);
    }
    for (const QString& s : own) {
        if (offered.size() == kMaxSuggestions)
            break;
        // Choosing a suggestion passes no input rule, so one a record may not hold is never offered.
        if (s.isEmpty() || !onlyRecordCharacters(s) || offered.contains(s) || !isOfferable(dictionary, s))
            continue;
        offered.append(s);
    }
    return offered;
}

QString SpellingCheck::describe(const QString& word, const QStringList& suggestions)
{
    if (suggestions.isEmpty())
        return describeUnknown(word) + QStringLiteral(" – keine Vorschläge");
    return describeUnknown(word) + QStringLiteral(" – Vorschläge: ") + suggestions.join(QStringLiteral(", "));
}

QString SpellingCheck::describeUnknown(const QString& word)
{
    // A tooltip as wide as a word of thousands of letters would reach far beyond the screen.
    const QString shown = word.size() > kLongestShownWord ? word.left(kLongestShownWord) + u'…' : word;
    return QStringLiteral("Unbekanntes Wort: „%1“").arg(shown);
}
