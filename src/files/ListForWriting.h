#pragma once

#include <QByteArray>

class WordListBox;
struct mdlVariablen;

// The list as saving and exporting write it. Before any key has passed the input rules and before any
// import, a list that ends in a line break loses it first, and the box shows the shortened list.
QByteArray takeListForWriting(const mdlVariablen& state, WordListBox& box);
