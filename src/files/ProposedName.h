#pragma once

#include <QString>

struct FileKind;

// What a file dialog may propose. A dialog never proposes a name whose extension belongs to another kind of
// file: one Return and "Ja" at the replace question must not overwrite a word list with text, or the other way
// round.
namespace ProposedName {

// `path` unchanged when it is of the kind, else no name.
QString ofKind(const QString& path, const FileKind& kind);

// `path` with the kind's extension in place of its own ("/a/liste.kwl" -> "/a/liste.txt"), in the same folder;
// unchanged when it has that extension already, no name for no file name.
QString asKind(const QString& path, const FileKind& kind);

} // namespace ProposedName
