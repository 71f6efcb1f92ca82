#include "files/DocumentCommands.h"

#include "core/BusyCursor.h"
#include "core/DialogComponent.h"
#include "core/EditorState.h"
#include "core/FileKinds.h"
#include "core/ListSnapshot.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "core/WordList.h"
#include "files/FileDialog.h"
#include "files/ListForWriting.h"
#include "files/ProposedName.h"
#include "files/WordListFile.h"

namespace {

const FileDialog kOpenDialog = FileDialog::toRead(FileKinds::wordList());
const FileDialog kSaveDialog = FileDialog::toWrite(FileKinds::wordList());

} // namespace

DocumentCommands::DocumentCommands(EditorState& state, WordList& list, DialogComponent& dialogs, MessageBoxes& messages,
                                   std::function<void()> endProgram)
    : m_state(state), m_list(list), m_dialogs(dialogs), m_messages(messages), m_endProgram(std::move(endProgram))
{
}

void DocumentCommands::takeChosenFile()
{
    m_state.document.setFile(m_dialogs.fileName, m_dialogs.fileTitle);
}

bool DocumentCommands::saveAtPrompt(ListSnapshot taken)
{
    if (taken.path.isEmpty()) {
        // Only filter and title are set; flags and proposed name stay as the dialog's last use left them, but a
        // name of another kind (an export's) is not proposed for the word list.
        m_dialogs.filter = FileKinds::wordList().dialogFilter();
        m_dialogs.dialogTitle = kSaveDialog.title;
        m_dialogs.fileName = ProposedName::ofKind(m_dialogs.fileName, FileKinds::wordList());
        if (!m_dialogs.showSave())
            return false;
        // The caption keeps what it named: only the file changes.
        m_state.document.setPath(m_dialogs.fileName);
        taken.path = m_state.document.path();
    }
    return write(taken);
}

bool DocumentCommands::offerSave()
{
    const ListSnapshot taken = ListSnapshot::of(m_state, m_list);
    switch (m_messages.question(Messages::kAskSave, MessageBoxes::Answer::Cancel)) {
    case MessageBoxes::Answer::Yes:
        return saveAtPrompt(taken);
    case MessageBoxes::Answer::No:
        return true;
    case MessageBoxes::Answer::Cancel:
        break;
    }
    return false; // dismissed: nothing is discarded
}

bool DocumentCommands::confirmEnd()
{
    if (m_messages.question(Messages::kAskExit, MessageBoxes::Answer::No) != MessageBoxes::Answer::Yes)
        return false;
    if (!m_list.isListEmpty() && m_state.document.isModified())
        return offerSave();
    return true;
}

bool DocumentCommands::writeToFile()
{
    return write(ListSnapshot::of(m_state, m_list));
}

bool DocumentCommands::write(const ListSnapshot& taken)
{
    const QByteArray list = takeListForWriting(m_state, m_list, taken.list);
    if (const FileError error = WordListFile::save(taken.path, list); error.failed()) {
        m_messages.error(error.message(Messages::kSaveFailed));
        return false;
    }
    m_state.document.setModified(false);
    return true;
}

void DocumentCommands::newList()
{
    if (m_state.document.isModified() && !offerSave())
        return;
    m_list.setList(QByteArray());
    m_state.document.beginNewList();
}

void DocumentCommands::openList()
{
    if (m_state.document.isModified() && !offerSave())
        return;
    if (kOpenDialog.chooseToOpen(m_dialogs))
        openChosen();
}

void DocumentCommands::openFile(const QString& path)
{
    if (m_state.document.isModified() && !offerSave())
        return;
    kOpenDialog.applyChosen(m_dialogs, path);
    openChosen();
}

void DocumentCommands::openChosen()
{
    BusyCursor busy;
    FileError error;
    const std::optional<QByteArray> list = WordListFile::open(m_dialogs.fileName, &error);
    if (!list) {
        busy.restore();
        m_messages.error(error.message(Messages::kOpenFailed));
        return;
    }
    takeChosenFile();
    m_list.setList(*list);
    m_state.document.setModified(false);
}

void DocumentCommands::saveList()
{
    ListSnapshot taken = ListSnapshot::of(m_state, m_list);
    if (taken.path.isEmpty()) {
        kSaveDialog.applyTo(m_dialogs);
        m_dialogs.fileName.clear();
        if (!m_dialogs.showSave())
            return;
        takeChosenFile();
        taken.path = m_state.document.path();
    }
    write(taken);
}

void DocumentCommands::saveListAs()
{
    ListSnapshot taken = ListSnapshot::of(m_state, m_list);
    kSaveDialog.applyTo(m_dialogs);
    m_dialogs.fileName = ProposedName::asKind(taken.path, FileKinds::wordList());
    if (!m_dialogs.showSave())
        return;
    takeChosenFile();
    taken.path = m_state.document.path();
    write(taken);
}

void DocumentCommands::queryClose(bool& cancel)
{
    if (!confirmEnd()) {
        cancel = true;
        return;
    }
    m_endProgram();
}
