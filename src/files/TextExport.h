#pragma once

#include "files/FileWrite.h"

#include <QByteArray>
#include <QString>

// Plain-text export: the list as Windows-1252 text, every line ended by CR LF.
namespace TextExport {

// The list followed by one CR LF.
QByteArray bytes(const QByteArray& list);

// Atomic, like saving a word list: a failed export (WriteFailed) leaves an existing file as it was.
FileError save(const QString& path, const QByteArray& list);

} // namespace TextExport
