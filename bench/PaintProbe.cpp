#include "PaintProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

PaintProbe::PaintProbe(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool PaintProbe::wait(int timeoutMs)
{
    // The paint runs inside processEvents; every region marked before it is painted in the same pass.
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_painted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_painted;
}

bool PaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        m_painted = true;
    return QObject::eventFilter(watched, event);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
