#pragma once

#include <QStringList>

class QIODevice;
class QTextStream;

// The word tool behind velmo-rechtschreibung: checks words one per line, as the word-list box checks them,
// and prints for each "WORT<TAB>bekannt" or "WORT<TAB>unbekannt<TAB>V1, V2, …" with the suggestions in the
// context menu's order. With --auswertung it measures the check on a list instead: words spelled right, one a
// line, and misspellings as "FALSCH<TAB>RICHTIG<TAB># FEHLERART"; every third entry is held out, so that the
// figures of the two thirds a model was tuned on and of the third it never saw are printed apart.
class WordTool
{
public:
    // Runs the tool with its arguments (without the program's name): none, or the .aff file of the
    // dictionary to use, after "--auswertung LISTE" to measure the list. Returns the exit status: 0, or 2 when the
    // dictionary is missing or the arguments are wrong, with the reason on `err`.
    static int run(const QStringList& arguments, QIODevice& in, QTextStream& out, QTextStream& err);

    // Whether an entry of a measured list (counted from 0, comments left out) is in the held-out third.
    static bool heldOut(int entry) { return entry % 3 == 2; }
};
