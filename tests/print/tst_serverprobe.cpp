#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "core/ListSnapshot.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "print/CupsPrintSystem.h"
#include "print/PrintCommand.h"
#include "print/PrintServerProbe.h"
#include "print/QtPrinter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A printing system's server as a test plays it, on a local socket.
class FakeServer
{
public:
    enum class Behaviour {
        Answers,     // replies to the request like a working scheduler
        Silent,      // takes the connection and never replies, like a stopped cupsd
        HangsUp,     // takes the connection and closes it without a word
        NotListening // the address exists but takes no connection
    };

    // On a socket file in `dir`, or on TCP at 127.0.0.1 when `dir` is empty.
    FakeServer(Behaviour behaviour, const QString& dir = QString()) : m_behaviour(behaviour)
    {
        if (dir.isEmpty()) {
            m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size);
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
            m_name = "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));
        } else {
            m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            m_name = QFile::encodeName(dir + QStringLiteral("/cupsd.sock"));
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, m_name.constData(), size_t(m_name.size()));
            ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        if (behaviour == Behaviour::NotListening)
            return;
        ::listen(m_fd, 8);
        if (behaviour == Behaviour::Silent)
            return; // the kernel completes the connection; nobody reads it
        m_thread = std::thread([this] { serve(); });
    }

    ~FakeServer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }

    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // As libcups names a server: the socket path, or host:port.
    QByteArray name() const { return m_name; }
    int connections() const { return m_connections; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            ++m_connections;
            if (m_behaviour == Behaviour::Answers) {
                QByteArray request;
                char buffer[256];
                while (!request.contains("\r\n\r\n")) {
                    const ssize_t got = ::read(client, buffer, sizeof buffer);
                    if (got <= 0)
                        break;
                    request.append(buffer, got);
                }
                const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                (void)!::write(client, reply, sizeof reply - 1);
            }
            ::close(client);
        }
    }

    Behaviour m_behaviour;
    int m_fd = -1;
    QByteArray m_name;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
};

using Behaviour = FakeServer::Behaviour;

constexpr auto kTimeout = 800ms;

} // namespace

class TestPrintServerProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answer_data();
    void answer();
    void nothingAtTheAddress_data();
    void nothingAtTheAddress();
    void serverNames_data();
    void serverNames();
    void cupsAsksTheConfiguredServer_data();
    void cupsAsksTheConfiguredServer();
    void withheldJobNeverLeaves();
    void silentSchedulerIsReportedWithoutDialog();

private:
    QTemporaryDir m_dir;
};

void TestPrintServerProbe::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPrintServerProbe::answer_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("answers");

    QTest::newRow("socket file, answering") << int(Behaviour::Answers) << true << true;
    QTest::newRow("TCP, answering") << int(Behaviour::Answers) << false << true;
    QTest::newRow("socket file, silent") << int(Behaviour::Silent) << true << false;
    QTest::newRow("TCP, silent") << int(Behaviour::Silent) << false << false;
    QTest::newRow("socket file, hangs up") << int(Behaviour::HangsUp) << true << false;
    QTest::newRow("TCP, hangs up") << int(Behaviour::HangsUp) << false << false;
    QTest::newRow("socket file, refused") << int(Behaviour::NotListening) << true << false;
    QTest::newRow("TCP, refused") << int(Behaviour::NotListening) << false << false;
}

void TestPrintServerProbe::answer()
{
    QFETCH(int, behaviour);
    QFETCH(bool, local);
    QFETCH(bool, answers);

    QTemporaryDir dir;
    FakeServer server(Behaviour(behaviour), local ? dir.path() : QString());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(PrintServerProbe(server.name(), 631).answers(kTimeout), answers);
    // A server that does not answer costs the timeout at most; one that refuses or hangs up costs nothing.
    const qint64 took = clock.elapsed();
    QVERIFY2(took < 800 + 1000, QByteArray::number(took));
    if (Behaviour(behaviour) == Behaviour::NotListening || Behaviour(behaviour) == Behaviour::HangsUp)
        QVERIFY2(took < 800, QByteArray::number(took));
}

void TestPrintServerProbe::nothingAtTheAddress_data()
{
    QTest::addColumn<QByteArray>("server");

    QTest::newRow("no socket file") << QFile::encodeName(m_dir.filePath(QStringLiteral("kein-cupsd.sock")));
    QTest::newRow("a socket path too long for an address") << QByteArray("/" + QByteArray(200, 'x'));
    QTest::newRow("no name") << QByteArray();
    QTest::newRow("port out of range") << QByteArray("127.0.0.1:70000");
    QTest::newRow("a name that cannot be resolved") << QByteArray("kein-drucker.invalid");
}

