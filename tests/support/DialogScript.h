#pragma once

#include "FakeDialogComponent.h"

#include <QFileInfo>

// A file dialog's part in a table of cases: not shown, confirmed with the file, cancelled, or confirmed with the
// file's folder, so that writing there fails.
enum class Dialog { None, Confirm, Cancel, Folder };

inline void scriptDialog(FakeDialogComponent& dlg, Dialog step, const QString& file)
{
    switch (step) {
    case Dialog::None:
        break;
    case Dialog::Confirm:
        dlg.confirm(file);
        break;
    case Dialog::Cancel:
        dlg.cancel();
        break;
    case Dialog::Folder:
        dlg.confirm(QFileInfo(file).absolutePath());
        break;
    }
}
