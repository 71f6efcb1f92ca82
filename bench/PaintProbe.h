#pragma once

#include <QObject>

class QWidget;

// Notices when a widget has been painted, so a measurement can end at the moment the teacher sees the result.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget* widget);

    void reset() { m_painted = false; }
    bool painted() const { return m_painted; }

    // Runs the event loop until the widget has been painted since the last reset; false after the timeout.
    bool wait(int timeoutMs = 10000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_painted = false;
};

// Runs every pending event, paints included, until nothing is left to do.
void settle();
