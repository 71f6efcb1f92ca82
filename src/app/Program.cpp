#include "app/Program.h"

#include "app/GermanUi.h"
#include "app/frmEingaben.h"
#include "editor/GermanDictionary.h"
#include "editor/SpellCheckView.h"

#include <QApplication>
#include <QIcon>
#include <csignal>

void Program::prepareApplication()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmo/icon-48.png")));
    installGermanTranslations();
    // A write past the file-size limit (RLIMIT_FSIZE) then fails with an error the save reports, instead of the
    // signal ending the program and taking the unsaved list with it.
    std::signal(SIGXFSZ, SIG_IGN);
}

Program::Program() = default;

Program::~Program() = default;

frmEingaben& Program::mainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<frmEingaben>(m_state, m_dlgPfad, m_messages, m_qtPrinter, m_helpViewer);
        m_dlgPfad.setParent(m_mainWindow.get());
        m_messages.setParent(m_mainWindow.get());
        m_mainWindow->spellCheck()->loadDictionaryAfterFirstPaint(GermanDictionary::debianFolders());
    }
    return *m_mainWindow;
}

void Program::showMainWindow()
{
    mainWindow().show();
}
