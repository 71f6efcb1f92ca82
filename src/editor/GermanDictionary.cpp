#include "editor/GermanDictionary.h"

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
        const QString stem = folder + u'/' + kName;
        if (!QFileInfo(stem + QStringLiteral(".aff")).isFile() || !QFileInfo(stem + QStringLiteral(".dic")).isFile())
            continue;
        auto library = std::make_unique<Library>();
        try {
            library->dictionary.load_aff_dic(
                std::filesystem::path(QFile::encodeName(stem + QStringLiteral(".aff")).toStdString()));
        } catch (const std::exception&) {
            // A broken or unreadable dictionary is no dictionary; the spelling check simply stays off.
            continue;
        }
        return std::unique_ptr<GermanDictionary>(new GermanDictionary(std::move(library)));
    }
    return nullptr;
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
