#include "print/PrintServerProbe.h"

#include "print/ResultBefore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Any reply at all shows that the scheduler is serving requests; what it says does not matter here.
constexpr char kRequest[] = "OPTIONS * HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";

int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits for `events` on fd until the deadline; false on timeout or error.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

class Socket
{
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool connectBefore(int fd, const sockaddr* address, socklen_t length, Clock::time_point deadline)
{
    if (::connect(fd, address, length) == 0)
        return true;
    if (errno != EINPROGRESS && errno != EAGAIN)
        return false;
    if (!waitFor(fd, POLLOUT, deadline))
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool askedAndAnswered(int fd, Clock::time_point deadline)
{
    const char* data = kRequest;
    size_t left = sizeof kRequest - 1;
    while (left > 0) {
        if (!waitFor(fd, POLLOUT, deadline))
            return false;
        const ssize_t sent = ::send(fd, data, left, MSG_NOSIGNAL);
        if (sent < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (sent > 0) {
            data += sent;
            left -= size_t(sent);
        }
    }
    for (;;) {
        if (!waitFor(fd, POLLIN, deadline))
            return false;
        char byte;
        const ssize_t got = ::recv(fd, &byte, 1, 0);
        if (got > 0)
            return true;
        if (got == 0 || (errno != EINTR && errno != EAGAIN))
            return false;
    }
}

bool answersAt(const sockaddr* address, socklen_t length, Clock::time_point deadline)
{
    const Socket socket(::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    return socket.fd() >= 0 && connectBefore(socket.fd(), address, length, deadline) &&
           askedAndAnswered(socket.fd(), deadline);
}

} // namespace

PrintServerProbe::PrintServerProbe(const QByteArray& server, int defaultPort) : m_port(defaultPort)
{
    QByteArray name = server;
    if (!name.startsWith('/')) {
        if (const qsizetype suffix = name.indexOf("/version="); suffix >= 0)
            name.truncate(suffix);
        if (name.startsWith('[')) {
            const qsizetype close = name.indexOf(']');
            if (close > 0) {
                if (name.mid(close + 1).startsWith(':'))
                    m_port = name.mid(close + 2).toInt();
                name = name.mid(1, close - 1);
            }
        } else if (name.count(':') == 1) {
            m_port = name.mid(name.indexOf(':') + 1).toInt();
            name.truncate(name.indexOf(':'));
        }
    }
    m_host = name;
}

bool PrintServerProbe::answersBlocking(Clock::time_point deadline) const
{
    if (m_host.startsWith('/')) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(m_host.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, m_host.constData(), size_t(m_host.size()));
        return answersAt(reinterpret_cast<const sockaddr*>(&address), sizeof address, deadline);
    }
    if (m_host.isEmpty() || m_port <= 0 || m_port > 65535)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(m_host.constData(), QByteArray::number(m_port).constData(), &hints, &found) != 0)
        return false;
    bool answered = false;
    for (const addrinfo* a = found; a && !answered && Clock::now() < deadline; a = a->ai_next)
        answered = answersAt(a->ai_addr, a->ai_addrlen, deadline);
    ::freeaddrinfo(found);
    return answered;
}

bool PrintServerProbe::answers(std::chrono::milliseconds timeout) const
{
    const Clock::time_point deadline = Clock::now() + timeout;
    // The probe's thread may outlive this call when a name lookup hangs; it has its own copy of the probe.
    return resultBefore<bool>(deadline, [probe = *this, deadline] { return probe.answersBlocking(deadline); })
        .value_or(false);
}
