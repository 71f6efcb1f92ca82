#pragma once

#include <QString>

class QFile;

// Opening a file the teacher chose, or the help file, for reading. Only a regular file is read: a FIFO, a device or
// a socket could block the program or never end, and a folder holds no list.
namespace RegularFile {

// A descriptor open for reading on path, or -1 when the path cannot be opened or names anything but a regular
// file. Never blocks: the type is checked on the opened descriptor, so the path cannot be swapped for something
// else between the check and the read. The caller closes it.
int openDescriptor(const QString& path);

// The same into file (which must not be open); false, and file left closed, on failure.
bool open(QFile& file, const QString& path);

} // namespace RegularFile
