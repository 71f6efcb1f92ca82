#pragma once

#include <QString>

class QFile;

// Opening a file the teacher chose, for reading. Only a regular file is read: a FIFO, a device or a socket could
// block the program or never end, and a folder holds no list.
namespace RegularFile {

// Opens path into file (which must not be open) for reading. False, and file left closed, when the path cannot be
// opened or names anything but a regular file. Never blocks: the type is checked on the opened descriptor, so the
// path cannot be swapped for something else between the check and the read.
bool open(QFile& file, const QString& path);

} // namespace RegularFile
