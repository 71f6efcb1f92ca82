/*
 * Ends the list with one CR LF and replaces the file with that.
 */
#include "files/TextExport.h"

namespace TextExport {

QByteArray bytes(const QByteArray& list)
{
    return list + "\r\n";
}

FileError save(const QString& path, const QByteArray& list)
{
    return FileWrite::replaceFile(path, bytes(list));
}

} // namespace TextExport
