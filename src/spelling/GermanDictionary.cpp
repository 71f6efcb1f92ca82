#include "spelling/GermanDictionary.h"

#include <QFile>
#include <QFileInfo>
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
    return std::unique_ptr<GermanDictionary>(new GermanDictionary(std::move(library)));
}

QString GermanDictionary::dicPathFor(const QString& affPath)
{
    QString dic = affPath;
    if (dic.endsWith(QLatin1String(".aff")))
        dic.replace(dic.size() - 4, 4, QStringLiteral(".dic"));
    return dic;
}

GermanDictionary::GermanDictionary(std::unique_ptr<Library> library) : m_library(std::move(library)) {}

GermanDictionary::~GermanDictionary() = default;

bool GermanDictionary::knows(QStringView word) const
{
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
