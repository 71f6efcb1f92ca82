#include "core/DroppedFile.h"

#include <QFileInfo>

namespace DroppedFile {

Drop of(const QList<QUrl>& urls)
{
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return {};
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("kwl"), Qt::CaseInsensitive) == 0)
        return {Command::Open, path};
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return {Command::Import, path};
    return {};
}

} // namespace DroppedFile
