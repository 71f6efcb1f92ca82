#pragma once

#include <QByteArray>
#include <QString>

// Generated word lists and text files, the same on every run.
namespace Workload {

// A word list of exactly `chars` list characters: records of 6 to 14 letters (umlauts and ß included),
// separated by CR LF, about 10 letters per record.
QByteArray list(int chars);

// A list of exactly `chars` list characters (at least 17) whose last record, 15 letters, is longer than all
// others but short enough not to wrap in the box: the widest line of the box.
QByteArray listEndingInWidestLine(int chars);

// `records` records in the same shape, separated by CR LF.
QByteArray records(int records);

// A UTF-8 text file of `lines` lines ended by CR LF, as a current editor saves a list of words.
QByteArray utf8TextFile(int lines);

// A path in the run's own temporary folder, removed when the program ends.
QString tempPath(const QString& name);

// Writes bytes to a file in the temporary folder and returns its path; empty on failure.
QString writeTempFile(const QString& name, const QByteArray& bytes);

} // namespace Workload
