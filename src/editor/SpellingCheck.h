#pragma once

#include <QCache>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

class GermanDictionary;

// Finds the words of a record that the German dictionary does not know, and what it offers instead. Like the
// record checks it works on a record as the box shows one line of it, so positions are the list's.
class SpellingCheck
{
public:
    static constexpr int kMaxSuggestions = 5;

    // A word of a record: where it starts and how long it is.
    struct Word
    {
        int start = 0;
        int length = 0;

        bool operator==(const Word& other) const { return start == other.start && length == other.length; }
    };

    explicit SpellingCheck(std::shared_ptr<const GermanDictionary> dictionary);
    ~SpellingCheck();

    // The words of the record (split at spaces) that the dictionary does not know. A word holding a character
    // no record may hold is left to the record checks, which mark it already. Remembered per text for the
    // last lines asked, so a line is looked up again only when its text changes.
    QList<Word> unknownWords(const QString& record);

    // What the dictionary offers for a word, best first: at most kMaxSuggestions, each made only of the
    // characters a record may hold.
    QStringList suggestions(const QString& word);

    // The tooltip over an unknown word.
    static QString describe(const QString& word, const QStringList& suggestions);

    // Forgets every remembered line and suggestion.
    void clearCache();

    // Number of lines and of words looked up since the check was made: those the caches did not hold.
    int linesLookedUp() const { return m_linesLookedUp; }
    int wordsLookedUp() const { return m_wordsLookedUp; }

private:
    bool knows(QStringView word);

    static constexpr int kCachedLines = 4096;
    static constexpr int kCachedWords = 8192;
    static constexpr int kCachedSuggestions = 64;

    std::shared_ptr<const GermanDictionary> m_dictionary;
    QCache<QString, QList<Word>> m_lines{kCachedLines};
    // Whether the dictionary knows a word: a key typed into a long line looks up only the word it changed.
    QCache<QString, bool> m_words{kCachedWords};
    QCache<QString, QStringList> m_suggestions{kCachedSuggestions};
    int m_linesLookedUp = 0;
    int m_wordsLookedUp = 0;
};
