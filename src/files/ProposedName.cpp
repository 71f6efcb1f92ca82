#include "files/ProposedName.h"

#include "core/FileKinds.h"

#include <QFileInfo>

namespace ProposedName {

QString ofKind(const QString& path, const FileKind& kind)
{
    return kind.isKindOf(path) ? path : QString();
}

QString asKind(const QString& path, const FileKind& kind)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || kind.extension.isEmpty())
        return QString();
    if (kind.isKindOf(path))
        return path;
    // The last extension only: "Klasse 3.b.kwl" -> "Klasse 3.b.txt"; a name without one gets it added.
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const qsizetype folderEnd = path.size() - info.fileName().size();
    return path.left(folderEnd) + name + u'.' + kind.extension;
}

} // namespace ProposedName
