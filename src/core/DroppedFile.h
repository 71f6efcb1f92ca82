#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// What files dropped on the word list run: a dropped file is a command, never text.
namespace DroppedFile {

enum class Command {
    None,   // refused: several files, a folder, a file elsewhere than on this machine, any other kind
    Open,   // one file of a kind whose drop opens it (a word list): the open command
    Import, // one file of a kind whose drop imports it (text): the import
};

struct Drop
{
    Command command = Command::None;
    QString path; // the local file, for Open and Import
};

// Decides from the names alone (FileKinds says what each kind runs), and whether the path is a folder; reading the file
// is the command's business.
Drop of(const QList<QUrl>& urls);

} // namespace DroppedFile
