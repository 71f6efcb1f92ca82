#pragma once

#include <QByteArray>

// The word list as the commands see it: Windows-1252 bytes, records separated by CR LF. The word-list box is one;
// the commands' tests use a plain list in memory.
class WordList
{
public:
    virtual ~WordList() = default;

    virtual QByteArray list() const = 0;
    // Replaces the whole list in one change.
    virtual void setList(const QByteArray& list) = 0;
    virtual bool isListEmpty() const = 0;
};
