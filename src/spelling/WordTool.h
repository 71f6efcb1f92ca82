#pragma once

#include <QStringList>

class QIODevice;
class QTextStream;

// The word tool behind velmo-rechtschreibung: checks words one per line, as the word-list box checks them,
// and prints for each "WORT<TAB>bekannt" or "WORT<TAB>unbekannt<TAB>V1, V2, …" with the suggestions in the
// context menu's order.
class WordTool
{
public:
    // Runs the tool with its arguments (without the program's name): none, or the .aff file of the
    // dictionary to use. Returns the exit status: 0, or 2 when the dictionary is missing or the arguments
    // are wrong, with the reason on `err`.
    static int run(const QStringList& arguments, QIODevice& in, QTextStream& out, QTextStream& err);
};
