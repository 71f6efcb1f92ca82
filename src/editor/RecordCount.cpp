#include "editor/RecordCount.h"

namespace RecordCount {

int count(const QByteArray& list)
{
    return 1 + int(list.count('\r'));
}

QString label(int records)
{
    return QString::number(records) + (records == 1 ? QStringLiteral(" Datensatz") : QStringLiteral(" Datensätze"));
}

} // namespace RecordCount
