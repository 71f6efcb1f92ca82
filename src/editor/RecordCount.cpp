/*
 * Builds the German label for a count of records, using the singular only when the count is
 * exactly one.
 */
#include "editor/RecordCount.h"

namespace RecordCount {

QString label(int records)
{
    return QString::number(records) + (records == 1 ? QStringLiteral(" Datensatz") : QStringLiteral(" Datensätze"));
}

} // namespace RecordCount
