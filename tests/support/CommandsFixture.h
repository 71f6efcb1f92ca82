#pragma once

#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "FakeProgress.h"
#include "MemoryWordList.h"
#include "core/EditorState.h"
#include "files/DocumentCommands.h"
#include "files/TextExchange.h"

#include <QFileInfo>

// The file commands without a window: a word list in memory, fresh shared state, scripted dialogs and questions,
// the caption and the program's end recorded.
struct CommandsFixture
{
    static inline const QString kCaptionBefore = QStringLiteral("caption before");

    EditorState state;
    MemoryWordList list;
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    QString caption = kCaptionBefore;
    int programEnds = 0;
    DocumentCommands documents{state, list, dlg, messages, [this] { ++programEnds; }};
    // The caption as a window following the document's signal would show it.
    QMetaObject::Connection captionFollows = QObject::connect(&state.document, &DocumentState::captionChanged,
                                                              [this](const QString& text) { caption = text; });
    FakeProgress progress;
    TextExchange exchange{state, list, dlg, messages, progress};

    // The list as opened from `path` before the command under test: the document names the file and its title;
    // the caption is watched from here on.
    void openedAs(const QString& path)
    {
        state.document.setFile(path, QFileInfo(path).fileName());
        caption = kCaptionBefore;
    }
};
