#pragma once

#include "app/QtMessageBoxes.h"
#include "core/mdlVariablen.h"
#include "files/QtDialogComponent.h"
#include "help/ChmHelpViewer.h"
#include "print/QtPrinter.h"

#include <QPrinter>
#include <memory>

class frmEingaben;

// The program's parts as it runs with them: the shared state, the printer, the real dialogs and message
// boxes, the help viewer, and the main window, which is created when it is first needed.
class Program
{
public:
    // Style, window icon and Qt's German translations for the whole application.
    static void prepareApplication();

    Program();
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window, created (and loaded) on the first call.
    frmEingaben& mainWindow();
    void showMainWindow();

private:
    mdlVariablen m_state;
    QPrinter m_printer{QPrinter::HighResolution};
    QtDialogComponent m_dlgPfad{&m_printer};
    QtMessageBoxes m_messages;
    QtPrinter m_qtPrinter{m_printer};
    ChmHelpViewer m_helpViewer;
    std::unique_ptr<frmEingaben> m_mainWindow;
};
