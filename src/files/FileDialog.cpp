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
    dlg.Filter = kind->dialogFilter();
    dlg.DialogTitle = title;
    dlg.Flags = flags;
}

bool FileDialog::chooseToOpen(DialogComponent& dlg) const
{
    applyTo(dlg);
    dlg.FileName = ProposedName::ofKind(dlg.FileName, *kind);
    return dlg.ShowOpen();
}

void FileDialog::applyChosen(DialogComponent& dlg, const QString& path) const
{
    applyTo(dlg);
    dlg.FileName = path;
    dlg.FileTitle = QFileInfo(path).fileName();
}
