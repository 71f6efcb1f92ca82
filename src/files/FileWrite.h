#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writing bytes to a device, and replacing a file atomically: what saving and exporting share.
namespace FileWrite {

// All bytes, however few a device accepts at a time; only an error or a stall ends the write early (WriteFailed).
FileError writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the file at path by bytes: on failure (WriteFailed) the previous file stays as it was. An empty path
// fails without a system reason. The new content is written to an unnamed file, which gets a hidden name beside
// the file (".name.XXXXXX") only for the moment before it replaces it; a process killed in that moment leaves
// the hidden name behind, and the next replacement of the same file removes it.
FileError replaceFile(const QString& path, const QByteArray& bytes);

// For fault tests: called with the hidden name once the new content has it, just before it replaces the file.
// The hook may end the process there. Empty by default.
void setBeforeReplaceHook(std::function<void(const QString& hiddenPath)> hook);

// Whether `entry` is a name replaceFile() gives the new content of `fileName` for a moment.
bool isHiddenCopyName(const QString& entry, const QString& fileName);

} // namespace FileWrite
