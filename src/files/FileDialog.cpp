#include "files/FileDialog.h"

#include "core/DialogComponent.h"
#include "files/ProposedName.h"

#include <QFileInfo>

void FileDialog::applyTo(DialogComponent& dlg) const
{
    dlg.Filter = filter;
    dlg.DialogTitle = title;
    dlg.Flags = flags;
}

bool FileDialog::chooseToOpen(DialogComponent& dlg) const
{
    applyTo(dlg);
    dlg.FileName = ProposedName::ofKind(dlg.FileName, filter);
    return dlg.ShowOpen();
}

void FileDialog::applyChosen(DialogComponent& dlg, const QString& path) const
{
    applyTo(dlg);
    dlg.FileName = path;
    dlg.FileTitle = QFileInfo(path).fileName();
}
