#pragma once

#include <QByteArray>
#include <QString>

class DialogComponent;
class MessageBoxes;
class Printer;

// The print command of the main window: the word list on A4 pages under the file's title.
class PrintCommand
{
public:
    PrintCommand(DialogComponent& dlg, Printer& printer, MessageBoxes& messages);

    // Prints the list (Windows-1252, records separated by CR LF) after the print dialog. A cancelled dialog
    // ends quietly; a printer failure after it is reported, and nothing is passed on to the caller.
    void subDrucken(const QByteArray& list, const QString& strDateiTitel);

private:
    DialogComponent& m_dlg;
    Printer& m_printer;
    MessageBoxes& m_messages;
};
