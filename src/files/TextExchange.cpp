#include "files/TextExchange.h"

#include "core/BusyCursor.h"
#include "core/DialogComponent.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "core/WordList.h"
#include "core/mdlVariablen.h"
#include "files/ListForWriting.h"
#include "files/ProposedName.h"
#include "files/TextExport.h"
#include "files/TextImport.h"

#include <QFileInfo>

namespace {

// A file refused by a bound gets a second line saying why.
QString importFailure(TextImport::Problem problem)
{
    switch (problem) {
    case TextImport::Problem::TooLarge:
        return Messages::kImportFailed + u'\n' + Messages::kImportTooLarge;
    case TextImport::Problem::ListTooLong:
        return Messages::kImportFailed + u'\n' + Messages::kListTooLong;
    case TextImport::Problem::LineTooLong:
        return Messages::kImportFailed + u'\n' + Messages::kImportLineTooLong;
    case TextImport::Problem::None:
    case TextImport::Problem::Unreadable:
    case TextImport::Problem::Cancelled:
        break;
    }
    return Messages::kImportFailed;
}

} // namespace

TextExchange::TextExchange(mdlVariablen& state, WordList& list, DialogComponent& dlgPfad, MessageBoxes& messages,
                           Progress& progress)
    : m_state(state), m_list(list), m_dlg(dlgPfad), m_messages(messages), m_progress(progress)
{
}

void TextExchange::subImport()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kImportTitle;
    m_dlg.Flags = DialogComponent::kHideReadOnly;
    m_dlg.FileName = ProposedName::ofKind(m_dlg.FileName, kFilter);
    if (!m_dlg.ShowOpen())
        return;
    importChosen();
}

void TextExchange::importFile(const QString& path)
{
    // The dialog's properties as a choice in it would leave them, so the next dialog starts from here too.
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kImportTitle;
    m_dlg.Flags = DialogComponent::kHideReadOnly;
    m_dlg.FileName = path;
    m_dlg.FileTitle = QFileInfo(path).fileName();
    importChosen();
}

void TextExchange::importChosen()
{
    BusyCursor busy;
    TextImport::Result read = TextImport::read(m_list.list(), m_dlg.FileName, m_progress);
    if (read.problem == TextImport::Problem::Cancelled)
        return; // nothing appended, and the list keeps its state
    // All lines go into the list in one change: the end state is that of appending them one by one.
    if (read.lines > 0)
        m_list.setList(read.list);
    read.list.clear();
    busy.restore();
    if (read.problem != TextImport::Problem::None) {
        m_messages.error(importFailure(read.problem));
        return;
    }
    m_state.blnGeaendert = kTrue;
}

void TextExchange::subExport()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kExportTitle;
    m_dlg.Flags = DialogComponent::kOverwritePrompt;
    // The list's own name as a text file, never the word-list file itself.
    const QString proposed = ProposedName::asKind(m_state.strDateiPfad, kFilter);
    m_dlg.FileName = proposed == m_state.strDateiPfad ? QString() : proposed;
    if (!m_dlg.ShowSave())
        return;
    const QByteArray list = takeListForWriting(m_state, m_list);
    if (!TextExport::save(m_dlg.FileName, list).ok)
        m_messages.error(Messages::kExportFailed);
}
