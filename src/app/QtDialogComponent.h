#pragma once

#include "core/DialogComponent.h"

#include <functional>

class QPrinter;
class QWidget;

// DialogComponent on Qt's file and print dialogs. The print dialog sets up a printer made for that one print command.
class QtDialogComponent : public DialogComponent
{
public:
    // newPrinter starts a print command and gives the printer the print dialog sets up. systemAnswers, when
    // given, is asked as the print dialog is confirmed (see showPrinter()).
    explicit QtDialogComponent(std::function<QPrinter*()> newPrinter, QWidget* parent = nullptr,
                               std::function<bool()> systemAnswers = {});

    void setParent(QWidget* parent) { m_parent = parent; }

    bool showOpen() override;
    bool showSave() override;
    // Qt's print dialog asks the printing system about the chosen printer as it is confirmed, on the event thread,
    // and a printing system that stopped answering while it was open holds it for a minute or more. So OK asks
    // first, with a deadline and the windows painting; without an answer the dialog closes confirmed but leaves
    // the printer without a place to print to, so the job fails at once and the teacher is told.
    bool showPrinter() override;

    // "*.kwl|*.kwl" -> "*.kwl (*.kwl)"
    static QString qtFilter(const QString& filter);

private:
    bool showFileDialog(bool save);

    std::function<QPrinter*()> m_newPrinter;
    QWidget* m_parent;
    std::function<bool()> m_systemAnswers;
};
