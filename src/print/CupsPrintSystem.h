#pragma once

#include "print/PrintSystem.h"

class QString;

// The printing system through libcups. The library is loaded when printing first asks, not at start: loading
// it with what it needs costs more than the rest of start-up, and by the time a job is checked Qt's print
// support has loaded it for the print dialog anyway.
class CupsPrintSystem : public PrintSystem
{
public:
    QueueState queueState(const QPrinter& printer) override;
    bool jobAccepted(const QPrinter& printer) override;
    bool answers() override;
    void withholdJob(const std::function<void()>& endJob) override;
    bool sendJob(const QString& queue, const QString& file, const QString& title,
                 const QList<std::pair<QByteArray, QByteArray>>& options) override;

    // The named queue as the scheduler reports it; Missing when there is no such queue or no scheduler, or when
    // the scheduler does not answer within a few seconds.
    QueueState queue(const QString& name);
    // Whether the last request of the calling thread went through, as cupsPrintFile() counts it.
    bool lastRequestSucceeded();
};
