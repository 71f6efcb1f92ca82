#pragma once

#include "core/EditorState.h"
#include "core/WordList.h"

#include <QByteArray>
#include <QString>
#include <utility>

// The list with its title and file name as one value, taken when a command starts: what a command prints, exports
// or saves is what the window held when the teacher gave it, whatever happens while the command waits.
struct ListSnapshot
{
    ListSnapshot(QByteArray list, QString title, QString path = QString())
        : list(std::move(list)), title(std::move(title)), path(std::move(path))
    {
    }

    QByteArray list;
    QString title;
    QString path;

    static ListSnapshot of(const EditorState& state, const WordList& list)
    {
        return {list.list(), state.document.title(), state.document.path()};
    }
};
