#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <mutex>

// The German dictionary of Debian's package hunspell-de-de, read with the nuspell library. Words go in and come
// out as the box shows them; the library works in UTF-8, and this class is the only place that converts.
class GermanDictionary
{
public:
    // The dictionary's file name without its endings (.aff, .dic).
    static inline const QString kName = QStringLiteral("de_DE");

    // Where Debian's dictionary packages install Hunspell dictionaries, and nothing else: no folder of the
    // user's, no network.
    static QStringList debianFolders();

    // The dictionary from the first of the folders that holds both its files; null when none does or the files
    // cannot be read. Takes a while (a fifth of a second), so the program calls it off the event thread.
    static std::unique_ptr<GermanDictionary> load(const QStringList& folders);

    // The dictionary of one .aff file and the .dic file beside it; null, with the reason in German, when
    // either is missing or cannot be read.
    static std::unique_ptr<GermanDictionary> loadFiles(const QString& affPath, QString* error = nullptr);
    static QString dicPathFor(const QString& affPath);

    ~GermanDictionary();
    GermanDictionary(const GermanDictionary&) = delete;
    GermanDictionary& operator=(const GermanDictionary&) = delete;

    // Whether the dictionary knows the word as it is written, capitals included.
    bool knows(QStringView word) const;

    // While one lives, knows() on its thread remembers its answers for its dictionary: a search for suggestions
    // asks for the same forms and parts thousands of times. The innermost one for a dictionary keeps them.
    class Memo
    {
    public:
        explicit Memo(const GermanDictionary& dictionary);
        ~Memo();
        Memo(const Memo&) = delete;
        Memo& operator=(const Memo&) = delete;

    private:
        friend class GermanDictionary;
        const GermanDictionary& m_dictionary;
        Memo* m_outer;
        QHash<QString, bool> m_known;
    };

    // The dictionary's suggestions for a word, best first, as it gives them. Like knows(), safe to call from
    // several threads at once: nuspell's checking and suggesting change nothing in the dictionary (its
    // maintainers' word, nuspell issue 140), and this class keeps no state of its own.
    QStringList suggestions(QStringView word) const;

    // The words the dictionary file lists (its stems, as written there) that sound like the word: those of the
    // same SoundKey. The index behind it is read from the .dic file on the first call, which takes a tenth of a
    // second or more, so the first call belongs off the event thread (the search for suggestions is); later
    // calls, from any thread, share it.
    QStringList soundAlikes(QStringView word) const;

    // Whether the dictionary file lists the word, or a stem it is a form of (the word without a usual ending,
    // or a verb's stem with -en or -n), exactly as written. Unlike knows() it accepts nothing nuspell joins by its
    // own compounding (Wein|nachts|mann). Reads the same index as soundAlikes().
    bool lists(QStringView word) const;

    // The words the dictionary file lists that begin with the same letter as the word (either case) and are
    // between `shortest` and `longest` letters long, as written there. Reads the same index as soundAlikes().
    QStringList listedLike(QChar first, int shortest, int longest) const;

private:
    struct Library;
    struct SoundIndex;
    GermanDictionary(std::unique_ptr<Library> library, const QString& dicPath);
    const SoundIndex& soundIndex() const;

    std::unique_ptr<Library> m_library;
    QString m_dicPath;
    mutable std::once_flag m_indexBuilt;
    mutable std::unique_ptr<SoundIndex> m_index;
};
