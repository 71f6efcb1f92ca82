#pragma once

#include <QByteArray>

class WordList;
struct mdlVariablen;

// The list as saving and exporting write it, from the list `taken` when the command started. Before any key has
// passed the input rules and before any import, a list that ends in a line break loses it first, and the word list
// holds the shortened list.
QByteArray takeListForWriting(const mdlVariablen& state, WordList& list, const QByteArray& taken);
