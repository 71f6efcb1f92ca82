#pragma once

#include "core/DialogComponent.h"

class QPrinter;
class QWidget;

// dlgPfad on Qt's file and print dialogs. The print dialog configures the printer that printing uses.
class QtDialogComponent : public DialogComponent
{
public:
    QtDialogComponent(QPrinter* printer, QWidget* parent = nullptr);

    void setParent(QWidget* parent) { m_parent = parent; }

    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowPrinter() override;

    // "*.kwl|*.kwl" -> "*.kwl (*.kwl)"
    static QString qtFilter(const QString& filter);

private:
    bool showFileDialog(bool save);

    QPrinter* m_printer;
    QWidget* m_parent;
};
