#pragma once

#include "core/DialogComponent.h"

#include <functional>

class QPrinter;
class QWidget;

// dlgPfad on Qt's file and print dialogs. The print dialog sets up a printer made for that one print command.
class QtDialogComponent : public DialogComponent
{
public:
    // newPrinter starts a print command and gives the printer the print dialog sets up.
    explicit QtDialogComponent(std::function<QPrinter*()> newPrinter, QWidget* parent = nullptr);

    void setParent(QWidget* parent) { m_parent = parent; }

    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowPrinter() override;

    // "*.kwl|*.kwl" -> "*.kwl (*.kwl)"
    static QString qtFilter(const QString& filter);

private:
    bool showFileDialog(bool save);

    std::function<QPrinter*()> m_newPrinter;
    QWidget* m_parent;
};
