#pragma once

#include <QByteArray>

struct EditorState;
class WordList;

// The list as saving and exporting write it, from the list `taken` when the command started. Before any key has
// passed the input rules and before any import, a list that ends in a line break loses it first, and the word list
// holds the shortened list.
QByteArray takeListForWriting(const EditorState& state, WordList& list, const QByteArray& taken);
