#include "help/ChmHelpViewer.h"

#include "help/HelpWindow.h"

#include <QScreen>

ChmHelpViewer::ChmHelpViewer() = default;
ChmHelpViewer::~ChmHelpViewer() = default;

void ChmHelpViewer::setCentreOver(QWidget* window)
{
    m_centreOver = window;
}

void ChmHelpViewer::centreOverMainWindow()
{
    if (!m_centreOver || !m_centreOver->isVisible())
        return;
    // Frames included on both sides; until the help window has had one, it gets a frame like the main window's.
    // On the main window's screen, and whole on it where it fits.
    const QRect over = m_centreOver->frameGeometry();
    QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
    if (frame.isNull())
        frame = over.size() - m_centreOver->size();
    QRect outer(QPoint(), m_window->size() + frame);
    outer.moveCenter(over.center());
    if (const QScreen* screen = m_centreOver->screen()) {
        const QRect available = screen->availableGeometry();
        outer.moveRight(qMin(outer.right(), available.right()));
        outer.moveBottom(qMin(outer.bottom(), available.bottom()));
        outer.moveLeft(qMax(outer.left(), available.left()));
        outer.moveTop(qMax(outer.top(), available.top()));
    }
    m_window->move(outer.topLeft());
}

void ChmHelpViewer::showTopic(const QString& helpFile, const QString& topic)
{
    if (!m_window)
        m_window = std::make_unique<HelpWindow>();
    // Placed as it opens; a window already open stays where the teacher has it.
    if (!m_window->isVisible())
        centreOverMainWindow();
    m_window->showTopic(helpFile, topic);
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
