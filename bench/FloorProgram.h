#pragma once

#include <QMainWindow>

class QPlainTextEdit;

// The floor the program's start-up is held against: a plain Qt program of the same size that shows what the
// program shows at start and nothing more: the splash with its picture and version, then an 800 x 600 main window
// with the background picture, the word-list box (a QPlainTextEdit of its size and font), the headings, notes,
// count, buttons and the two menus, all plain Qt widgets without the program's logic behind them.
namespace FloorProgram {

// The splash: the program's picture in a frameless window of the same size.
QWidget* makeSplash();

// The main window, built and not shown; its box is the QPlainTextEdit.
class MainWindow : public QMainWindow
{
public:
    MainWindow();
    QPlainTextEdit* box() const { return m_box; }

private:
    QPlainTextEdit* m_box = nullptr;
};

} // namespace FloorProgram
