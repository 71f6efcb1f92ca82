#include "print/PrintCommand.h"

#include "core/BusyCursor.h"
#include "core/Cp1252.h"
#include "core/DialogComponent.h"
#include "core/MessageBoxes.h"
#include "core/Messages.h"
#include "print/Printer.h"

#include <exception>

namespace {

constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
constexpr double kLeftMargin = 25.0;
constexpr double kHeadingTop = 20.0;
constexpr double kBreakBelow = 270.0;
constexpr double kFontSize = 11.0;

} // namespace

PrintCommand::PrintCommand(DialogComponent& dlg, Printer& printer, MessageBoxes& messages)
    : m_dlg(dlg), m_printer(printer), m_messages(messages)
{
}

void PrintCommand::subDrucken(const QByteArray& list, const QString& strDateiTitel)
{
    m_dlg.Flags = DialogComponent::kNoPageNums | DialogComponent::kHidePrintToFile;
    if (!m_dlg.ShowPrinter())
        return;

    try {
        BusyCursor busy; // gone before the message below: the handler runs after the try block is left
        m_printer.setScaleMillimetres();
        m_printer.setScaleHeight(kPageHeight);
        m_printer.setScaleWidth(kPageWidth);
        m_printer.setCurrentX(kLeftMargin);
        m_printer.setCurrentY(kHeadingTop);
        m_printer.setFontName(QStringLiteral("Arial"));
        m_printer.setFontSize(kFontSize);
        m_printer.printLine(Cp1252::encode(strDateiTitel));
        m_printer.printLine(QByteArray());
        m_printer.setCurrentX(kLeftMargin);

        // Character by character: the CR of a CR LF ends the line at x 0, the LF brings it to the margin.
        const int length = int(list.size());
        for (int i = 0; i < length; ++i) {
            const char ch = list.at(i);
            if (ch == '\n')
                m_printer.setCurrentX(kLeftMargin);
            else
                m_printer.printText(QByteArray(1, ch));
            if (m_printer.currentY() > kBreakBelow)
                m_printer.newPage();
        }
        m_printer.endDoc();
    } catch (const std::exception&) {
        // The teacher confirmed the dialog and expects paper; say that none will come.
        m_messages.error(Messages::kPrintFailed);
    }
}
