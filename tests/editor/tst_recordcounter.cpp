/*
 * Checks the record count that the main window derives from the word-list box: the count label,
 * state.recordCount against RecordOracle, and whether the export button and menu entry are
 * enabled. Lists reach the box by setList, typed keys, single key clicks and undo. The last two
 * tests follow the caret memory, which arrow keys leave alone and which mouse clicks and the save
 * button use.
 */
#include "MainWindowFixture.h"
#include "RecordOracle.h"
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
    void deletionsNextToALoneCr_data();
    void deletionsNextToALoneCr();
    void caretMemory();
    void caretMemoryAfterClick();
};

void TestRecordCounter::counts_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("exportEnabled");

    // The count label's wording is pinned here; the other tests read it from RecordCount::label.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("1 Datensatz") << false;
    // The count is one more than the number of CRs, so "Ast\r\n" and "A\rB" give 2, while the LF
    // of "A\nB" adds none. An empty list still reads as one record but leaves export off, unlike "
    // ".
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
    // A list with two CRs, and so three records, comes first, so each row's label is recomputed
    // from a different list, the empty row included.
    f.box()->setList("something else\r\n\r\n");
    f.box()->setList(list);
    QCOMPARE(f.countLabel(), label);
    QCOMPARE(f.state.recordCount, RecordOracle::count(list));
    QCOMPARE(f.button("cmdExport")->isEnabled(), exportEnabled);
    QCOMPARE(f.action("mnuExport")->isEnabled(), exportEnabled);
}

void TestRecordCounter::beforeTheFirstChange()
{
    MainWindowFixture f;
    // Pinned here with the counts' rows above.
    QCOMPARE(f.countLabel(), QStringLiteral("0 Datensätze"));
    // A window never edited shows 0 records, not the 1 of an emptied list.
    QCOMPARE(f.state.recordCount, 0);
    QVERIFY(!f.button("cmdExport")->isEnabled());
    QVERIFY(!f.action("mnuExport")->isEnabled());
}

void TestRecordCounter::everythingDeleted()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ab\rC"));
    QCOMPARE(f.countLabel(), RecordCount::label(2));
    QVERIFY(f.button("cmdExport")->isEnabled());
    // The text is "Ab\r\nC", two records; the four backspaces take C, then the line break (one
    // character in the box), then b and A.
    typeKeys(f.box(), QStringLiteral("\b\b\b\b"));
    QVERIFY(f.box()->list().isEmpty());
    QCOMPARE(f.countLabel(), RecordCount::label(1));
    QVERIFY(!f.button("cmdExport")->isEnabled());
    QVERIFY(!f.action("mnuExport")->isEnabled());
}

void TestRecordCounter::deletionsNextToALoneCr_data()
{
    QTest::addColumn<int>("caret"); // list position the keys start at
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<int>("records");

    // "Ab\rCd": the lone CR is a record break of its own, shown as a mark.
    QTest::newRow("backspace before the CR") << 2 << int(Qt::Key_Backspace) << 1 << QByteArray("A\rCd") << 2;
    QTest::newRow("delete after the CR") << 3 << int(Qt::Key_Delete) << 1 << QByteArray("Ab\rd") << 2;
    QTest::newRow("backspace over the CR") << 3 << int(Qt::Key_Backspace) << 1 << QByteArray("AbCd") << 1;
    QTest::newRow("delete over the CR") << 2 << int(Qt::Key_Delete) << 1 << QByteArray("AbCd") << 1;
    QTest::newRow("backspace up to the CR") << 5 << int(Qt::Key_Backspace) << 2 << QByteArray("Ab\r") << 2;
    QTest::newRow("backspace through the CR") << 5 << int(Qt::Key_Backspace) << 3 << QByteArray("Ab") << 1;
}

// Deleting next to a lone CR must count the records anew only where the CR itself went.
void TestRecordCounter::deletionsNextToALoneCr()
{
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QByteArray, listAfter);
    QFETCH(int, records);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList("Ab\rCd");
    QCOMPARE(f.countLabel(), RecordCount::label(2));
    f.box()->setCaretPosition(caret);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(f.box(), Qt::Key(key));

    QCOMPARE(f.box()->list(), listAfter);
    QCOMPARE(f.countLabel(), RecordCount::label(records));
    QCOMPARE(f.state.recordCount, RecordOracle::count(listAfter));
    // carriageReturns must follow each removed CR too.
    QCOMPARE(f.box()->carriageReturns(), int(listAfter.count('\r')));

    // Undo brings the CR and its record back.
    f.box()->undo();
    QCOMPARE(f.box()->list(), QByteArray("Ab\rCd"));
    QCOMPARE(f.countLabel(), RecordCount::label(2));
}

void TestRecordCounter::caretMemory()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBaum"));
    // 9 is the end of "Ast\r\nBaum", with the line break counting two in list positions.
    QCOMPARE(f.state.rememberedCaret, 9);
    // Arrow keys move the caret but not the memory; the save button puts the caret back.
    typeKeys(f.box(), QStringLiteral("<<<<<<"));
    QCOMPARE(f.state.rememberedCaret, 9);
    f.dlg.cancel();
    f.click("cmdSpeichern");
    QCOMPARE(f.focus(), f.box());
    // Six left arrows left the caret at list position 2; the save click puts focus back in the box
    // and the caret at the remembered 9.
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
    // Unlike arrow keys, a mouse click moves the caret memory, here to box position 1, which is
    // also list position 1 in the first line.
    QCOMPARE(f.state.rememberedCaret, 1);
}

QTEST_MAIN(TestRecordCounter)
#include "tst_recordcounter.moc"