void TestPrintServerProbe::nothingAtTheAddress()
{
    QFETCH(QByteArray, server);
    QVERIFY(!PrintServerProbe(server, 631).answers(kTimeout));
}

void TestPrintServerProbe::serverNames_data()
{
    QTest::addColumn<QByteArray>("format"); // %1 is the fake server's port
    QTest::addColumn<int>("defaultPort");

    QTest::newRow("host:port") << QByteArray("127.0.0.1:%1") << 1;
    QTest::newRow("host, default port") << QByteArray("127.0.0.1") << -1;
    QTest::newRow("localhost:port") << QByteArray("localhost:%1") << 1;
    QTest::newRow("with a version suffix") << QByteArray("127.0.0.1:%1/version=1.1") << 1;
}

void TestPrintServerProbe::serverNames()
{
    QFETCH(QByteArray, format);
    QFETCH(int, defaultPort);

    FakeServer server(Behaviour::Answers);
    const QByteArray port = server.name().mid(server.name().indexOf(':') + 1);
    const QByteArray name = QString::fromLatin1(format).arg(QString::fromLatin1(port)).toLatin1();
    QVERIFY(PrintServerProbe(name, defaultPort < 0 ? port.toInt() : defaultPort).answers(kTimeout));
    QCOMPARE(server.connections(), 1);
}

void TestPrintServerProbe::cupsAsksTheConfiguredServer_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("answers");

    QTest::newRow("answering") << int(Behaviour::Answers) << true;
    QTest::newRow("accepts and never answers") << int(Behaviour::Silent) << false;
    QTest::newRow("refuses the connection") << int(Behaviour::NotListening) << false;
}

void TestPrintServerProbe::cupsAsksTheConfiguredServer()
{
    QFETCH(int, behaviour);
    QFETCH(bool, answers);

    QTemporaryDir dir;
    FakeServer server(Behaviour(behaviour), dir.path());
    qputenv("CUPS_SERVER", server.name());
    // libcups keeps the server it found for each thread, so each row asks from a thread of its own.
    bool answered = !answers;
    qint64 took = 0;
    std::thread([&] {
        QElapsedTimer clock;
        clock.start();
        CupsPrintSystem cups;
        answered = cups.answers();
        took = clock.elapsed();
    }).join();
    qunsetenv("CUPS_SERVER");

    QCOMPARE(answered, answers);
    // The program's own timeout is a few seconds: the message comes within it, not minutes later.
    QVERIFY2(took < 3000 + 1000, QByteArray::number(took));
}

void TestPrintServerProbe::withheldJobNeverLeaves()
{
    QTemporaryDir dir;
    FakeServer server(Behaviour::HangsUp, dir.path());
    qputenv("CUPS_SERVER", server.name());
    PrintSystem::QueueState whileWithheld = PrintSystem::QueueState::Accepting;
    int connectionsWhileWithheld = -1;
    std::thread([&] {
        CupsPrintSystem cups;
        // Any request the engine makes while a job is withheld goes nowhere.
        cups.withholdJob([&] { whileWithheld = cups.queue(QStringLiteral("Drucker")); });
        connectionsWhileWithheld = server.connections();
        // Afterwards the configured server is asked again.
        cups.queue(QStringLiteral("Drucker"));
    }).join();
    qunsetenv("CUPS_SERVER");

    QCOMPARE(whileWithheld, PrintSystem::QueueState::Missing);
    QCOMPARE(connectionsWhileWithheld, 0);
    QTRY_VERIFY(server.connections() > 0);
}

void TestPrintServerProbe::silentSchedulerIsReportedWithoutDialog()
{
    // The only test that asks libcups from the main thread, so the scheduler named here is the one it finds.
    QTemporaryDir dir;
    FakeServer server(Behaviour::Silent, dir.path());
    qputenv("CUPS_SERVER", server.name());
    CupsPrintSystem cups;
    QtPrinter printer(cups);
    FakeDialogComponent dlg; // nothing scripted: a print dialog would fail the test
    FakeMessageBoxes messages;
    NoProgress progress;
    PrintCommand command(dlg, printer, messages, progress);

    QElapsedTimer clock;
    clock.start();
    command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});
    const qint64 took = clock.elapsed();
    qunsetenv("CUPS_SERVER");

    QCOMPARE(messages.errors, QStringList{Messages::kPrintFailed});
    QVERIFY(dlg.shown.isEmpty());
    QVERIFY2(took < 3000 + 1000, QByteArray::number(took));
}

QTEST_MAIN(TestPrintServerProbe)
#include "tst_serverprobe.moc"
