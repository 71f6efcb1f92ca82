/*
 * Points HOME at a new temporary folder and unsets XDG_CONFIG_HOME on construction, and puts both
 * back on destruction, including whether they were set at all.
 */
#include "TemporaryHome.h"

#include <QFile>

TemporaryHome::TemporaryHome() : m_home(save("HOME")), m_configHome(save("XDG_CONFIG_HOME"))
{
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qunsetenv("XDG_CONFIG_HOME");
}

TemporaryHome::~TemporaryHome()
{
    restore(m_home);
    restore(m_configHome);
}

TemporaryHome::Saved TemporaryHome::save(const char* name)
{
    return {name, qEnvironmentVariableIsSet(name), qgetenv(name)};
}

void TemporaryHome::restore(const Saved& saved)
{
    // A variable that was unset before stays unset, rather than being set to an empty value.
    if (saved.wasSet)
        qputenv(saved.name, saved.value);
    else
        qunsetenv(saved.name);
}
