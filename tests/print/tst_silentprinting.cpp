#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "FakeProgress.h"
#include "app/QtDialogComponent.h"
#include "core/ListSnapshot.h"
#include "core/Messages.h"
#include "print/CupsPrintSystem.h"
#include "print/PrintCommand.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

namespace {

// Notes how long the event loop went without running a timer that should fire every 50 ms.
class Ticks : public QObject
{
public:
    Ticks()
    {
        m_clock.start();
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            longestGap = std::max(longestGap, now - m_last);
            m_last = now;
            ++count;
        });
        m_timer.start();
    }
    qint64 elapsed() const { return m_clock.elapsed(); }

    int count = 0;
    qint64 longestGap = 0;

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
};

} // namespace

// A printing system that takes connections and never answers, as a print server that dropped off the network
// or a stopped scheduler does: what the program asks of it ends within a few seconds, and the window's event
// loop keeps running meanwhile.
class TestSilentPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void queueCheckKeepsTheWindowAnswering();
    void jobCarriesTheListsName();
    void schedulerStopsAnswering_data();
    void schedulerStopsAnswering();
    void schedulerStopsWhileQtsDialogIsOpen();

private:
    // Switches the scheduler between answering and silence, and gives it the time to notice.
    void setSilent(bool silent);
    QString log() const;
    bool m_silent = true;
    QTemporaryDir m_dir;
    QProcess m_scheduler;
};

void TestSilentPrinting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    m_scheduler.setProcessChannelMode(QProcess::ForwardedChannels);
    m_scheduler.start(QStringLiteral("python3"), {QStringLiteral(VELMO_FAKE_CUPSD), portFile,
                                                  m_dir.filePath(QStringLiteral("log")), QStringLiteral("--silent")});
    QVERIFY2(m_scheduler.waitForStarted(10000), "python3 (Debian package python3) did not start");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(portFile), 20000);
    QFile port(portFile);
    QVERIFY(port.open(QIODevice::ReadOnly));
    // Before anything asks CUPS on this thread: libcups keeps the server it found first.
    qputenv("CUPS_SERVER", "127.0.0.1:" + port.readAll().trimmed());
}

void TestSilentPrinting::setSilent(bool silent)
{
    if (silent == m_silent)
        return;
    ::kill(pid_t(m_scheduler.processId()), SIGUSR1);
    m_silent = silent;
    QTest::qWait(1000); // the scheduler looks at its signals twice a second
}

QString TestSilentPrinting::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestSilentPrinting::cleanupTestCase()
{
    m_scheduler.kill();
    m_scheduler.waitForFinished();
}

