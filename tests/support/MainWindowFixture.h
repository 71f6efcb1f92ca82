#pragma once

#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "RecordingHelpViewer.h"
#include "RecordingPrinter.h"
#include "app/frmEingaben.h"
#include "core/mdlVariablen.h"
#include "editor/WordListBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// A main window with fresh shared state and scripted dialogs, questions, printer and help viewer.
struct MainWindowFixture
{
    mdlVariablen state;
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    RecordingPrinter printer;
    RecordingHelpViewer help;
    frmEingaben window{state, dlg, messages, printer, help};
    int programEnds = 0;

    MainWindowFixture()
    {
        window.setEndProgram([this] { ++programEnds; });
    }

    // Shows the window and waits until it has the keyboard focus.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    WordListBox* box() const { return window.txtVorgaben(); }
    QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(QLatin1String(name)); }
    QAction* action(const char* name) const { return window.findChild<QAction*>(QLatin1String(name)); }
    QString countLabel() const { return window.findChild<QLabel*>(QStringLiteral("lblAnzahl"))->text(); }
    QWidget* focus() const { return QApplication::focusWidget(); }
};
