/*
 * Tests how TextModel converts list bytes to the box's text and back, the Cp1252 table under it,
 * and how WordListBox counts CRs and maps carets. Only CR LF becomes a line break in the box; a
 * lone CR or LF is shown as kCrMark or kLfMark. Pasted text goes through fromPasted, and carets
 * are list positions, where a line break counts two.
 */
#include "core/Cp1252.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"

#include <QTest>

class TestTextModel : public QObject
{
    Q_OBJECT

private slots:
    void everyCodeSurvivesTheBox();
    void lineEnds_data();
    void lineEnds();
    void pasted_data();
    void pasted();
    void caretMapping_data();
    void caretMapping();
    void caretCountsLineBreaksTwice();
};

static QByteArray allCodes()
{
    QByteArray bytes;
    // Each byte value from 0 to 255 once, control codes included.
    for (int c = 0; c < 256; ++c)
        bytes += char(c);
    return bytes;
}

void TestTextModel::everyCodeSurvivesTheBox()
{
    // Through the converter alone and through a real text document, which has its own ideas about
    // control characters, non-breaking spaces and line ends.
    const QByteArray list = allCodes() + "\r\n" + allCodes();
    QCOMPARE(TextModel::fromBox(TextModel::toBox(list)), list);

    WordListBox box;
    box.setList(list);
    QCOMPARE(box.list(), list);
    // Code 13 occurs once in each half, plus the CR of the CR LF between them: 3.
    QCOMPARE(box.carriageReturns(), 3);

    for (int c = 0; c < 256; ++c)
        QCOMPARE(Cp1252::fromUnicode(Cp1252::toUnicode(uchar(c))), c);
    QCOMPARE(Cp1252::toUnicode(0x80), QChar(0x20AC));
    QCOMPARE(Cp1252::toUnicode(0x9F), QChar(0x0178));
    // A code without a CP1252 character maps to the same code point, so it too survives the loop
    // above.
    QCOMPARE(Cp1252::toUnicode(0x81), QChar(0x0081));
    QCOMPARE(Cp1252::fromUnicode(QChar(0x0100)), -1);
}

void TestTextModel::lineEnds_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("blocks");

    const QString cr = TextModel::kCrMark;
    const QString lf = TextModel::kLfMark;
    // Blocks are one more than the CR LF pairs: in "A\r\r\nB" the first CR has no LF after it and
    // stays a mark, and "\r\n\n" is a break followed by a lone LF mark.
    QTest::newRow("CR LF is a line break") << QByteArray("Ast\r\nBaum") << QStringLiteral("Ast\nBaum") << 2;
    QTest::newRow("final line break") << QByteArray("Ast\r\n") << QStringLiteral("Ast\n") << 2;
    QTest::newRow("lone CR is a mark") << QByteArray("A\rB") << QString(u'A' + cr + u'B') << 1;
    QTest::newRow("lone LF is a mark") << QByteArray("A\nB") << QString(u'A' + lf + u'B') << 1;
    QTest::newRow("LF CR") << QByteArray("A\n\rB") << QString(u'A' + lf + cr + u'B') << 1;
    QTest::newRow("CR CR LF") << QByteArray("A\r\r\nB") << QString(u'A' + cr + u'\n' + u'B') << 2;
    QTest::newRow("CR LF LF") << QByteArray("\r\n\n") << QString(u'\n' + lf) << 2;
}

void TestTextModel::lineEnds()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, shown);
    QFETCH(int, blocks);

    QCOMPARE(TextModel::toBox(list), shown);
    WordListBox box;
    box.setList(list);
    QCOMPARE(box.document()->blockCount(), blocks);
    QCOMPARE(box.list(), list);
    QCOMPARE(box.carriageReturns(), int(list.count('\r')));
}

void TestTextModel::pasted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("list");

    // LF, CR LF, a lone CR and both Unicode separators each become CR LF.
    QTest::newRow("LF lines") << QStringLiteral("Ast\nBaum\n") << QByteArray("Ast\r\nBaum\r\n");
    QTest::newRow("CR LF lines") << QStringLiteral("Ast\r\nBaum") << QByteArray("Ast\r\nBaum");
    QTest::newRow("CR lines") << QStringLiteral("Ast\rBaum") << QByteArray("Ast\r\nBaum");
    QTest::newRow("unicode separators") << QStringLiteral("A\u2028B\u2029C") << QByteArray("A\r\nB\r\nC");
    QTest::newRow("umlauts and euro") << QStringLiteral("Bär €") << QByteArray("B\xe4r \x80");
    // The emoji gives one ?, though it is two UTF-16 units. The literal is split because a hex
    // escape takes every hex digit after it and would swallow the d.
    QTest::newRow("no code becomes ?") << QStringLiteral("Łódź 😀")
                                       << QByteArray("?\xf3"
                                                     "d? ?");
    // A pasted mark becomes the byte it shows, not a line break.
    QTest::newRow("marks are kept") << QString(TextModel::kCrMark) << QByteArray("\r");
}

void TestTextModel::pasted()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, list);
    QCOMPARE(TextModel::fromPasted(text), list);
}

void TestTextModel::caretMapping_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");

    // "Ast" CR LF "Baum" CR LF "" : list positions 0..11
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("end of first line") << 3 << 3;
    // Position 4 lies between CR and LF and moves back to 3, before the break.
    QTest::newRow("inside the line break") << 4 << 3;
    QTest::newRow("start of second line") << 5 << 5;
    QTest::newRow("inside second line") << 7 << 7;
    QTest::newRow("empty last line") << 11 << 11;
    // Positions out of range are clamped to 0 and to the list length 11.
    QTest::newRow("past the end") << 500 << 11;
    QTest::newRow("negative") << -3 << 0;
}

void TestTextModel::caretMapping()
{
    QFETCH(int, set);
    QFETCH(int, expected);

    WordListBox box;
    box.setList("Ast\r\nBaum\r\n");
    box.setCaretPosition(set);
    QCOMPARE(box.caretPosition(), expected);
}

void TestTextModel::caretCountsLineBreaksTwice()
{
    WordListBox box;
    box.setList("Ast\r\nBaum");
    QTextCursor c = box.textCursor();
    c.setPosition(6); // box position: "Ast" + break + "Ba"
    box.setTextCursor(c);
    // Box position 6 is list position 7, because the break is one character in the box and two
    // bytes in the list.
    QCOMPARE(box.caretPosition(), 7);

    // A selection counts from its start, whichever way it was made.
    c.setPosition(8);
    c.setPosition(5, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    // Anchor 8 and position 5 select from box 5, which is list 6.
    QCOMPARE(box.caretPosition(), 6);
}

QTEST_MAIN(TestTextModel)
#include "tst_textmodel.moc"
