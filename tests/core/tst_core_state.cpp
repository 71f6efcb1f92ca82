/*
 * Points HOME at a fresh temporary folder with XDG_CONFIG_HOME unset, then checks three results:
 * fnSpezialOrdner(CSIDL_PERSONAL) returns an empty string until a Documents folder exists there
 * and that folder's path afterwards, and 26 returns an empty string. HOME is put back at the end.
 */
#include "core/mdlVariablen.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The lookup of the documents folder, where the dialogs start.
class TestState : public QObject
{
    Q_OBJECT

private slots:
    void documentsFolder();
};

void TestState::documentsFolder()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");

    QCOMPARE(fnSpezialOrdner(CSIDL_PERSONAL), QString());
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QCOMPARE(fnSpezialOrdner(CSIDL_PERSONAL), home.filePath(QStringLiteral("Documents")));
    QCOMPARE(fnSpezialOrdner(26), QString());

    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

QTEST_GUILESS_MAIN(TestState)
#include "tst_core_state.moc"
