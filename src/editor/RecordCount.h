#pragma once

#include <QString>

namespace RecordCount {

// "1 Datensatz", "N Datensätze".
QString label(int records);

} // namespace RecordCount
