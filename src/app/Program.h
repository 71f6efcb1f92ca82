#pragma once

#include "app/QtDialogComponent.h"
#include "app/QtMessageBoxes.h"
#include "app/QtProgress.h"
#include "core/EditorState.h"
#include "help/ChmHelpViewer.h"
#include "print/CupsPrintSystem.h"
#include "print/QtPrinter.h"

#include <memory>

class MainWindow;
class QWidget;

// The program's parts as it runs with them: the shared state, the printer, the real dialogs and message
// boxes, the help viewer, and the main window, which is built hidden while the splash shows. The printer
// makes its QPrinter only when the teacher prints.
class Program
{
public:
    // Style, window icon, desktop entry name and Qt's German translations for the whole application; SIGXFSZ
    // ignored.
    static void prepareApplication();

    Program();
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the splash; once it is on the screen the main window is built, hidden, and the splash's timer
    // only shows it.
    void start();

    // The main window, created (and loaded) on the first call, hidden, with its native window made and the
    // window manager asked for its frame, so that showing it is cheap and it comes up centred.
    MainWindow& mainWindow();
    void showMainWindow();

private:
    static void paintAhead(QWidget& window);

    EditorState m_state;
    CupsPrintSystem m_printSystem;
    QtDialogComponent m_dialogs{[this] { return &m_qtPrinter.newJob(); }, nullptr,
                                [this] { return m_qtPrinter.systemAnswers(); }};
    QtMessageBoxes m_messages;
    QtProgress m_progress;
    QtPrinter m_qtPrinter{m_printSystem};
    ChmHelpViewer m_helpViewer;
    std::unique_ptr<MainWindow> m_mainWindow;
};