// The queue check runs as a job is begun, after the print dialog: the scheduler answered the check before the
// dialog and stopped since. A timer of the event loop must keep firing while the check waits.
void TestSilentPrinting::queueCheckKeepsTheWindowAnswering()
{
    QElapsedTimer clock;
    qint64 lastTick = -1;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    timer.start();
    clock.start();
    lastTick = 0;

    CupsPrintSystem cups;
    const PrintSystem::QueueState state = cups.queue(QStringLiteral("Testdrucker"));
    const qint64 took = clock.elapsed();
    timer.stop();

    qInfo("queue check on a silent scheduler: %lld ms, %d timer ticks, longest gap between ticks %lld ms", took, ticks,
          longestGap);
    QCOMPARE(state, PrintSystem::QueueState::Missing);
    // The event loop ran all along: a tick for every half second of the wait at the very least.
    QVERIFY2(ticks >= took / 500, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
    QVERIFY2(took < 5000, QByteArray::number(took));
}

// The job reaches the queue named after the list, through the program's own request.
void TestSilentPrinting::jobCarriesTheListsName()
{
    setSilent(false);
    CupsPrintSystem cups;
    QtPrinter printer(cups);
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    FakeProgress progress;
    PrintCommand command(dlg, printer, messages, progress);
    dlg.printDialog = [&] { printer.newJob().setPrinterName(QStringLiteral("Testdrucker")); }; // as chosen there
    dlg.confirm();
    command.printList({"Hund\r\nKatze", QStringLiteral("Klasse 2a.kwl")});

    QCOMPARE(messages.errors, QStringList());
    const QString sent = log();
    QVERIFY2(sent.contains(QLatin1String("\njob-name Klasse 2a\n")), qPrintable(sent));
    QVERIFY2(QRegularExpression(QStringLiteral("Send-Document [1-9]")).match(sent).hasMatch(), qPrintable(sent));
}

void TestSilentPrinting::schedulerStopsAnswering_data()
{
    QTest::addColumn<QString>("moment");

    QTest::newRow("before the dialog") << "before the dialog";
    QTest::newRow("while the dialog is open") << "while the dialog is open";
    QTest::newRow("during the job") << "during the job";
}

// The scheduler stops answering at a moment of the print command: the teacher is told "nicht gedruckt" within a
// few seconds of it, no job arrives, and the event loop runs all along. (What Qt's own print dialog asks of
// libcups as it closes is not the program's to bound.)
void TestSilentPrinting::schedulerStopsAnswering()
{
    QFETCH(QString, moment);

    setSilent(moment == QLatin1String("before the dialog"));
    const qsizetype jobsBefore = log().count(QLatin1String("Create-Job"));
    CupsPrintSystem cups;
    QtPrinter printer(cups);
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    FakeProgress progress;
    PrintCommand command(dlg, printer, messages, progress);
    std::optional<Ticks> ticks;
    const auto stop = [&] {
        if (ticks)
            return;
        setSilent(true);
        ticks.emplace();
    };
    dlg.printDialog = [&] {
        printer.newJob().setPrinterName(QStringLiteral("Testdrucker")); // as chosen in the dialog
        if (moment == QLatin1String("while the dialog is open"))
            stop();
    };
    if (moment == QLatin1String("before the dialog"))
        ticks.emplace(); // no dialog may come: nothing is scripted for it
    else
        dlg.confirm();
    if (moment == QLatin1String("during the job"))
        progress.duringAdvance = stop;
    command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});
    QVERIFY(ticks);
    const qint64 took = ticks->elapsed();

    qInfo("%s: message %lld ms after the scheduler fell silent, %d timer ticks, longest gap %lld ms",
          qPrintable(moment), took, ticks->count, ticks->longestGap);
    QCOMPARE(messages.errors, QStringList{Messages::kPrintFailed});
    QCOMPARE(dlg.shown.size(), moment == QLatin1String("before the dialog") ? 0 : 1);
    // The event loop ran all along: a tick for every half second of the wait at the very least.
    QVERIFY2(ticks->count >= took / 500, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks->count).arg(took)));
    QVERIFY2(took < 5000, QByteArray::number(took));
    QCOMPARE(log().count(QLatin1String("Create-Job")), jobsBefore);
}

// Qt's own print dialog, open while the scheduler stops answering, then confirmed: the check at OK finds the
// scheduler silent within a few seconds, the dialog closes without asking libcups, and the job is reported.
void TestSilentPrinting::schedulerStopsWhileQtsDialogIsOpen()
{
    setSilent(false);
    CupsPrintSystem cups;
    QtPrinter printer(cups);
    QtDialogComponent dialogs(
        [&printer] {
            QPrinter* job = &printer.newJob();
            job->setPrinterName(QStringLiteral("Testdrucker"));
            return job;
        },
        nullptr, [&printer] { return printer.systemAnswers(); });
    FakeMessageBoxes messages;
    FakeProgress progress;
    PrintCommand command(dialogs, printer, messages, progress);
    const qsizetype jobsBefore = log().count(QLatin1String("Create-Job"));

    std::optional<Ticks> ticks;
    QTimer confirm;
    confirm.setInterval(50);
    connect(&confirm, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || ticks)
            return;
        confirm.stop();
        setSilent(true);
        ticks.emplace();
        dialog->accept(); // OK
    });
    confirm.start();
    command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});
    confirm.stop();
    QVERIFY(ticks);
    const qint64 took = ticks->elapsed();

    qInfo("Qt's dialog confirmed on a silent scheduler: message after %lld ms, %d timer ticks, longest gap %lld ms",
          took, ticks->count, ticks->longestGap);
    QCOMPARE(messages.errors, QStringList{Messages::kPrintFailed});
    QVERIFY2(ticks->count >= took / 500, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks->count).arg(took)));
    QVERIFY2(took < 5000, QByteArray::number(took));
    QCOMPARE(log().count(QLatin1String("Create-Job")), jobsBefore);
}

QTEST_MAIN(TestSilentPrinting)
#include "tst_silentprinting.moc"
