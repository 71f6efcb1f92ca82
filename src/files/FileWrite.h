#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QString>

// Writing bytes to a device, and replacing a file atomically: what saving and exporting share.
namespace FileWrite {

// Replaces the file at path by bytes: on failure (WriteFailed) the previous file stays as it was. An empty path
// fails without a system reason. The new content is written to an unnamed file, which gets a hidden name beside
// the file (".name.XXXXXX") only for the moment before it replaces it; a process killed in that moment leaves
// the hidden name behind, and the next replacement of the same file removes it.
FileError replaceFile(const QString& path, const QByteArray& bytes);

// Whether `entry` is a name replaceFile() gives the new content of `fileName` for a moment.
bool isHiddenCopyName(const QString& entry, const QString& fileName);

} // namespace FileWrite
