#pragma once

#include "core/WordList.h"

// A word list in memory, for the commands' tests without a window.
class MemoryWordList : public WordList
{
public:
    explicit MemoryWordList(const QByteArray& list = QByteArray()) : m_list(list) {}

    QByteArray list() const override { return m_list; }
    void setList(const QByteArray& list) override
    {
        m_list = list;
        ++changes;
    }
    bool isListEmpty() const override { return m_list.isEmpty(); }

    int changes = 0; // how often the list was replaced, each one change

private:
    QByteArray m_list;
};
