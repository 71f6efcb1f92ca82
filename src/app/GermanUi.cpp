#include "app/GermanUi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstring>
#include <langinfo.h>

QTranslator* installGermanTranslations()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

GermanSystemLocale::GermanSystemLocale()
{
    // LC_ALL outranks every LC_* and LANG; LANGUAGE, when set, could still turn Qt's choice to another language.
    const std::pair<const char*, const char*> german[] = {{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "de_DE:de"}};
    for (const auto& [name, value] : german) {
        Variable saved{name, std::nullopt};
        if (qEnvironmentVariableIsSet(name))
            saved.value = qgetenv(name);
        m_saved.push_back(saved);
        qputenv(name, value);
    }
}

GermanSystemLocale::~GermanSystemLocale()
{
    restoreMachineLocale();
}

void GermanSystemLocale::restoreMachineLocale()
{
    if (m_saved.empty())
        return;
    for (const Variable& saved : m_saved) {
        if (saved.value)
            qputenv(saved.name, *saved.value);
        else
            qunsetenv(saved.name);
    }
    m_saved.clear();
    // QCoreApplication applied the German values to the C library, which falls back to "C" (ASCII) where no German
    // locale is installed: apply the machine's own again, in UTF-8 as Qt expects.
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
