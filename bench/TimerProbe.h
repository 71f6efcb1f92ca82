#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

// Notes when a timer fires: the moment its timer event arrives, before anything connected to the timer runs. It
// may outlive the timer, which its window may delete when it fires.
class TimerProbe : public QObject
{
public:
    explicit TimerProbe(QObject* timer) { timer->installEventFilter(this); }

    bool fired() const { return m_clock.isValid(); }
    // Negative while it has not fired.
    qint64 nsecsSinceFired() const { return m_clock.isValid() ? m_clock.nsecsElapsed() : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && !m_clock.isValid())
            m_clock.start();
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_clock;
};
