#include "help/mdlHilfe.h"

#include "help/HelpViewer.h"

#include <QCoreApplication>
#include <QDir>

mdlHilfe::mdlHilfe(HelpViewer& viewer) : m_viewer(viewer) {}

QString mdlHilfe::helpFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(kHelpFileName);
}

void mdlHilfe::subHilfe(const QString& topic)
{
    const QString topicCopy = topic;
    m_viewer.showTopic(helpFilePath(), topicCopy);
}
