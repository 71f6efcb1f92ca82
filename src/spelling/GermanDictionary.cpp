#include "spelling/GermanDictionary.h"

#include "spelling/SoundKey.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <nuspell/dictionary.hxx>
#include <string>
#include <string_view>
#include <vector>

struct GermanDictionary::Library
{
    nuspell::Dictionary dictionary;
};

// The listed words by their sound key: the words one after another in UTF-8, and per word the hash of its key and
// where it lies, sorted by the hash. A few megabytes for the larger dictionary, against tens as QStrings.
struct GermanDictionary::SoundIndex
{
    struct Entry
    {
        std::uint32_t key;
        std::uint32_t at;
        std::uint32_t length;
        bool operator<(const Entry& other) const { return key < other.key; }
    };
    QByteArray words;
    std::vector<Entry> entries;
    // The entries' places in `entries`, in the byte order of their words: lists() searches it.
    std::vector<std::uint32_t> byText;

    QByteArray wordAt(std::uint32_t i) const
    {
        return QByteArray::fromRawData(words.constData() + entries[i].at, qsizetype(entries[i].length));
    }

    static std::uint32_t hashOf(const QString& key) { return std::uint32_t(qHash(key, 0)); }
};

QStringList GermanDictionary::debianFolders()
{
    // hunspell-de-de installs into the first; the second is the older place that nuspell's own search on
    // Debian still looks in.
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell")};
}

std::unique_ptr<GermanDictionary> GermanDictionary::load(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (auto loaded = loadFiles(folder + u'/' + kName + QStringLiteral(".aff")))
            return loaded;
    }
    return nullptr;
}

std::unique_ptr<GermanDictionary> GermanDictionary::loadFiles(const QString& affPath, QString* error)
{
    const QString dicPath = dicPathFor(affPath);
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!affPath.endsWith(QLatin1String(".aff")))
        return fail(QStringLiteral("„%1“ ist keine .aff-Datei.").arg(affPath));
    for (const QString& path : {affPath, dicPath}) {
        if (!QFileInfo(path).isFile())
            return fail(QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(path));
    }
    auto library = std::make_unique<Library>();
    try {
        library->dictionary.load_aff_dic(std::filesystem::path(QFile::encodeName(affPath).toStdString()));
    } catch (const std::exception& e) {
        // A broken or unreadable dictionary is no dictionary; the spelling check simply stays off.
        return fail(QStringLiteral("Das Wörterbuch „%1“ kann nicht gelesen werden: %2")
                        .arg(affPath, QString::fromLocal8Bit(e.what())));
    }
    return std::unique_ptr<GermanDictionary>(new GermanDictionary(std::move(library), dicPath));
}

QString GermanDictionary::dicPathFor(const QString& affPath)
{
    QString dic = affPath;
    if (dic.endsWith(QLatin1String(".aff")))
        dic.replace(dic.size() - 4, 4, QStringLiteral(".dic"));
    return dic;
}

GermanDictionary::GermanDictionary(std::unique_ptr<Library> library, const QString& dicPath)
    : m_library(std::move(library)), m_dicPath(dicPath)
{
}

GermanDictionary::~GermanDictionary() = default;

namespace {
thread_local GermanDictionary::Memo* t_memo = nullptr;
}

GermanDictionary::Memo::Memo(const GermanDictionary& dictionary) : m_dictionary(dictionary), m_outer(t_memo)
{
    t_memo = this;
}

GermanDictionary::Memo::~Memo()
{
    t_memo = m_outer;
}

