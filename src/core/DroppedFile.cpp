#include "core/DroppedFile.h"

#include "core/FileKinds.h"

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
    const FileKind* kind = FileKinds::ofPath(path);
    if (!kind || kind->drop == Command::None)
        return {};
    return {kind->drop, path};
}

} // namespace DroppedFile
