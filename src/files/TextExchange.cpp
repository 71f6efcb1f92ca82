#include "files/TextExchange.h"

#include "app/BusyCursor.h"
#include "app/MessageBoxes.h"
#include "app/Messages.h"
#include "editor/WordListBox.h"
#include "editor/mdlVariablen.h"
#include "files/DialogComponent.h"
#include "files/ListForWriting.h"
#include "files/TextExport.h"
#include "files/TextImport.h"

namespace {

// A file refused by a bound gets a second line saying why.
QString importFailure(TextImport::Problem problem)
{
    switch (problem) {
    case TextImport::Problem::TooLarge:
        return Messages::kImportFailed + u'\n' + Messages::kImportTooLarge;
    case TextImport::Problem::LineTooLong:
        return Messages::kImportFailed + u'\n' + Messages::kImportLineTooLong;
    case TextImport::Problem::None:
    case TextImport::Problem::Unreadable:
        break;
    }
    return Messages::kImportFailed;
}

} // namespace

TextExchange::TextExchange(mdlVariablen& state, WordListBox& box, DialogComponent& dlgPfad, MessageBoxes& messages)
    : m_state(state), m_box(box), m_dlg(dlgPfad), m_messages(messages)
{
}

void TextExchange::subImport()
{
    m_dlg.Filter = kFilter;
    m_dlg.DialogTitle = kImportTitle;
    m_dlg.Flags = DialogComponent::kHideReadOnly;
    if (!m_dlg.ShowOpen())
        return;
    BusyCursor busy;
    TextImport::Result read = TextImport::read(m_box.list(), m_dlg.FileName);
    // All lines go into the box in one change: the end state is that of appending them one by one.
    if (read.lines > 0)
        m_box.setList(read.list);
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
    if (!m_dlg.ShowSave())
        return;
    const QByteArray list = takeListForWriting(m_state, m_box);
    if (!TextExport::save(m_dlg.FileName, list).ok)
        m_messages.error(Messages::kExportFailed);
}
