#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// For one scope, HOME is a fresh empty folder and XDG_CONFIG_HOME is unset, so the standard locations (the
// documents folder) are looked up there. The destructor puts both back as they were, also when a failing QCOMPARE
// returns early, so no later test meets a HOME that points at a deleted folder.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    struct Saved
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    static Saved save(const char* name);
    static void restore(const Saved& saved);

    // The variables are put back in the destructor's body, before the folder is removed with the members.
    QTemporaryDir m_dir;
    Saved m_home;
    Saved m_configHome;
};
