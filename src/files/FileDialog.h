#pragma once

#include <QString>

class DialogComponent;
struct FileKind;

// What a file command shows in the dialog: the kind of file, the dialog's title and its options.
struct FileDialog
{
    const FileKind* kind = nullptr;
    QString title;
    int flags = 0;

    // The dialog that chooses a file of the kind to read (open, import) or to write (save, export).
    static FileDialog toRead(const FileKind& kind);
    static FileDialog toWrite(const FileKind& kind);

    // Sets the dialog's properties; the name it proposes is the command's to set.
    void applyTo(DialogComponent& dlg) const;
    // The open dialog, proposing the last name chosen if it is of this kind; true when the teacher chose a file.
    bool chooseToOpen(DialogComponent& dlg) const;
    // A file given without the dialog (one dropped on the window): the properties as choosing it there leaves them,
    // so the caption and the next dialog read them as after a choice.
    void applyChosen(DialogComponent& dlg, const QString& path) const;
};
