/*
 * Runs WordTool on the program arguments, reading stdin and writing UTF-8 to stdout and stderr,
 * and returns its result as the exit code, or 2 if stdin cannot be opened.
 */
#include "spelling/WordTool.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 2;
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    return WordTool::run(app.arguments().mid(1), in, out, err);
}