bool GermanDictionary::knows(QStringView word) const
{
    Memo* memo = t_memo;
    while (memo && &memo->m_dictionary != this)
        memo = memo->m_outer;
    if (memo) {
        const QString key = word.toString();
        const auto found = memo->m_known.constFind(key);
        if (found != memo->m_known.cend())
            return found.value();
        const QByteArray utf8 = word.toUtf8();
        const bool known = m_library->dictionary.spell(std::string_view(utf8.constData(), size_t(utf8.size())));
        memo->m_known.insert(key, known);
        return known;
    }
    const QByteArray utf8 = word.toUtf8();
    return m_library->dictionary.spell(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QStringList GermanDictionary::suggestions(QStringView word) const
{
    std::vector<std::string> found;
    const QByteArray utf8 = word.toUtf8();
    m_library->dictionary.suggest(std::string_view(utf8.constData(), size_t(utf8.size())), found);
    QStringList out;
    out.reserve(qsizetype(found.size()));
    for (const std::string& s : found)
        out << QString::fromUtf8(s.data(), qsizetype(s.size()));
    return out;
}

namespace {

QString affPathFor(const QString& dicPath)
{
    QString aff = dicPath;
    if (aff.endsWith(QLatin1String(".dic")))
        aff.replace(aff.size() - 4, 4, QStringLiteral(".aff"));
    return aff;
}

// Whether the dictionary's files are in UTF-8, as its .aff file's SET line says; the older ones (frami) are in
// ISO 8859-1.
bool isUtf8(const QString& affPath)
{
    QFile aff(affPath);
    if (!aff.open(QIODevice::ReadOnly))
        return true;
    while (!aff.atEnd()) {
        const QByteArray line = aff.readLine().trimmed();
        if (line.startsWith("SET "))
            return line.mid(4).trimmed().toUpper().replace('-', "") == "UTF8";
    }
    return true;
}

} // namespace

const GermanDictionary::SoundIndex& GermanDictionary::soundIndex() const
{
    std::call_once(m_indexBuilt, [this] {
        auto index = std::make_unique<SoundIndex>();
        QFile dic(m_dicPath);
        if (dic.open(QIODevice::ReadOnly)) {
            const bool utf8 = isUtf8(affPathFor(m_dicPath));
            const QByteArray text = dic.readAll();
            // One word a line, flags after a slash; the first line is the count, indented lines are comments.
            for (const QByteArray& line : text.split('\n')) {
                const qsizetype slash = line.indexOf('/');
                const QByteArray written = (slash >= 0 ? line.left(slash) : line).trimmed();
                if (written.isEmpty() || line.startsWith('\t') || line.startsWith(' ') || written.contains('\\'))
                    continue;
                const QString w = utf8 ? QString::fromUtf8(written) : QString::fromLatin1(written);
                const QByteArray word = w.toUtf8();
                if (w.size() < 2 || !std::all_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); }))
                    continue;
                index->entries.push_back({SoundIndex::hashOf(SoundKey::of(w)), std::uint32_t(index->words.size()),
                                          std::uint32_t(word.size())});
                index->words += word;
            }
        }
        index->words.squeeze();
        index->entries.shrink_to_fit();
        std::stable_sort(index->entries.begin(), index->entries.end());
        index->byText.resize(index->entries.size());
        for (std::uint32_t i = 0; i < index->byText.size(); ++i)
            index->byText[i] = i;
        const SoundIndex& built = *index;
        std::sort(index->byText.begin(), index->byText.end(),
                  [&built](std::uint32_t a, std::uint32_t b) { return built.wordAt(a) < built.wordAt(b); });
        m_index = std::move(index);
    });
    return *m_index;
}

QStringList GermanDictionary::soundAlikes(QStringView word) const
{
    const SoundIndex& index = soundIndex();
    const QString key = SoundKey::of(word);
    const SoundIndex::Entry probe{SoundIndex::hashOf(key), 0, 0};
    const auto [from, to] = std::equal_range(index.entries.begin(), index.entries.end(), probe);
    QStringList out;
    for (auto it = from; it != to; ++it) {
        const QString w = QString::fromUtf8(index.words.constData() + it->at, qsizetype(it->length));
        if (SoundKey::of(w) == key) // another key of the same hash
            out << w;
    }
    return out;
}

bool GermanDictionary::lists(QStringView word) const
{
    const SoundIndex& index = soundIndex();
    auto listed = [&index](const QString& w) {
        const QByteArray utf8 = w.toUtf8();
        const auto it =
            std::lower_bound(index.byText.begin(), index.byText.end(), utf8,
                             [&index](std::uint32_t i, const QByteArray& x) { return index.wordAt(i) < x; });
        return it != index.byText.end() && index.wordAt(*it) == utf8;
    };
    QString w = word.toString();
    if (listed(w))
        return true;
    // A word written small that begins a sentence.
    if (!w.isEmpty() && w[0].isUpper()) {
        w[0] = w[0].toLower();
        if (listed(w))
            return true;
    }
    // Inflected forms: nouns' and adjectives' endings, and verb forms whose stem is listed with -en or -n.
    for (const char16_t* ending : {u"e", u"n", u"en", u"s", u"es", u"er", u"ern", u"em", u"ens", u"st", u"t", u"et",
                                   u"te", u"ten", u"test", u"tet", u"end"}) {
        const QStringView e(ending);
        if (w.size() - e.size() < 2 || !w.endsWith(e))
            continue;
        const QString stem = w.chopped(e.size());
        if (listed(stem) || listed(stem + QStringLiteral("en")) || listed(stem + u'n'))
            return true;
        const QString capital = stem.isEmpty() ? stem : stem[0].toUpper() + stem.mid(1);
        if (capital != stem && listed(capital))
            return true;
    }
    return false;
}

QStringList GermanDictionary::listedLike(QChar first, int shortest, int longest) const
{
    const SoundIndex& index = soundIndex();
    const QChar small = first.toLower();
    QStringList out;
    for (const SoundIndex::Entry& e : index.entries) {
        // UTF-8 takes a byte or two a letter here: the bytes bound the letters before any word is made.
        if (int(e.length) < shortest || int(e.length) > 2 * longest)
            continue;
        const QString w = QString::fromUtf8(index.words.constData() + e.at, qsizetype(e.length));
        if (w.size() >= shortest && w.size() <= longest && w[0].toLower() == small)
            out << w;
    }
    return out;
}
