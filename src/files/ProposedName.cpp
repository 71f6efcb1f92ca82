#include "files/ProposedName.h"

#include <QFileInfo>

namespace ProposedName {
namespace {

// "kwl" for "*.kwl|*.kwl".
QString extensionOf(const QString& filter)
{
    const QString pattern = filter.section(u'|', 1, 1);
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
}

// File systems here tell case apart, but a name ending in ".KWL" is still a word list to the teacher.
bool hasExtension(const QString& path, const QString& extension)
{
    return !extension.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ofKind(const QString& path, const QString& filter)
{
    return hasExtension(path, extensionOf(filter)) ? path : QString();
}

QString asKind(const QString& path, const QString& filter)
{
    const QString extension = extensionOf(filter);
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || extension.isEmpty())
        return QString();
    if (hasExtension(path, extension))
        return path;
    // The last extension only: "Klasse 3.b.kwl" -> "Klasse 3.b.txt"; a name without one gets it added.
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const qsizetype folderEnd = path.size() - info.fileName().size();
    return path.left(folderEnd) + name + u'.' + extension;
}

} // namespace ProposedName
