#include "files/DocumentCommands.h"

#include "core/BusyCursor.h"
#include "core/DialogComponent.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "core/WordList.h"
#include "core/mdlVariablen.h"
#include "files/ListForWriting.h"
#include "files/ProposedName.h"
#include "files/WordListFile.h"

#include <QFileInfo>

namespace {

// The failure message: what went wrong on a line of its own below it, where there is something to say.
QString saveFailedMessage(const WordListFile::SaveResult& result)
{
    QString reason;
    switch (result.problem) {
    case WordListFile::Problem::TooLong:
        reason = Messages::kSaveTooLong;
        break;
    case WordListFile::Problem::Unstorable:
        reason = Messages::kSaveUnstorable;
        break;
    case WordListFile::Problem::WriteFailed:
        reason = result.systemReason;
        break;
    case WordListFile::Problem::None:
        break;
    }
    return reason.isEmpty() ? Messages::kSaveFailed : Messages::kSaveFailed + u'\n' + reason;
}

} // namespace

DocumentCommands::DocumentCommands(mdlVariablen& state, WordList& list, DialogComponent& dlgPfad,
                                   MessageBoxes& messages, std::function<void(const QString&)> setCaption,
                                   std::function<void()> endProgram)
    : m_state(state), m_list(list), m_dlg(dlgPfad), m_messages(messages), m_setCaption(std::move(setCaption)),
      m_endProgram(std::move(endProgram))
{
}

void DocumentCommands::takeChosenFile()
{
    m_state.strDateiPfad = m_dlg.FileName;
    m_state.strDateiTitel = m_dlg.FileTitle;
    m_setCaption(kFileCaptionPrefix + m_state.strDateiTitel);
}

bool DocumentCommands::saveAtPrompt()
{
    if (m_state.strDateiPfad.isEmpty()) {
        // Only filter and title are set; flags and proposed name stay as the dialog's last use left them, but a
        // name of another kind (an export's) is not proposed for the word list.
        m_dlg.Filter = kFilter;
        m_dlg.DialogTitle = kSaveTitle;
        m_dlg.FileName = ProposedName::ofKind(m_dlg.FileName, kFilter);
        if (!m_dlg.ShowSave())
            return false;
        m_state.strDateiPfad = m_dlg.FileName;
    }
    return subSpeichern();
}

bool DocumentCommands::offerSave()
{
    switch (m_messages.question(Messages::kAskSave, MessageBoxes::Answer::Cancel)) {
    case MessageBoxes::Answer::Yes:
        return saveAtPrompt();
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
    if (!m_list.isListEmpty() && m_state.blnGeaendert == kTrue)
        return offerSave();
    return true;
}

bool DocumentCommands::subSpeichern()
{
    const QByteArray list = takeListForWriting(m_state, m_list);
    const WordListFile::SaveResult result = WordListFile::save(m_state.strDateiPfad, list);
    if (!result.ok()) {
        m_messages.error(saveFailedMessage(result));
        return false;
    }
    m_state.blnGeaendert = kFalse;
    return true;
}

void DocumentCommands::subNeu()
{
    if (m_state.blnGeaendert == kTrue && !offerSave())
        return;
    m_list.setList(QByteArray());
    m_state.strDateiPfad.clear();
    m_setCaption(kNewListCaption);
}

void DocumentCommands::setOpenDialog()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kOpenTitle;
    m_dlg.Flags = DialogComponent::kHideReadOnly;
}

void DocumentCommands::subOeffnen()
{
    if (m_state.blnGeaendert == kTrue && !offerSave())
        return;
    setOpenDialog();
    m_dlg.FileName = ProposedName::ofKind(m_dlg.FileName, kFilter);
    if (!m_dlg.ShowOpen())
        return;
    openChosen();
}

void DocumentCommands::openFile(const QString& path)
{
    if (m_state.blnGeaendert == kTrue && !offerSave())
        return;
    // The dialog's properties as a choice in it would leave them: the file caption and the save dialog of a
    // later prompt read them.
    setOpenDialog();
    m_dlg.FileName = path;
    m_dlg.FileTitle = QFileInfo(path).fileName();
    openChosen();
}

void DocumentCommands::openChosen()
{
    BusyCursor busy;
    QString reason;
    const std::optional<QByteArray> list = WordListFile::open(m_dlg.FileName, &reason);
    if (!list) {
        busy.restore();
        m_messages.error(reason.isEmpty() ? Messages::kOpenFailed : Messages::kOpenFailed + u'\n' + reason);
        return;
    }
    takeChosenFile();
    m_list.setList(*list);
    m_state.blnGeaendert = kFalse;
}

void DocumentCommands::subDateiSpeichern()
{
    if (m_state.strDateiPfad.isEmpty()) {
        m_dlg.Filter = kFilter;
        m_dlg.DialogTitle = kSaveTitle;
        m_dlg.Flags = DialogComponent::kOverwritePrompt;
        m_dlg.FileName.clear();
        if (!m_dlg.ShowSave())
            return;
        takeChosenFile();
    }
    subSpeichern();
}

void DocumentCommands::subDateiSpeichernUnter()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kSaveTitle;
    m_dlg.Flags = DialogComponent::kOverwritePrompt;
    m_dlg.FileName = ProposedName::asKind(m_state.strDateiPfad, kFilter);
    if (!m_dlg.ShowSave())
        return;
    takeChosenFile();
    subSpeichern();
}

void DocumentCommands::subBeenden()
{
    if (confirmEnd())
        m_endProgram();
}

void DocumentCommands::Form_QueryUnload(bool& cancel)
{
    if (!confirmEnd()) {
        cancel = true;
        return;
    }
    m_endProgram();
}
