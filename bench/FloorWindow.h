#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <memory>

class PaintProbe;
class QPlainTextEdit;

// The floor the program's figures are held against: a bare Qt window that is nothing but one QPlainTextEdit of
// the word-list box's size and font, with the box's scroll bar. It shows a text file the plainest way (read it,
// decode it, set it as the widget's text), so whatever the program needs beyond it is the program's own.
class FloorWindow
{
public:
    FloorWindow(const QSize& size, const QFont& font);
    ~FloorWindow();

    QPlainTextEdit* edit() const { return m_edit.get(); }

    // Makes a UTF-8 text file the widget's text; the milliseconds until it is painted, negative on failure.
    double import(const QString& path);
    // Makes a text the widget's text, with the caret at its end, and waits until it is painted.
    void hold(const QString& text);
    void clear();

    // Resets the probe on the widget's viewport; waitForPaint() then waits for the next paint.
    void expectPaint();
    bool waitForPaint();

private:
    std::unique_ptr<QPlainTextEdit> m_edit;
    PaintProbe* m_paint = nullptr;
};
