/*
 * Splits a record at spaces and asks the dictionary only about words made wholly of characters a
 * record may hold, remembering answers at three levels: whole lines by their text, single words,
 * and suggestion lists, each in a bounded QCache keyed by text. A line missing from its cache is
 * split again, but its words mostly come from the word cache, so one typed key costs one
 * dictionary lookup. Objects handed to a cache are owned by it, so callers get copies. clearCache
 * drops all three levels at once.
 */
#include "editor/SpellingCheck.h"

#include "editor/GermanDictionary.h"
#include "editor/RecordCheck.h"

#include <algorithm>

namespace {

bool onlyRecordCharacters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), RecordCheck::isAllowed);
}

} // namespace

SpellingCheck::SpellingCheck(std::shared_ptr<const GermanDictionary> dictionary) : m_dictionary(std::move(dictionary))
{
}

SpellingCheck::~SpellingCheck() = default;

QList<SpellingCheck::Word> SpellingCheck::unknownWords(const QString& record)
{
    // A line whose text is still cached returns its earlier words without touching the word cache
    // or the counters.
    if (const QList<Word>* known = m_lines.object(record))
        return *known;
    ++m_linesLookedUp;
    auto words = std::make_unique<QList<Word>>();
    const int n = int(record.size());
    for (int i = 0; i < n;) {
        if (record[i] == u' ') {
            ++i;
            continue;
        }
        int j = i;
        // Example: "der  Hund" gives "der" at 0 length 3; the two spaces are skipped one by one,
        // so no empty word is made; then "Hund" at 5 length 4.
        while (j < n && record[j] != u' ')
            ++j;
        const QStringView word = QStringView(record).sliced(i, j - i);
        if (onlyRecordCharacters(word) && !knows(word))
            words->append(Word{i, j - i});
        i = j;
    }
    // Copied before the list is handed to the cache, which owns it from then on and may evict it
    // later.
    const QList<Word> result = *words;
    m_lines.insert(record, words.release());
    return result;
}

bool SpellingCheck::knows(QStringView word)
{
    const QString key = word.toString();
    if (const bool* known = m_words.object(key))
        return *known;
    ++m_wordsLookedUp;
    const bool known = m_dictionary->knows(word);
    m_words.insert(key, new bool(known));
    return known;
}

QStringList SpellingCheck::suggestions(const QString& word)
{
    if (const QStringList* known = m_suggestions.object(word))
        return *known;
    auto offered = std::make_unique<QStringList>();
    for (const QString& s : m_dictionary->suggestions(word)) {
        // Choosing a suggestion passes no input rule, so one a record may not hold is never offered.
        if (s.isEmpty() || !onlyRecordCharacters(s) || offered->contains(s))
            continue;
        offered->append(s);
        // Counted after filtering, so words the dictionary offered but a record may not hold do
        // not use up the five places.
        if (offered->size() == kMaxSuggestions)
            break;
    }
    const QStringList result = *offered;
    m_suggestions.insert(word, offered.release());
    return result;
}

QString SpellingCheck::describe(const QString& word, const QStringList& suggestions)
{
    if (suggestions.isEmpty())
        return QStringLiteral("Unbekanntes Wort: „%1“ – keine Vorschläge").arg(word);
    return QStringLiteral("Unbekanntes Wort: „%1“ – Vorschläge: %2").arg(word, suggestions.join(QStringLiteral(", ")));
}

void SpellingCheck::clearCache()
{
    m_lines.clear();
    m_words.clear();
    m_suggestions.clear();
}
