#include "core/FileKinds.h"

#include <QFileInfo>

QString FileKind::dialogFilter() const
{
    return description + u'|' + nameFilter;
}

bool FileKind::isKindOf(const QString& path) const
{
    return !extension.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0;
}

namespace FileKinds {

const QList<FileKind>& all()
{
    // The filters name the kind by its pattern alone, as the dialogs always showed them.
    static const QList<FileKind> kinds{
        {QStringLiteral("kwl"), QStringLiteral("*.kwl"), QStringLiteral("*.kwl"), QStringLiteral("kwl-Datei öffnen"),
         QStringLiteral("kwl-Datei speichern"), DroppedFile::Command::Open},
        {QStringLiteral("txt"), QStringLiteral("*.txt"), QStringLiteral("*.txt"), QStringLiteral("txt-Datei öffnen"),
         QStringLiteral("txt-Datei exportieren"), DroppedFile::Command::Import},
    };
    return kinds;
}

const FileKind& wordList()
{
    return all()[0];
}

const FileKind& text()
{
    return all()[1];
}

const FileKind* ofPath(const QString& path)
{
    for (const FileKind& kind : all()) {
        if (kind.isKindOf(path))
            return &kind;
    }
    return nullptr;
}

const FileKind* ofDialogFilter(const QString& filter)
{
    for (const FileKind& kind : all()) {
        if (kind.dialogFilter() == filter)
            return &kind;
    }
    return nullptr;
}

} // namespace FileKinds
