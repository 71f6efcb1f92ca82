#pragma once

#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "FakeProgress.h"
#include "RecordingHelpViewer.h"
#include "RecordingPrinter.h"
#include "ScriptFaults.h"
#include "app/MainWindow.h"
#include "core/EditorState.h"
#include "editor/WordListBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The main window with fresh shared state and scripted dialogs, questions, printer and help viewer: the one way
// the tests, the fuzz targets and the benchmarks put the window together. A dialog or question nobody scripted, a
// scripted answer left over and a click on a missing or disabled control are faults, which by default fail the
// running Qt test.
class MainWindowFixture
{
public:
    struct Options
    {
        FaultReporter report = failRunningTest;
        Printer* printer = nullptr;  // nullptr: the recording printer
        bool realProgramEnd = false; // else ending the program only counts in programEnds
    };

    MainWindowFixture();
    explicit MainWindowFixture(const Options& options);

    EditorState state;
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    FakeProgress progress;
    RecordingPrinter printer;
    RecordingHelpViewer help;
    MainWindow window;
    int programEnds = 0;

    // Shows the window and waits until it has the keyboard focus.
    bool showActive();

    WordListBox* box() const { return window.findChild<WordListBox*>(QStringLiteral("txtVorgaben")); }
    // A fault when there is no such control.
    QPushButton* button(const char* name) const;
    QAction* action(const char* name) const;
    // A mouse click on the button, a trigger of the menu entry; a fault when it is missing or disabled.
    void click(const char* name) const;
    void trigger(const char* name) const;

    QString countLabel() const;
    QWidget* focus() const;

private:
    FaultReporter m_report;
};
