#pragma once

#include <QString>

class DialogComponent;
class MessageBoxes;
class Progress;
class WordList;
struct mdlVariablen;

// Import of plain-text files into the list and export of the list as a text file.
class TextExchange
{
public:
    TextExchange(mdlVariablen& state, WordList& list, DialogComponent& dlgPfad, MessageBoxes& messages,
                 Progress& progress);

    void subImport();
    void subExport();
    // The import with a file given (a file dropped on the window): no dialog, the rest as after it.
    void importFile(const QString& path);

private:
    void importChosen();

    mdlVariablen& m_state;
    WordList& m_list;
    DialogComponent& m_dlg;
    MessageBoxes& m_messages;
    Progress& m_progress;
};
