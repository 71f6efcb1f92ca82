#include "files/FileDialog.h"

#include "core/DialogComponent.h"
#include "core/FileKinds.h"
#include "files/ProposedName.h"

#include <QFileInfo>

FileDialog FileDialog::toRead(const FileKind& kind)
{
    return {&kind, kind.openTitle, DialogComponent::kHideReadOnly};
}

FileDialog FileDialog::toWrite(const FileKind& kind)
{
    return {&kind, kind.saveTitle, DialogComponent::kOverwritePrompt};
}

void FileDialog::applyTo(DialogComponent& dlg) const
{
    dlg.filter = kind->dialogFilter();
    dlg.dialogTitle = title;
    dlg.flags = flags;
}

bool FileDialog::chooseToOpen(DialogComponent& dlg) const
{
    applyTo(dlg);
    dlg.fileName = ProposedName::ofKind(dlg.fileName, *kind);
    return dlg.showOpen();
}

void FileDialog::applyChosen(DialogComponent& dlg, const QString& path) const
{
    applyTo(dlg);
    dlg.fileName = path;
    dlg.fileTitle = QFileInfo(path).fileName();
}
