#include "app/QtDialogComponent.h"

#include "core/FileKinds.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// A word list is printed once, whatever the print dialog says, so the dialog offers no copy count. Qt's dialog has
// no option for that, and with CUPS it shows the page range even without QAbstractPrintDialog::PrintPageRange (as
// a choice for the printing system), so both are taken out each time the dialog is shown, after Qt has set up its
// widgets for showing.
class PrintDialogTrim : public QObject
{
public:
    explicit PrintDialogTrim(bool noPageRange) : m_noPageRange(noPageRange) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            trim(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void trim(QWidget* dialog) const
    {
        if (auto* copies = dialog->findChild<QAbstractSpinBox*>(QStringLiteral("copies"))) {
            copies->setEnabled(false);
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->buddy() == copies)
                    label->setEnabled(false);
            }
        }
        if (auto* collate = dialog->findChild<QCheckBox*>(QStringLiteral("collate"))) {
            collate->setEnabled(false);
            collate->hide();
        }
        if (auto* range = dialog->findChild<QGroupBox*>(QStringLiteral("gbPrintRange")); range && m_noPageRange)
            range->hide();
    }

    bool m_noPageRange;
};

// See QtDialogComponent::showPrinter().
class CheckedPrintDialog : public QPrintDialog
{
public:
    CheckedPrintDialog(QPrinter* printer, QWidget* parent, const std::function<bool()>& systemAnswers)
        : QPrintDialog(printer, parent), m_printer(printer), m_systemAnswers(systemAnswers)
    {
    }

    void accept() override
    {
        if (!m_systemAnswers || m_systemAnswers()) {
            QPrintDialog::accept();
            return;
        }
        // A PDF printer without a file: nothing more is asked of the printing system, and the job cannot begin.
        m_printer->setOutputFileName(QString());
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        QDialog::accept();
    }

private:
    QPrinter* m_printer;
    const std::function<bool()>& m_systemAnswers;
};

} // namespace

QtDialogComponent::QtDialogComponent(std::function<QPrinter*()> newPrinter, QWidget* parent,
                                     std::function<bool()> systemAnswers)
    : m_newPrinter(std::move(newPrinter)), m_parent(parent), m_systemAnswers(std::move(systemAnswers))
{
}

QString QtDialogComponent::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
    return out.join(QStringLiteral(";;"));
}

bool QtDialogComponent::showFileDialog(bool save)
{
    QFileDialog dialog(m_parent, dialogTitle);
    dialog.setNameFilter(qtFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Replacing a file always asks first, also for the save offered at a prompt, whose option bits are
    // those of the dialog's previous use.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (save) {
        // Like the platform's save dialog: a name typed without extension gets the kind's.
        if (const FileKind* kind = FileKinds::ofDialogFilter(filter))
            dialog.setDefaultSuffix(kind->extension);
    }

    const QFileInfo proposed(fileName);
    if (!fileName.isEmpty() && proposed.isAbsolute())
        dialog.setDirectory(proposed.absolutePath());
    else if (!initialFolder.isEmpty())
        dialog.setDirectory(initialFolder);
    if (!fileName.isEmpty())
        dialog.selectFile(proposed.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    fileTitle = QFileInfo(fileName).fileName();
    return true;
}

bool QtDialogComponent::showOpen()
{
    return showFileDialog(false);
}

bool QtDialogComponent::showSave()
{
    return showFileDialog(true);
}

bool QtDialogComponent::showPrinter()
{
    QPrinter* printer = m_newPrinter ? m_newPrinter() : nullptr;
    if (!printer)
        return false;
    CheckedPrintDialog dialog(printer, m_parent, m_systemAnswers);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(flags & kNoPageNums))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & kHidePrintToFile))
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    PrintDialogTrim trim(flags & kNoPageNums);
    dialog.installEventFilter(&trim);
    return dialog.exec() == QDialog::Accepted;
}
