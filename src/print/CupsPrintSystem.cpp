#include "print/CupsPrintSystem.h"

#include "print/PrintServerProbe.h"

#include <QByteArray>
#include <QLibrary>
#include <QPrinter>
#include <QString>
#include <cups/cups.h>

namespace {

// The few libcups functions printing needs.
struct Cups
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsSetServer) setServer = nullptr;

    bool complete() const
    {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString && server && port && setServer;
    }
};

template <typename Function> void resolve(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

// Loaded once and kept: the same library Qt's print support uses, so its last error is the one that
// Qt's job left behind.
const Cups* cups()
{
    static const Cups loaded = [] {
        Cups c;
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return c;
        resolve(library, c.getNamedDest, "cupsGetNamedDest");
        resolve(library, c.getOption, "cupsGetOption");
        resolve(library, c.freeDests, "cupsFreeDests");
        resolve(library, c.lastError, "cupsLastError");
        resolve(library, c.lastErrorString, "cupsLastErrorString");
        resolve(library, c.server, "cupsServer");
        resolve(library, c.port, "ippPort");
        resolve(library, c.setServer, "cupsSetServer");
        return c;
    }();
    return loaded.complete() ? &loaded : nullptr;
}

bool sendsToQueue(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat;
}

// A healthy scheduler answers in milliseconds, a remote one well within a second.
constexpr std::chrono::milliseconds kAnswerTimeout(3000);

} // namespace

PrintSystem::QueueState CupsPrintSystem::queueState(const QPrinter& printer)
{
    if (!sendsToQueue(printer))
        return QueueState::Accepting;
    // "queue/instance": an instance is only a set of options for the queue.
    return queue(printer.printerName().section(u'/', 0, 0));
}

bool CupsPrintSystem::jobAccepted(const QPrinter& printer)
{
    // Qt's CUPS engine sends the job with cupsPrintFile() as the job ends and ignores what it returns.
    return !sendsToQueue(printer) || lastRequestSucceeded();
}

PrintSystem::QueueState CupsPrintSystem::queue(const QString& name)
{
    const Cups* lib = cups();
    if (!lib || name.isEmpty())
        return QueueState::Missing;
    cups_dest_t* dest = lib->getNamedDest(CUPS_HTTP_DEFAULT, name.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return QueueState::Missing;
    const QByteArray accepting = lib->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const QByteArray state = lib->getOption("printer-state", dest->num_options, dest->options);
    lib->freeDests(1, dest);
    if (accepting == "false")
        return QueueState::Rejecting;
    if (state == QByteArray::number(IPP_PSTATE_STOPPED))
        return QueueState::Stopped;
    return QueueState::Accepting;
}

bool CupsPrintSystem::lastRequestSucceeded()
{
    const Cups* lib = cups();
    if (!lib)
        return false;
    // cupsPrintFile() keeps a job only when its last request ended with exactly this status.
    if (lib->lastError() == IPP_STATUS_OK)
        return true;
    qWarning("The printing system refused the request: %s", lib->lastErrorString());
    return false;
}

bool CupsPrintSystem::answers()
{
    const Cups* lib = cups();
    if (!lib)
        return false;
    // The server and port the next request of this thread goes to: CUPS_SERVER, client.conf or the local socket.
    return PrintServerProbe(lib->server(), lib->port()).answers(kAnswerTimeout);
}

void CupsPrintSystem::withholdJob(const std::function<void()>& endJob)
{
    const Cups* lib = cups();
    if (!lib) {
        endJob();
        return;
    }
    // Qt's engine sends the job from this thread as the painter ends; for that moment the thread's requests go
    // to a socket that cannot exist, so the job is refused before it leaves, and the temporary file is removed.
    lib->setServer("/nonexistent/velmo-eingabe/withheld-job");
    endJob();
    lib->setServer(nullptr);
}
