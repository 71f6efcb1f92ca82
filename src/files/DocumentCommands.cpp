#include "files/DocumentCommands.h"

#include "core/DialogComponent.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "core/mdlVariablen.h"
#include "editor/WordListBox.h"
#include "files/ListForWriting.h"
#include "files/WordListFile.h"

DocumentCommands::DocumentCommands(mdlVariablen& state, WordListBox& box, DialogComponent& dlgPfad,
                                   MessageBoxes& messages, std::function<void(const QString&)> setCaption,
                                   std::function<void()> endProgram)
    : m_state(state), m_box(box), m_dlg(dlgPfad), m_messages(messages), m_setCaption(std::move(setCaption)),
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
        // Only filter and title are set; flags and proposed name stay as the dialog's last use left them.
        m_dlg.Filter = kFilter;
        m_dlg.DialogTitle = kSaveTitle;
        if (!m_dlg.ShowSave())
            return false;
        m_state.strDateiPfad = m_dlg.FileName;
    }
    return subSpeichern();
}

bool DocumentCommands::offerSave()
{
    if (!m_messages.question(Messages::kAskSave))
        return true;
    return saveAtPrompt();
}

bool DocumentCommands::confirmEnd()
{
    if (!m_messages.question(Messages::kAskExit))
        return false;
    if (!m_box.isListEmpty() && m_state.blnGeaendert == kTrue)
        return offerSave();
    return true;
}

bool DocumentCommands::subSpeichern()
{
    const QByteArray list = takeListForWriting(m_state, m_box);
    const WordListFile::SaveResult result = WordListFile::save(m_state.strDateiPfad, list);
    if (!result.ok) {
        m_messages.error(result.reason.isEmpty() ? Messages::kSaveFailed
                                                 : Messages::kSaveFailed + u'\n' + result.reason);
        return false;
    }
    m_state.blnGeaendert = kFalse;
    return true;
}

void DocumentCommands::subNeu()
{
    if (m_state.blnGeaendert == kTrue && !offerSave())
        return;
    m_box.setList(QByteArray());
    m_state.strDateiPfad.clear();
    m_setCaption(kNewListCaption);
}

void DocumentCommands::subOeffnen()
{
    if (m_state.blnGeaendert == kTrue && !offerSave())
        return;
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kOpenTitle;
    m_dlg.Flags = DialogComponent::kHideReadOnly;
    if (!m_dlg.ShowOpen())
        return;
    const std::optional<QByteArray> list = WordListFile::open(m_dlg.FileName);
    if (!list) {
        m_messages.error(Messages::kOpenFailed);
        return;
    }
    takeChosenFile();
    m_box.setList(*list);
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
    m_dlg.FileName = m_state.strDateiPfad;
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
