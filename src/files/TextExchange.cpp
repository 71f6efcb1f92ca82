#include "files/TextExchange.h"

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
#include "files/TextExport.h"
#include "files/TextImport.h"

namespace {

const FileDialog kImportDialog = FileDialog::toRead(FileKinds::text());
const FileDialog kExportDialog = FileDialog::toWrite(FileKinds::text());

} // namespace

TextExchange::TextExchange(EditorState& state, WordList& list, DialogComponent& dialogs, MessageBoxes& messages,
                           Progress& progress)
    : m_state(state), m_list(list), m_dialogs(dialogs), m_messages(messages), m_progress(progress)
{
}

void TextExchange::importText()
{
    if (kImportDialog.chooseToOpen(m_dialogs))
        importChosen();
}

void TextExchange::importFile(const QString& path)
{
    kImportDialog.applyChosen(m_dialogs, path);
    importChosen();
}

void TextExchange::importChosen()
{
    BusyCursor busy;
    TextImport::Result read = TextImport::read(m_list.list(), m_dialogs.fileName, m_progress);
    if (read.error.what == FileError::What::Cancelled)
        return; // nothing appended, and the list keeps its state
    // All lines go into the list in one change: the end state is that of appending them one by one.
    if (read.lines > 0)
        m_list.setList(read.list);
    read.list.clear();
    busy.restore();
    if (read.error.failed()) {
        m_messages.error(read.error.message(Messages::kImportFailed));
        return;
    }
    m_state.document.setModified(true);
}

void TextExchange::exportText()
{
    const ListSnapshot taken = ListSnapshot::of(m_state, m_list);
    kExportDialog.applyTo(m_dialogs);
    // The list's own name as a text file, never the word-list file itself.
    const QString proposed = ProposedName::asKind(taken.path, FileKinds::text());
    m_dialogs.fileName = proposed == taken.path ? QString() : proposed;
    if (!m_dialogs.showSave())
        return;
    const QByteArray list = takeListForWriting(m_state, m_list, taken.list);
    // The export's message stays the one line it was introduced with; the system's reason is not shown.
    if (TextExport::save(m_dialogs.fileName, list).failed())
        m_messages.error(Messages::kExportFailed);
}
