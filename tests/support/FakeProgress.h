#pragma once

#include "core/Progress.h"

#include <QList>
#include <QString>
#include <functional>

// Records what long work reported and cancels at a scripted step, as a teacher pressing "Abbrechen" would.
class FakeProgress : public Progress
{
public:
    // advance() answers false from the call that reports at least `done` steps on.
    void cancelAt(qint64 done) { m_cancelAt = done; }

    void begin(const QString& label, qint64 total) override
    {
        labels.append(label);
        totals.append(total);
        ++begun;
    }
    bool advance(qint64 done) override
    {
        steps.append(done);
        if (duringAdvance)
            duringAdvance();
        if (m_cancelAt >= 0 && done >= m_cancelAt)
            cancelled = true;
        return !cancelled;
    }
    void end() override { ++ended; }

    // Runs at every advance(), as the real dialog processes events there.
    std::function<void()> duringAdvance;

    QStringList labels;
    QList<qint64> totals;
    QList<qint64> steps;
    int begun = 0;
    int ended = 0;
    bool cancelled = false;

private:
    qint64 m_cancelAt = -1;
};
