#include "help/ChmHelpViewer.h"

#include "help/HelpWindow.h"

ChmHelpViewer::ChmHelpViewer() = default;
ChmHelpViewer::~ChmHelpViewer() = default;

void ChmHelpViewer::showTopic(const QString& helpFile, const QString& topic)
{
    if (!m_window)
        m_window = std::make_unique<HelpWindow>();
    m_window->showTopic(helpFile, topic);
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
