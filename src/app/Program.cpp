#include "app/Program.h"

#include "app/GermanUi.h"
#include "app/MainWindow.h"
#include "app/ProgramIcon.h"
#include "app/SplashWindow.h"
#include "app/WindowFrame.h"
#include "editor/SpellCheckView.h"
#include "spelling/GermanDictionary.h"

#include <QApplication>
#include <QBackingStore>
#include <QIcon>
#include <csignal>

void Program::prepareApplication()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(programIcon());
    // On Wayland this is the window's app id; docks and task switchers find the launcher and icon by it.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    installGermanTranslations();
    // A write past the file-size limit (RLIMIT_FSIZE) then fails with an error the save reports, instead of the
    // signal ending the program and taking the unsaved list with it.
    std::signal(SIGXFSZ, SIG_IGN);
}

Program::Program() = default;

Program::~Program() = default;

MainWindow& Program::mainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow =
            std::make_unique<MainWindow>(m_state, m_dialogs, m_messages, m_progress, m_qtPrinter, m_helpViewer);
        m_dialogs.setParent(m_mainWindow.get());
        m_messages.setParent(m_mainWindow.get());
        m_progress.setParent(m_mainWindow.get());
        m_helpViewer.setCentreOver(m_mainWindow.get());
        m_mainWindow->ensurePolished();
        m_mainWindow->winId();
        requestFrameExtents(m_mainWindow.get());
        paintAhead(*m_mainWindow);
        m_mainWindow->spellCheck()->loadDictionaryWhenNeeded(GermanDictionary::debianFolders());
    }
    return *m_mainWindow;
}

void Program::paintAhead(QWidget& window)
{
    // Painted once, hidden, into its own backing store: the store's memory, the fonts' glyphs and the
    // background picture are then ready, and showing the window only paints it again.
    QBackingStore* store = window.backingStore();
    if (!store)
        return;
    const QRect all(QPoint(), window.size());
    store->resize(all.size());
    store->beginPaint(all);
    window.render(store->paintDevice());
    store->endPaint();
}

void Program::start()
{
    auto* splash = new SplashWindow([this] { showMainWindow(); }, [this] { mainWindow(); });
    splash->show();
}

void Program::showMainWindow()
{
    mainWindow().show();
}
