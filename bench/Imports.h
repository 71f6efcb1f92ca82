#pragma once

#include <QString>

class BenchWindow;

// The program's import as the file benchmarks drive it, for the comparisons with the bare widget.

// A UTF-8 text file of `lines` lines in the run's temporary folder; empty on failure.
QString importFile(int lines);

// Imports the file into the empty box through the import button; the milliseconds from the click to the painted
// box, negative when the lines did not arrive. The box is emptied again afterwards.
double importOnce(BenchWindow& w, const QString& path, int lines);
