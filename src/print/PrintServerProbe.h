#pragma once

#include <QByteArray>
#include <chrono>

// Asks a printing system's server whether it answers: connects, sends a small HTTP request and waits for the
// first byte of a reply, all within one deadline. A scheduler that accepts connections but never replies (a
// stopped cupsd) or refuses them is found out in that time instead of holding a caller for minutes.
class PrintServerProbe
{
public:
    // `server` as libcups names it: a socket path ("/run/cups/cups.sock"), "host", "host:port" or "[v6]:port";
    // a "/version=..." suffix is ignored. `defaultPort` is used when no port is named.
    PrintServerProbe(const QByteArray& server, int defaultPort);

    // Whether the server replied within `timeout`. The caller's thread waits no longer than that, even when a
    // name lookup hangs: the probe runs on a thread of its own, and events are processed meanwhile, so the windows
    // keep being painted; the window that runs the command keeps its keys, clicks and drops from starting another.
    bool answers(std::chrono::milliseconds timeout) const;

private:
    // The same without a thread, for the probe's own thread; a name lookup is not bounded here.
    bool answersBlocking(std::chrono::steady_clock::time_point deadline) const;

    QByteArray m_host; // a socket path when it starts with '/'
    int m_port;
};
