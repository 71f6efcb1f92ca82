#include "print/CupsPrintSystem.h"

#include "print/PrintServerProbe.h"
#include "print/ResultBefore.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>
#include <QString>
#include <atomic>
#include <cups/cups.h>
#include <memory>
#include <vector>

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
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&cupsPrintFile2) printFile = nullptr;

    bool complete() const
    {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString && server && port && setServer &&
               encryption && connect && setTimeout && close && printFile;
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
        resolve(library, c.encryption, "cupsEncryption");
        resolve(library, c.connect, "httpConnect2");
        resolve(library, c.setTimeout, "httpSetTimeout");
        resolve(library, c.close, "httpClose");
        resolve(library, c.printFile, "cupsPrintFile2");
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

// Where the calling thread's requests go: CUPS_SERVER, client.conf, the local socket, or where withholdJob() sends
// them. libcups keeps that per thread, so a thread that asks for this one is told explicitly.
struct Server
{
    QByteArray name;
    int port;
    http_encryption_t encryption;
};

// Set once the caller stopped waiting: the connection's next wait for the server fails at once, so a request
// that libcups would retry for minutes ends soon after.
using GivenUp = std::shared_ptr<std::atomic<bool>>;

int keepWaiting(http_t*, void* givenUp)
{
    return static_cast<std::atomic<bool>*>(givenUp)->load() ? 0 : 1;
}

// Requests on a connection of their own, made on a thread of their own; the caller waits until `deadline` with
// events running. `fallback` when the server is not reached or does not answer in time.
template <typename T, typename Requests>
T askBefore(const Cups* lib, std::chrono::steady_clock::time_point deadline, T fallback, Requests requests)
{
    const Server server{lib->server(), lib->port(), lib->encryption()};
    const GivenUp givenUp = std::make_shared<std::atomic<bool>>(false);
    const auto asked = [lib, server, givenUp, fallback, requests] {
        const int connectMs = int(kAnswerTimeout.count());
        http_t* http = lib->connect(server.name.constData(), server.port, nullptr, AF_UNSPEC, server.encryption, 1,
                                    connectMs, nullptr);
        if (!http)
            return fallback;
        // Asked every quarter second of silence whether to go on waiting.
        lib->setTimeout(http, 0.25, keepWaiting, givenUp.get());
        const T result = requests(http);
        lib->close(http);
        return result;
    };
    const std::optional<T> result = resultBefore<T>(deadline, asked);
    if (!result)
        givenUp->store(true);
    return result.value_or(fallback);
}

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
    // Off the event thread: a scheduler that stopped answering after the print dialog's check would hold it.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    return askBefore(lib, deadline, QueueState::Missing, [lib, queueName = name.toLocal8Bit()](http_t* http) {
        cups_dest_t* dest = lib->getNamedDest(http, queueName.constData(), nullptr);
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
    });
}

bool CupsPrintSystem::sendJob(const QString& queue, const QString& file, const QString& title,
                              const QList<std::pair<QByteArray, QByteArray>>& options)
{
    const Cups* lib = cups();
    if (!lib || queue.isEmpty())
        return false;
    // A few seconds, and a second more for every megabyte to send over a slow network.
    const auto deadline =
        std::chrono::steady_clock::now() + kAnswerTimeout + std::chrono::milliseconds(QFileInfo(file).size() / 1000);
    return askBefore(
        lib, deadline, false,
        [lib, queueName = queue.toLocal8Bit(), fileName = QFile::encodeName(file), jobName = title.toUtf8(),
         options](http_t* http) {
            std::vector<cups_option_t> list;
            for (const auto& [name, value] : options)
                list.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
            return lib->printFile(http, queueName.constData(), fileName.constData(), jobName.constData(),
                                  int(list.size()), list.data()) > 0;
        });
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
