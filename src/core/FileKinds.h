#pragma once

#include "core/DroppedFile.h"

#include <QList>
#include <QString>

// A kind of file the program reads or writes: what its dialogs show, which names belong to it and what a file of
// it dropped on the list runs. Each kind is spelled out once, in FileKinds.
struct FileKind
{
    QString extension;   // without the dot: "kwl"
    QString description; // the filter's name the file dialog shows
    QString nameFilter;  // the pattern the dialog lists: "*.kwl"
    QString openTitle;   // the title of the dialog that chooses a file to read
    QString saveTitle;   // the title of the dialog that chooses a file to write
    DroppedFile::Command drop = DroppedFile::Command::None;

    // "description|pattern", as the dialog component takes its filter.
    QString dialogFilter() const;
    // Whether the path's last extension is this kind's. File systems here tell case apart, but a name ending in
    // ".KWL" is still a word list to the teacher.
    bool isKindOf(const QString& path) const;
};

namespace FileKinds {

// The .kwl word list the student program reads.
const FileKind& wordList();
// Plain text for import and export.
const FileKind& text();
// Every kind, word list first.
const QList<FileKind>& all();

// The kind a path's extension names, or none.
const FileKind* ofPath(const QString& path);
// The kind whose dialog filter this is, or none.
const FileKind* ofDialogFilter(const QString& filter);

} // namespace FileKinds
