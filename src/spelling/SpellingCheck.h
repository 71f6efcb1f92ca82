#pragma once

#include <QCache>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>

class GermanDictionary;

// Finds the words of a record that the German dictionary does not know, and what it offers instead. Like the
// record checks it works on a record as the box shows one line of it, so positions are the list's. A word the
// dictionary lacks but that is a compound of words it knows (CompoundWords) counts as known; suggestions put
// the words a child's sound-spelling mistakes stand for (SoundSpelling) before the dictionary's own.
class SpellingCheck
{
public:
    static constexpr int kMaxSuggestions = 5;
    // Longer words get no suggestions: nobody misspells such a word by a letter or two, and the dictionary's
    // search for them takes seconds.
    static constexpr int kLongestWordWithSuggestions = 40;
    // Longer words are not handed to nuspell's own search, which takes a quarter of a second and more for them
    // (its n-gram pass reads the whole word list); the words one letter away in sound and those the dictionary
    // file lists near them fill their menus, or nothing does.
    static constexpr int kLongestWordForDictionarySearch = 18;

    // A word of a record: where it starts and how long it is.
    struct Word
    {
        int start = 0;
        int length = 0;

        bool operator==(const Word& other) const { return start == other.start && length == other.length; }
    };

    // How a word of a record is looked up in the dictionary: isKnown(), unless a test counts the lookups.
    using Lookup = std::function<bool(const GermanDictionary& dictionary, QStringView word)>;

    explicit SpellingCheck(std::shared_ptr<const GermanDictionary> dictionary, Lookup lookup = &isKnown);
    ~SpellingCheck();

    // The words of the record (split at spaces) that the dictionary does not know. A word holding a character
    // no record may hold is left to the record checks, which mark it already. Remembered per text for the
    // last lines asked, so a line is looked up again only when its text changes.
    QList<Word> unknownWords(const QString& record);

    // The same from what is remembered alone, without asking the dictionary: a word not remembered yet is
    // left unmarked, and `complete` tells whether there was one.
    QList<Word> rememberedUnknownWords(const QString& record, bool& complete) const;

    // What the dictionary offers for a word, best first: at most kMaxSuggestions, each made only of the
    // characters a record may hold. Remembered for the last words asked.
    QStringList suggestions(const QString& word);

    // The remembered suggestions for a word, or null; and remembering those found elsewhere (by find()).
    const QStringList* rememberedSuggestions(const QString& word) const { return m_suggestions.object(word); }
    void remember(const QString& word, const QStringList& suggestions);

    // Whether a word is known: the dictionary's own, or a compound of its words.
    static bool isKnown(const GermanDictionary& dictionary, QStringView word);

    // Whether a word may be offered as a suggestion: one the dictionary file lists (or a form of one), or one
    // nuspell knows that does not fall apart into words, or a compound CompoundWords::known() takes with parts of
    // kShortestSuggestedPart letters or more. Not the compounds nuspell makes up (Wein|nachts|mann).
    static bool isWord(const GermanDictionary& dictionary, const QString& word);
    static constexpr int kShortestSuggestedPart = 4;

    // The suggestions for a word, computed afresh: first the words that undo the sound-spelling mistakes
    // children make, the likely ones first, then the dictionary's own, without repeats, up to kMaxSuggestions.
    // A capital stays where the dictionary allows one. Uses nothing but the dictionary, which nuspell lets
    // threads share, so it may run on any thread; takes up to seconds for long words.
    static QStringList find(const GermanDictionary& dictionary, const QString& word);

    // The tooltip over an unknown word, with its suggestions, and while they are still sought. A word
    // longer than kLongestShownWord shows only its beginning.
    static QString describe(const QString& word, const QStringList& suggestions);
    static QString describeUnknown(const QString& word);
    static constexpr int kLongestShownWord = 40;

    const std::shared_ptr<const GermanDictionary>& dictionary() const { return m_dictionary; }

private:
    bool knows(QStringView word);

    static constexpr int kCachedLines = 4096;
    static constexpr int kCachedWords = 8192;
    static constexpr int kCachedSuggestions = 64;

    std::shared_ptr<const GermanDictionary> m_dictionary;
    Lookup m_lookup;
    QCache<QString, QList<Word>> m_lines{kCachedLines};
    // Whether the dictionary knows a word: a key typed into a long line looks up only the word it changed.
    QCache<QString, bool> m_words{kCachedWords};
    QCache<QString, QStringList> m_suggestions{kCachedSuggestions};
};
