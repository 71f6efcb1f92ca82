#pragma once

#include <ostream>

class TableReporter;

// The one table of the benchmark program, in Markdown: every figure's median, its target and whether it holds.
namespace ResultTable {

// Returns the number of figures that could not be measured.
int print(std::ostream& out, const TableReporter& results);

} // namespace ResultTable
