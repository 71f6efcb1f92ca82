#include "FloorWindow.h"

#include "PaintProbe.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <chrono>

FloorWindow::FloorWindow(const QSize& size, const QFont& font) : m_edit(std::make_unique<QPlainTextEdit>())
{
    m_edit->setWindowTitle(QStringLiteral("QPlainTextEdit"));
    m_edit->setFont(font);
    // As the box shows it. With the scroll bar appearing only when needed, a long text narrows the widget after
    // it has been laid out, and Qt lays every line out again: a third more time and memory for a long list.
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->resize(size);
    m_paint = new PaintProbe(m_edit->viewport());
    m_edit->show();
    m_paint->wait();
    settle();
}

FloorWindow::~FloorWindow() = default;

double FloorWindow::import(const QString& path)
{
    using Clock = std::chrono::steady_clock;
    expectPaint();
    const Clock::time_point start = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1.0;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The widget's own call, as a bare program makes it. (The box fills its document directly, which saves a
    // second formatting pass over the new text, so the program may come in below this floor by that much.)
    m_edit->setPlainText(text);
    text = QString();
    const bool painted = waitForPaint();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return painted ? ms : -1.0;
}

void FloorWindow::hold(const QString& text)
{
    expectPaint();
    m_edit->setPlainText(text);
    m_edit->moveCursor(QTextCursor::End);
    waitForPaint();
    settle();
}

void FloorWindow::clear()
{
    m_edit->setPlainText(QString());
    settle();
}

void FloorWindow::expectPaint()
{
    m_paint->reset();
}

bool FloorWindow::waitForPaint()
{
    return m_paint->wait();
}
