#include "app/GermanUi.h"
#include "app/Program.h"

#include <QApplication>
#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

// The machine speaks English (the test's environment sets LC_ALL=C.UTF-8; LANG and LANGUAGE are set here too), the
// program German: the application is built the way main() builds it.
class TestLocale : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        qputenv("LANG", "en_US.UTF-8");
        qputenv("LANGUAGE", "en_US:en");
        s_german = new GermanSystemLocale;
    }

private slots:
    void initTestCase();
    void machineLocaleKept();
    void formats_data();
    void formats();
    void fileDialogColumns();

private:
    static inline GermanSystemLocale* s_german = nullptr;
    QByteArray m_cLocale;
};

void TestLocale::initTestCase()
{
    s_german->restoreMachineLocale();
    delete s_german;
    s_german = nullptr;
    m_cLocale = std::setlocale(LC_ALL, nullptr);
    Program::prepareApplication();
}

// The C library and child processes keep the machine's locale.
void TestLocale::machineLocaleKept()
{
    QCOMPARE(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    QCOMPARE(qgetenv("LANGUAGE"), QByteArray("en_US:en"));
    QCOMPARE(m_cLocale, QByteArray("C.UTF-8"));
}

void TestLocale::formats_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    const QDateTime evening(QDate(2026, 12, 13), QTime(17, 5, 9));
    for (const auto& [which, locale] : {std::pair{"system", QLocale::system()}, std::pair{"default", QLocale()}}) {
        const QByteArray tag(which);
        QTest::newRow(tag + " name") << locale.name() << "de_DE";
        QTest::newRow(tag + " number") << locale.toString(1234567.5, 'f', 1) << "1.234.567,5";
        QTest::newRow(tag + " short date") << locale.toString(evening.date(), QLocale::ShortFormat) << "13.12.26";
        QTest::newRow(tag + " long date")
            << locale.toString(evening.date(), QLocale::LongFormat) << "Sonntag, 13. Dezember 2026";
        QTest::newRow(tag + " short time") << locale.toString(evening.time(), QLocale::ShortFormat) << "17:05";
        QTest::newRow(tag + " month") << locale.monthName(3) << "März";
        QTest::newRow(tag + " short month") << locale.monthName(5, QLocale::ShortFormat) << "Mai";
        QTest::newRow(tag + " size") << locale.formattedDataSize(1500) << "1,46 KiB";
        QTest::newRow(tag + " large size") << locale.formattedDataSize(5 * 1024 * 1024 + 300 * 1024) << "5,29 MiB";
    }
}

void TestLocale::formats()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

// Qt's file dialog shows its folder through a QFileSystemModel: size and date as the dialog's columns show them.
void TestLocale::fileDialogColumns()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("liste.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(1500, 'a')) == 1500);
    QVERIFY(file.flush());
    const QDateTime stamp(QDate(2026, 3, 2), QTime(8, 30));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();

    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(folder.path());
    QTRY_COMPARE(model.rowCount(root), 1);
    const QModelIndex name = model.index(0, 0, root);
    QCOMPARE(name.data().toString(), QStringLiteral("liste.txt"));
    QCOMPARE(name.siblingAtColumn(1).data().toString(), QStringLiteral("1,46 KiB"));
    QCOMPARE(name.siblingAtColumn(3).data().toString(), QStringLiteral("02.03.26 08:30"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Größe"));
}

QTEST_MAIN(TestLocale)
#include "tst_locale.moc"
