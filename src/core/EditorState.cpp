#include "core/EditorState.h"

#include <QDir>
#include <QStandardPaths>

QString specialFolderPath(int folderNumber)
{
    if (folderNumber != kDocumentsFolder)
        return QString();
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty() || !QDir(path).exists())
        return QString();
    return QDir::toNativeSeparators(path);
}
