#pragma once

#include <QByteArray>
#include <QString>

namespace RecordCount {

// 1 plus the number of carriage returns: every line is a record, an empty last one included.
int count(const QByteArray& list);

// "1 Datensatz", "N Datensätze".
QString label(int records);

} // namespace RecordCount
