#include "TemporaryHome.h"
#include "core/EditorState.h"

#include <QDir>
#include <QTest>

// The lookup of the documents folder, where the dialogs start.
class TestState : public QObject
{
    Q_OBJECT

private slots:
    void documentsFolder();
    void homeComesBack_data();
    void homeComesBack();
};

void TestState::documentsFolder()
{
    TemporaryHome home;
    QVERIFY(home.isValid());

    QCOMPARE(specialFolderPath(kDocumentsFolder), QString());
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QCOMPARE(specialFolderPath(kDocumentsFolder), home.filePath(QStringLiteral("Documents")));
    QCOMPARE(specialFolderPath(26), QString());
}

namespace {

void setConfigHome(bool set, const QByteArray& value)
{
    if (set)
        qputenv("XDG_CONFIG_HOME", value);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace

// The guard the test above relies on: when its scope ends (a failing QCOMPARE returns early) the variables come
// back as they were, set or unset, and only then is the folder removed.
void TestState::homeComesBack_data()
{
    QTest::addColumn<bool>("configSet");
    QTest::newRow("XDG_CONFIG_HOME set") << true;
    QTest::newRow("XDG_CONFIG_HOME unset") << false;
}

void TestState::homeComesBack()
{
    QFETCH(bool, configSet);
    const bool configWasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = QByteArrayLiteral("/nirgends/config");
    setConfigHome(configSet, config);

    QString folder;
    QByteArray homeInside;
    bool configInside = true;
    {
        TemporaryHome temporary;
        folder = temporary.path();
        homeInside = qgetenv("HOME");
        configInside = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    }
    const bool configAfter = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray configValue = qgetenv("XDG_CONFIG_HOME");
    setConfigHome(configWasSet, configBefore);

    QVERIFY(!folder.isEmpty());
    QCOMPARE(homeInside, QFile::encodeName(folder));
    QVERIFY(!configInside);
    QCOMPARE(qgetenv("HOME"), home);
    QCOMPARE(configAfter, configSet);
    QCOMPARE(configValue, configSet ? config : QByteArray());
    QVERIFY(!QDir(folder).exists());
}

QTEST_GUILESS_MAIN(TestState)
#include "tst_state.moc"
