#include "files/TextExport.h"

namespace TextExport {

QByteArray bytes(const QByteArray& list)
{
    return list + "\r\n";
}

WordListFile::SaveResult save(const QString& path, const QByteArray& list)
{
    return WordListFile::replaceFile(path, bytes(list));
}

} // namespace TextExport
