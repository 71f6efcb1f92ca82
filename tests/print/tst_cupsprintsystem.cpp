#include "print/CupsPrintSystem.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

// The CUPS side without a scheduler: what make test can reach on any machine. A real queue that rejects jobs
// or is stopped needs a running cupsd and is tried by hand.
class TestCupsPrintSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileNeedsNoQueue();
    void noSchedulerNoQueue();

private:
    QTemporaryDir m_dir;
};

void TestCupsPrintSystem::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Before anything asks CUPS: the scheduler is looked for at a socket nobody listens on.
    qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("kein-cupsd.sock")).toLocal8Bit());
}

void TestCupsPrintSystem::fileNeedsNoQueue()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("liste.pdf")));

    CupsPrintSystem cups;
    QCOMPARE(cups.queueState(printer), PrintSystem::QueueState::Accepting);
    QVERIFY(cups.jobAccepted(printer));
}

void TestCupsPrintSystem::noSchedulerNoQueue()
{
    CupsPrintSystem cups;
    QCOMPARE(cups.queue(QStringLiteral("PDF")), PrintSystem::QueueState::Missing);
    QCOMPARE(cups.queue(QString()), PrintSystem::QueueState::Missing);
}

QTEST_MAIN(TestCupsPrintSystem)
#include "tst_cupsprintsystem.moc"
