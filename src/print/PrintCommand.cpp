#include "print/PrintCommand.h"

#include "core/BusyCursor.h"
#include "core/Cp1252.h"
#include "core/DialogComponent.h"
#include "core/FileKinds.h"
#include "core/ListSnapshot.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "print/Printer.h"

#include <exception>

namespace {

constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
constexpr double kLeftMargin = 25.0;
constexpr double kHeadingTop = 20.0;
constexpr double kBreakBelow = 270.0;
constexpr double kFontSize = 11.0;
// Progress is reported at every new page and at least this often, for records wider than the page.
constexpr int kReportEvery = 1024;

} // namespace

PrintCommand::PrintCommand(DialogComponent& dlg, Printer& printer, MessageBoxes& messages, Progress& progress)
    : m_dialogs(dlg), m_printer(printer), m_messages(messages), m_progress(progress)
{
}

QString PrintCommand::jobName(const QString& title)
{
    QString name = title;
    const QString extension = u'.' + FileKinds::wordList().extension;
    if (name.endsWith(extension, Qt::CaseInsensitive))
        name.chop(extension.size());
    return name.isEmpty() ? kUnsavedJobName : name;
}

void PrintCommand::printList(const ListSnapshot& taken)
{
    const QByteArray& list = taken.list;
    // Qt's print dialog looks up the printers first, and waits minutes on a printing system that does not answer.
    BusyCursor asking;
    const bool answers = m_printer.systemAnswers();
    asking.restore();
    if (!answers) {
        m_messages.error(Messages::kPrintFailed);
        return;
    }
    m_dialogs.flags = DialogComponent::kNoPageNums | DialogComponent::kHidePrintToFile;
    if (!m_dialogs.showPrinter())
        return;

    try {
        BusyCursor busy; // gone before the message below: the handler runs after the try block is left
        const int length = int(list.size());
        // Ends the progress when the job ends however it ends, before any message is shown.
        const ProgressScope progress(m_progress, Messages::kPrintProgress, length);
        m_printer.setDocumentName(jobName(taken.title));
        m_printer.setScaleMillimetres();
        m_printer.setScaleHeight(kPageHeight);
        m_printer.setScaleWidth(kPageWidth);
        m_printer.setCurrentX(kLeftMargin);
        m_printer.setCurrentY(kHeadingTop);
        m_printer.setFontName(QStringLiteral("Arial"));
        m_printer.setFontSize(kFontSize);
        m_printer.printLine(Cp1252::encode(taken.title));
        m_printer.printLine(QByteArray());
        m_printer.setCurrentX(kLeftMargin);

        // Character by character: the CR of a CR LF ends the line at x 0, the LF brings it to the margin.
        for (int i = 0; i < length; ++i) {
            const char ch = list.at(i);
            if (ch == '\n')
                m_printer.setCurrentX(kLeftMargin);
            else
                m_printer.printText(QByteArray(1, ch));
            bool report = (i + 1) % kReportEvery == 0;
            if (m_printer.currentY() > kBreakBelow) {
                m_printer.newPage();
                report = true;
            }
            if (report && !m_progress.advance(i + 1)) {
                m_printer.abort(); // cancelled by the teacher: nothing is printed, and that needs no message
                return;
            }
        }
        if (!m_progress.advance(length)) {
            m_printer.abort();
            return;
        }
        m_printer.endDoc();
    } catch (const std::exception&) {
        // The teacher confirmed the dialog and expects paper; say that none will come.
        m_messages.error(Messages::kPrintFailed);
    }
}
