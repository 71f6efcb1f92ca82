#pragma once

#include <QString>

class DialogComponent;
struct EditorState;
class MessageBoxes;
class Progress;
class WordList;

// Import of plain-text files into the list and export of the list as a text file.
class TextExchange
{
public:
    TextExchange(EditorState& state, WordList& list, DialogComponent& dialogs, MessageBoxes& messages,
                 Progress& progress);

    void importText();
    void exportText();
    // The import with a file given (a file dropped on the window): no dialog, the rest as after it.
    void importFile(const QString& path);

private:
    void importChosen();

    EditorState& m_state;
    WordList& m_list;
    DialogComponent& m_dialogs;
    MessageBoxes& m_messages;
    Progress& m_progress;
};
