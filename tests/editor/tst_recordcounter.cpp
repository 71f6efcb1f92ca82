#include "MainWindowFixture.h"
#include "Typing.h"
#include "editor/RecordCount.h"

#include <QTest>

class TestRecordCounter : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void beforeTheFirstChange();
    void everythingDeleted();
    void caretMemory();
    void caretMemoryAfterClick();
};

void TestRecordCounter::counts_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("exportEnabled");

    QTest::newRow("empty") << QByteArray() << QStringLiteral("1 Datensatz") << false;
    QTest::newRow("one word") << QByteArray("Ast") << QStringLiteral("1 Datensatz") << true;
    QTest::newRow("final line break") << QByteArray("Ast\r\n") << QStringLiteral("2 Datensätze") << true;
    QTest::newRow("three lines") << QByteArray("Ast\r\nBaum\r\nZweig") << QStringLiteral("3 Datensätze") << true;
    QTest::newRow("only a line break") << QByteArray("\r\n") << QStringLiteral("2 Datensätze") << true;
    QTest::newRow("lone LF adds none") << QByteArray("A\nB") << QStringLiteral("1 Datensatz") << true;
    QTest::newRow("lone CR adds one") << QByteArray("A\rB") << QStringLiteral("2 Datensätze") << true;
    QTest::newRow("only spaces") << QByteArray("   ") << QStringLiteral("1 Datensatz") << true;
}

void TestRecordCounter::counts()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, label);
    QFETCH(bool, exportEnabled);

    MainWindowFixture f;
    f.box()->setList("something else\r\n\r\n");
    f.box()->setList(list);
    QCOMPARE(f.countLabel(), label);
    QCOMPARE(f.state.intDatensaetze, RecordCount::count(list));
    QCOMPARE(f.button("cmdExport")->isEnabled(), exportEnabled);
    QCOMPARE(f.action("mnuExport")->isEnabled(), exportEnabled);
}

void TestRecordCounter::beforeTheFirstChange()
{
    MainWindowFixture f;
    QCOMPARE(f.countLabel(), QStringLiteral("0 Datensätze"));
    QCOMPARE(f.state.intDatensaetze, 0);
    QVERIFY(!f.button("cmdExport")->isEnabled());
    QVERIFY(!f.action("mnuExport")->isEnabled());
}

void TestRecordCounter::everythingDeleted()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ab\rC"));
    QCOMPARE(f.countLabel(), QStringLiteral("2 Datensätze"));
    QVERIFY(f.button("cmdExport")->isEnabled());
    typeKeys(f.box(), QStringLiteral("\b\b\b\b"));
    QVERIFY(f.box()->list().isEmpty());
    QCOMPARE(f.countLabel(), QStringLiteral("1 Datensatz"));
    QVERIFY(!f.button("cmdExport")->isEnabled());
    QVERIFY(!f.action("mnuExport")->isEnabled());
}

void TestRecordCounter::caretMemory()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBaum"));
    QCOMPARE(f.state.intCursorPos, 9);
    // Arrow keys move the caret but not the memory; the save button puts the caret back.
    typeKeys(f.box(), QStringLiteral("<<<<<<"));
    QCOMPARE(f.state.intCursorPos, 9);
    f.dlg.cancel();
    QTest::mouseClick(f.button("cmdSpeichern"), Qt::LeftButton);
    QCOMPARE(f.focus(), f.box());
    QCOMPARE(f.box()->caretPosition(), 9);
}

void TestRecordCounter::caretMemoryAfterClick()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBaum"));
    QTextCursor c = f.box()->textCursor();
    c.setPosition(1);
    const QPoint p = f.box()->cursorRect(c).center();
    QTest::mouseClick(f.box()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(f.box()->caretPosition(), 1);
    QCOMPARE(f.state.intCursorPos, 1);
}

QTEST_MAIN(TestRecordCounter)
#include "tst_recordcounter.moc"
