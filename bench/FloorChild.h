#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

// The bare widget's side of the fresh-process figures: the bench program runs itself with
// "--child floor <file> <width> <height> <font>", which shows a FloorWindow, imports the file into it, types a
// letter and reports the import time and the peak resident memory.
namespace FloorChild {

// Runs that child and returns its exit code; -1 when this is no floor child run.
int runIfChild(int argc, char** argv);

// The arguments for ChildRuns::spawn.
QStringList arguments(const QString& path, const QSize& size, const QFont& font);

} // namespace FloorChild
