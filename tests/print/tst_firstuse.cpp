#include "app/MainWindow.h"
#include "app/Program.h"
#include "print/CupsPrintSystem.h"
#include "print/QtPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool loaded(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

// Qt's CUPS print support and libcups cost start-up time and memory; the program loads them when the teacher
// first prints.
class TestPrinterFirstUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingForPrintingAtStart();
    void loadedForTheFirstPrint();

private:
    QTemporaryDir m_dir;
};

void TestPrinterFirstUse::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No scheduler to wait for, whatever the machine has.
    qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("kein-cupsd.sock")).toLocal8Bit());
}

void TestPrinterFirstUse::nothingForPrintingAtStart()
{
    Program program;
    program.showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));
    QVERIFY(!loaded("libcupsprintersupport.so"));
    QVERIFY(!loaded("/libcups.so"));
}

void TestPrinterFirstUse::loadedForTheFirstPrint()
{
    CupsPrintSystem cups;
    QtPrinter printer(cups);
    printer.newJob();
    QVERIFY(loaded("libcupsprintersupport.so"));
    QVERIFY(loaded("/libcups.so"));
}

QTEST_MAIN(TestPrinterFirstUse)
#include "tst_firstuse.moc"
