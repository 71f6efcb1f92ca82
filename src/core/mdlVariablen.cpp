#include "core/mdlVariablen.h"

#include <QDir>
#include <QStandardPaths>

QString fnSpezialOrdner(int folderNumber)
{
    if (folderNumber != CSIDL_PERSONAL)
        return QString();
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty() || !QDir(path).exists())
        return QString();
    return QDir::toNativeSeparators(path);
}
