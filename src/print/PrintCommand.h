#pragma once

#include <QByteArray>
#include <QString>

struct ListSnapshot;
class DialogComponent;
class MessageBoxes;
class Printer;
class Progress;

// The print command of the main window: the word list on A4 pages under the file's title.
class PrintCommand
{
public:
    static inline const QString kUnsavedJobName = QStringLiteral("Neue Wortliste");

    // The job's name in the printing system: the title the heading shows, without ".kwl", or kUnsavedJobName.
    static QString jobName(const QString& title);

    PrintCommand(DialogComponent& dlg, Printer& printer, MessageBoxes& messages, Progress& progress);

    // Prints the list (Windows-1252, records separated by CR LF) under its title, both as taken when the command
    // started, after the print dialog. A printing system that does not answer is reported before the dialog. A
    // cancelled dialog ends quietly, and so does a job the teacher cancels while it is drawn (nothing of it is
    // printed); a printer failure is reported, and nothing is passed on to the caller.
    void printList(const ListSnapshot& taken);

private:
    DialogComponent& m_dialogs;
    Printer& m_printer;
    MessageBoxes& m_messages;
    Progress& m_progress;
};
