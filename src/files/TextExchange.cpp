#include "files/TextExchange.h"

#include "core/DialogComponent.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "core/WordList.h"
#include "core/mdlVariablen.h"
#include "files/ListForWriting.h"
#include "files/TextExport.h"
#include "files/TextImport.h"

TextExchange::TextExchange(mdlVariablen& state, WordList& list, DialogComponent& dlgPfad, MessageBoxes& messages)
    : m_state(state), m_list(list), m_dlg(dlgPfad), m_messages(messages)
{
}

void TextExchange::subImport()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kImportTitle;
    m_dlg.Flags = DialogComponent::kHideReadOnly;
    if (!m_dlg.ShowOpen())
        return;
    const TextImport::ReadResult read = TextImport::read(m_dlg.FileName);
    // All lines go into the list in one change: the end state is that of appending them one by one.
    if (!read.lines.isEmpty()) {
        const QByteArray lines = TextImport::appendLines(QByteArray(), read.lines);
        m_list.appendToList(m_list.isListEmpty() ? lines : "\r\n" + lines);
    }
    if (!read.ok) {
        m_messages.error(Messages::kImportFailed);
        return;
    }
    m_state.blnGeaendert = kTrue;
}

void TextExchange::subExport()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kExportTitle;
    m_dlg.Flags = DialogComponent::kOverwritePrompt;
    if (!m_dlg.ShowSave())
        return;
    const QByteArray list = takeListForWriting(m_state, m_list);
    if (!TextExport::save(m_dlg.FileName, list).ok)
        m_messages.error(Messages::kExportFailed);
}
