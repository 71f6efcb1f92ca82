#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QPrinter;

// What the printing system says about the queue a printer sends its jobs to and about the job just sent.
// Qt's print engine passes neither on, so without asking, a queue that refuses jobs looks like a printed list.
class PrintSystem
{
public:
    enum class QueueState {
        Accepting, // takes jobs and prints them
        Stopped,   // takes jobs and holds them until someone starts the queue again
        Rejecting, // refuses new jobs
        Missing,   // no such queue, or no printing system to ask
    };

    virtual ~PrintSystem() = default;

    // The state of the printer's queue; a printer that writes a file takes every job.
    virtual QueueState queueState(const QPrinter& printer) = 0;
    // Asked right after a job has ended: whether the printing system took it.
    virtual bool jobAccepted(const QPrinter& printer) = 0;

    // Whether the printing system answers a request within a few seconds.
    virtual bool answers() = 0;
    // Runs endJob, which ends a job in Qt's print engine, so that the printing system never receives the job.
    // Qt's engine cannot abort a job: ending the painter sends whatever was drawn.
    virtual void withholdJob(const std::function<void()>& endJob) = 0;

    // Sends a PDF file to the queue as a job under `title`, with the options the print dialog chose (name, value);
    // whether the printing system took it. Gives up within a few seconds when the printing system does not
    // answer, and keeps the windows painting meanwhile.
    virtual bool sendJob(const QString& queue, const QString& file, const QString& title,
                         const QList<std::pair<QByteArray, QByteArray>>& options) = 0;
};
