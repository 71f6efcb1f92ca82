#pragma once

#include <QString>
#include <functional>

class DialogComponent;
struct EditorState;
struct ListSnapshot;
class MessageBoxes;
class WordList;

// New, open, save, save under a new name and exit: the one word list of the main window as a document.
class DocumentCommands
{
public:
    DocumentCommands(EditorState& state, WordList& list, DialogComponent& dialogs, MessageBoxes& messages,
                     std::function<void()> endProgram);

    void newList();
    void openList();
    // The open command with a file given (a file dropped on the window): no dialog, the rest as after it.
    void openFile(const QString& path);
    void saveList();
    void saveListAs();
    void queryClose(bool& cancel);

    // Writes the list to the document's file; reports a failure and returns false.
    bool writeToFile();

private:
    // Writes the list taken when the command started to the file named there or chosen since.
    bool write(const ListSnapshot& taken);
    // The save offered by the new, open, exit and close commands. Returns false when the teacher dismissed the
    // question, or wanted to save and the save did not complete: the command that asked must stop.
    bool offerSave();
    bool saveAtPrompt(ListSnapshot taken);
    // Exit question and save offer; true when the program may end.
    bool confirmEnd();
    void takeChosenFile();
    void openChosen();

    EditorState& m_state;
    WordList& m_list;
    DialogComponent& m_dialogs;
    MessageBoxes& m_messages;
    std::function<void()> m_endProgram;
};
