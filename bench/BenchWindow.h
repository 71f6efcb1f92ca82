#pragma once

#include "MainWindowFixture.h"
#include "print/CupsPrintSystem.h"

#include <QByteArray>
#include <memory>
#include <optional>

class PaintProbe;
class QPushButton;
class QtPrinter;
class WordListBox;

// The real main window of the tests' fixture, shown offscreen, with dialogs and questions answered by scripted
// fakes; a step nobody scripted ends the run. Printing goes to a PDF file through the real printer layer.
class BenchWindow
{
public:
    BenchWindow();
    ~BenchWindow();

    // One window for all benchmarks of a run; released before the application ends.
    static BenchWindow& shared();
    static void release();

    WordListBox* box() const;
    QPushButton* button(const char* name) const;

    // Puts the list into the box as opening a file does, and waits until it is painted. Does nothing when the
    // box already holds a list made by the same call.
    void holdList(const QByteArray& list);
    // Empties the box and forgets the held list.
    void clearList();

    // Resets the probe on the box's viewport; waitForBoxPaint() then waits for the next paint.
    void expectBoxPaint();
    bool waitForBoxPaint();

    struct KeyTimes
    {
        double typedMs;
        double erasedMs;
    };
    // Types one letter at the caret, which stands at list position caret, with a real key event, and takes it back
    // with Backspace: each key waited for until the change handler has run and the box is painted. Nothing when a
    // key did not get there.
    std::optional<KeyTimes> typeLetterAndErase(int caret);

private:
    CupsPrintSystem m_printSystem;
    std::unique_ptr<QtPrinter> m_qtPrinter;
    std::unique_ptr<MainWindowFixture> m_fixture;

public:
    EditorState& state;
    FakeDialogComponent& dlg;
    FakeMessageBoxes& messages;

private:
    PaintProbe* m_boxPaint = nullptr;
    QByteArray m_held;
    bool m_holding = false;
};
