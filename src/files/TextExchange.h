#pragma once

#include <QString>

class DialogComponent;
class MessageBoxes;
class WordList;
struct mdlVariablen;

// Import of plain-text files into the list and export of the list as a text file.
class TextExchange
{
public:
    static inline const QString kFilter = QStringLiteral("*.txt|*.txt");
    static inline const QString kImportTitle = QStringLiteral("txt-Datei öffnen");
    static inline const QString kExportTitle = QStringLiteral("txt-Datei exportieren");

    TextExchange(mdlVariablen& state, WordList& list, DialogComponent& dlgPfad, MessageBoxes& messages);

    void subImport();
    void subExport();

private:
    mdlVariablen& m_state;
    WordList& m_list;
    DialogComponent& m_dlg;
    MessageBoxes& m_messages;
};
