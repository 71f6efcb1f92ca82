#include "help/HelpLauncher.h"

#include "help/HelpViewer.h"

#include <QCoreApplication>
#include <QDir>

HelpLauncher::HelpLauncher(HelpViewer& viewer) : m_viewer(viewer) {}

QString HelpLauncher::helpFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(kHelpFileName);
}

void HelpLauncher::openTopic(const QString& topic)
{
    // The viewer gets a topic of its own: opening the help window must not depend on the caller's string staying
    // as it is, should the caller hand in one that the window's events change or free. Sharing makes it cheap.
    const QString topicCopy = topic;
    m_viewer.showTopic(helpFilePath(), topicCopy);
}
