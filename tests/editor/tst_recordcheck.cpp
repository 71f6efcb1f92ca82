/*
 * Tests the record check on two levels. RecordCheck::check and describe work on a single string
 * and yield problem flags, character marks and German descriptions. RecordCheckView, attached to a
 * WordListBox, keeps each line's problems, counts equal records across the list, and turns the
 * lines in view into extra-selection marks and tooltips. Helpers render marks as sorted
 * "Problem@start+length" or "line:Problem@start+length" strings, so comparisons ignore the order
 * in which marks are found. Box tests run either in MainWindowFixture or in a bare WordListBox
 * whose view is built with an injected hash: countingHash counts rehashed lines and lengthHash
 * forces collisions, while ViewSteps supplies edits, view moves and the marks found afresh that
 * shown marks are compared with.
 */
#include "MainWindowFixture.h"
#include "Typing.h"
#include "ViewSteps.h"
#include "editor/RecordCheck.h"
#include "editor/RecordCheckView.h"
#include "editor/RecordCount.h"
#include "editor/TextModel.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {

// A value that matches no single case, such as two flags or'ed together, comes out as "?" and its
// number, so it still shows up in a failed comparison.
QString problemName(int problem)
{
    switch (problem) {
    case RecordCheck::Empty:
        return QStringLiteral("Empty");
    case RecordCheck::OnlySpaces:
        return QStringLiteral("OnlySpaces");
    case RecordCheck::TooLong:
        return QStringLiteral("TooLong");
    case RecordCheck::LeadingSpace:
        return QStringLiteral("LeadingSpace");
    case RecordCheck::TrailingSpace:
        return QStringLiteral("TrailingSpace");
    case RecordCheck::DoubleSpace:
        return QStringLiteral("DoubleSpace");
    case RecordCheck::Foreign:
        return QStringLiteral("Foreign");
    case RecordCheck::Duplicate:
        return QStringLiteral("Duplicate");
    }
    return QStringLiteral("?%1").arg(problem);
}

// "Problem@start+length" for each mark, sorted, so expectations do not depend on the order found.
QString marksText(const QList<RecordCheck::Mark>& marks)
{
    QStringList out;
    for (const RecordCheck::Mark& m : marks)
        out << QStringLiteral("%1@%2+%3").arg(problemName(m.problem)).arg(m.start).arg(m.length);
    out.sort();
    // With no marks the join gives an empty string, which equals the QString() that clean rows
    // expect.
    return out.join(u' ');
}

// The box's marks as "line:Problem@start+length", start within the line.
QStringList boxMarks(const WordListBox* box)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection& s : box->marks()) {
        const QTextBlock b = s.cursor.block();
        // The start is made relative to the line by subtracting the block's position: in " der
        // Hund1" the double space sits at 4 and the digit at 10, whatever line the record is on.
        out << QStringLiteral("%1:%2@%3+%4")
                   .arg(b.blockNumber())
                   .arg(problemName(s.format.intProperty(RecordCheckView::kProblemProperty)))
                   .arg(s.cursor.selectionStart() - b.position())
                   .arg(s.cursor.selectionEnd() - s.cursor.selectionStart());
    }
    out.sort();
    return out;
}

// The fixture's view is found as the box's child named "recordCheck"; tests that build their own
// box keep the pointer from new instead.
RecordCheckView* viewOf(const MainWindowFixture& f)
{
    return f.box()->findChild<RecordCheckView*>(QStringLiteral("recordCheck"));
}

// One entry per block, so the list's length checks the line count too: "Ast\r\n" gives two
// entries.
QList<int> problemsPerLine(const MainWindowFixture& f)
{
    QList<int> out;
    for (int i = 0; i < f.box()->document()->blockCount(); ++i)
        out << int(viewOf(f)->problemsAt(i));
    return out;
}

// About 1,000,000 characters: distinct records of 16 letters, every 1000th ending in a space.
QByteArray largeList(int records)
{
    QByteArray list;
    list.reserve(records * 18);
    for (int i = 0; i < records; ++i) {
        QByteArray word("Wortnummer");
        for (int n = i, d = 0; d < 6; ++d, n /= 26)
            word += char('a' + n % 26);
        if (i % 1000 == 999)
            word += ' ';
        if (i > 0)
            list += "\r\n";
        list += word;
    }
    return list;
}

QPoint pointInLine(const QPlainTextEdit* box, int line)
{
    // The centre of the caret rectangle at the start of the line is a viewport point on that line,
    // as the help events need.
    QTextCursor c(box->document()->findBlockByNumber(line));
    return box->cursorRect(c).center();
}

// The lines hashed by countingHash, the program's hash.
int linesHashed = 0;

// Returns what the program's hash returns, so the view behaves as usual and only the count
// differs.
quint64 countingHash(QStringView line)
{
    ++linesHashed;
    return RecordCheckView::lineHash(line);
}

} // namespace

// Each slot with a _data partner runs once for every row its table adds.
class TestRecordCheck : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void descriptions_data();
    void descriptions();

    void linesInTheBox_data();
    void linesInTheBox();
    void marksInTheBox();
    void marksOnlyForLinesInView();
    void listCountAndChangeFlagUntouched();
    void onlyChangedLinesRechecked();
    void toolTip_data();
    void toolTip();
    void duplicatesFollowEdits();
    void marksFollowTypingInPlace_data();
    void marksFollowTypingInPlace();
    void sharedHashIsNoDuplicate_data();
    void sharedHashIsNoDuplicate();
    void sharedHashFollowsEdits();
    void marksFollowTheView_data();
    void marksFollowTheView();
    void refreshInsideRefresh();
    void marksEqualRecomputationAfterRandomSteps();
};

void TestRecordCheck::checks_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QString>("marks");

    // Twenty letters, the most a record may have.
    const QString twenty = QStringLiteral("abcdefghijklmnopqrst");
    QTest::newRow("word") << QStringLiteral("Hund") << 0 << QString();
    QTest::newRow("words") << QStringLiteral("der große Hund") << 0 << QString();
    QTest::newRow("umlauts and sharp s") << QStringLiteral("Ä Ö Ü ä ö ü ß") << 0 << QString();
    QTest::newRow("exactly 20") << twenty << 0 << QString();
    // The TooLong mark covers only the characters past the limit: 21 letters give start 20, length
    // 1.
    QTest::newRow("21") << twenty + u'u' << int(RecordCheck::TooLong) << QStringLiteral("TooLong@20+1");
    // An empty record has a problem but no character to mark, so it yields no marks here.
    QTest::newRow("empty") << QString() << int(RecordCheck::Empty) << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ") << int(RecordCheck::OnlySpaces)
                                 << QStringLiteral("OnlySpaces@0+3");
    QTest::newRow("leading") << QStringLiteral(" Hund") << int(RecordCheck::LeadingSpace)
                             << QStringLiteral("LeadingSpace@0+1");
    QTest::newRow("trailing") << QStringLiteral("Hund ") << int(RecordCheck::TrailingSpace)
                              << QStringLiteral("TrailingSpace@4+1");
    // A run of spaces at the end is one TrailingSpace mark and is not also a DoubleSpace.
    QTest::newRow("two trailing are not double")
        << QStringLiteral("Hund  ") << int(RecordCheck::TrailingSpace) << QStringLiteral("TrailingSpace@4+2");
    QTest::newRow("double") << QStringLiteral("der  Hund") << int(RecordCheck::DoubleSpace)
                            << QStringLiteral("DoubleSpace@3+2");
    // Each run of spaces in the middle is one mark: "a  b   c" has runs at 1 (two spaces) and at 4
    // (three).
    QTest::newRow("two doubles") << QStringLiteral("a  b   c") << int(RecordCheck::DoubleSpace)
                                 << QStringLiteral("DoubleSpace@1+2 DoubleSpace@4+3");
    QTest::newRow("digit") << QStringLiteral("Hund1") << int(RecordCheck::Foreign) << QStringLiteral("Foreign@4+1");
    // Neighbouring foreign characters merge into one mark: "-" at 2 alone, ".," at 5 with length
    // 2.
    QTest::newRow("runs of foreign") << QStringLiteral("Ab-cd.,e") << int(RecordCheck::Foreign)
                                     << QStringLiteral("Foreign@2+1 Foreign@5+2");
    QTest::newRow("accent") << QStringLiteral("Café") << int(RecordCheck::Foreign) << QStringLiteral("Foreign@3+1");
    QTest::newRow("euro") << QStringLiteral("€") << int(RecordCheck::Foreign) << QStringLiteral("Foreign@0+1");
    // As the descriptions and toolTip rows show, a lone CR in a list reaches the box as this
    // character within one line, and it counts as foreign.
    QTest::newRow("lone CR mark") << QStringLiteral("A\u240DB") << int(RecordCheck::Foreign)
                                  << QStringLiteral("Foreign@1+1");
    QTest::newRow("lone LF mark") << QStringLiteral("A\u240AB") << int(RecordCheck::Foreign)
                                  << QStringLiteral("Foreign@1+1");
    QTest::newRow("tab") << QStringLiteral("A\tB") << int(RecordCheck::Foreign) << QStringLiteral("Foreign@1+1");
    // Only the plain space counts as a space; the no-break space is foreign.
    QTest::newRow("no-break space") << QStringLiteral("A\u00A0B") << int(RecordCheck::Foreign)
                                    << QStringLiteral("Foreign@1+1");
    // Marks may overlap: in this 25-character record TooLong@20+5 covers the digit at 23 and the
    // trailing space at 24, and the two leading spaces are a LeadingSpace, not a DoubleSpace.
    QTest::newRow("everything at once")
        << QStringLiteral("  Ein sehr  langer Satz1 ")
        << int(RecordCheck::LeadingSpace | RecordCheck::DoubleSpace | RecordCheck::TrailingSpace |
               RecordCheck::Foreign | RecordCheck::TooLong)
        << QStringLiteral("DoubleSpace@10+2 Foreign@23+1 LeadingSpace@0+2 TooLong@20+5 TrailingSpace@24+1");
}

void TestRecordCheck::checks()
{
    QFETCH(QString, record);
    QFETCH(int, problems);
    QFETCH(QString, marks);

    const RecordCheck::Result r = RecordCheck::check(record);
    QCOMPARE(int(r.problems), problems);
    QCOMPARE(marksText(r.marks), marks);
    // check sees one record only, so it never reports Duplicate; that flag comes from the view,
    // which counts the whole list.
    QVERIFY(!(r.problems & RecordCheck::Duplicate));
}

void TestRecordCheck::descriptions_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("occurrences");
    QTest::addColumn<QString>("text");

    QTest::newRow("clean") << QStringLiteral("Hund") << 1 << QString();
    // 25 characters: the description states the count and the limit.
    QTest::newRow("too long") << QStringLiteral("Ein sehr langer Datensatz") << 1
                              << QStringLiteral("Dieser Datensatz hat 25 Zeichen; erlaubt sind höchstens 20.");
    QTest::newRow("one leading") << QStringLiteral(" Hund") << 1
                                 << QStringLiteral("Dieser Datensatz beginnt mit einer Leerstelle.");
    // One space is named in words, more than one by their number.
    QTest::newRow("two leading") << QStringLiteral("  Hund") << 1
                                 << QStringLiteral("Dieser Datensatz beginnt mit 2 Leerstellen.");
    QTest::newRow("one trailing") << QStringLiteral("Hund ") << 1
                                  << QStringLiteral(
                                         "Dieser Datensatz endet mit einer Leerstelle; sie würde mit abgefragt.");
    QTest::newRow("three trailing") << QStringLiteral("Hund   ") << 1
                                    << QStringLiteral(
                                           "Dieser Datensatz endet mit 3 Leerstellen; sie würden mit abgefragt.");
    QTest::newRow("double") << QStringLiteral("der  Hund") << 1
                            << QStringLiteral("Dieser Datensatz enthält mehrere Leerstellen hintereinander.");
    QTest::newRow("only spaces") << QStringLiteral("  ") << 1
                                 << QStringLiteral("Dieser Datensatz besteht nur aus Leerstellen.");
    QTest::newRow("empty") << QString() << 1
                           << QStringLiteral("Dieser Datensatz ist leer; eine Leerzeile würde wie ein Wort abgefragt.");
    // Each foreign character is named once, in order of first appearance, even though "1" occurs
    // twice.
    QTest::newRow("foreign, named once each")
        << QStringLiteral("Hund1-1") << 1
        << QStringLiteral("Dieser Datensatz enthält Zeichen, die nicht in einen Datensatz gehören: „1“, „-“.");
    QTest::newRow("an accented letter")
        << QStringLiteral("Caf\u00e9") << 1
        << QStringLiteral("Dieser Datensatz enthält ein Zeichen, das nicht in einen Datensatz gehört: „é“.");
    QTest::newRow("lone CR") << QStringLiteral("A\u240DB") << 1
                             << QStringLiteral("Dieser Datensatz enthält ein Zeichen, das nicht in einen "
                                               "Datensatz gehört: ein einzelnes CR (Wagenrücklauf).");
    QTest::newRow("lone LF and tab")
        << QStringLiteral("A\u240AB\t") << 1
        << QStringLiteral("Dieser Datensatz enthält Zeichen, die nicht in einen Datensatz gehören: ein "
                          "einzelnes LF (Zeilenvorschub), ein Tabulator.");
    // After five names the list stops with an ellipsis.
    QTest::newRow("many foreign")
        << QStringLiteral("1234567") << 1
        << QStringLiteral("Dieser Datensatz enthält Zeichen, die nicht in einen Datensatz gehören: „1“, „2“, "
                          "„3“, „4“, „5“, ….");
    QTest::newRow("duplicate") << QStringLiteral("Ast") << 3
                               << QStringLiteral(
                                      "Dieser Datensatz steht 3-mal in der Liste und würde mehrmals abgefragt.");
    // Each problem gives one line, joined by line breaks in the order trailing space, foreign,
    // duplicate.
    QTest::newRow("several, one per line")
        << QStringLiteral("Hund 1 ") << 2
        << QStringLiteral("Dieser Datensatz endet mit einer Leerstelle; sie würde mit abgefragt.\n"
                          "Dieser Datensatz enthält ein Zeichen, das nicht in einen Datensatz gehört: „1“.\n"
                          "Dieser Datensatz steht 2-mal in der Liste und würde mehrmals abgefragt.");
}

void TestRecordCheck::descriptions()
{
    QFETCH(QString, record);
    QFETCH(int, occurrences);
    QFETCH(QString, text);

    RecordCheck::Problems problems = RecordCheck::check(record).problems;
    // The Duplicate flag is added as the view would add it, since check alone never sets it;
    // describe takes the count separately for the "n-mal" text.
    if (occurrences > 1)
        problems |= RecordCheck::Duplicate;
    QCOMPARE(RecordCheck::describe(record, problems, occurrences), text);
}

void TestRecordCheck::linesInTheBox_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<int>>("problems");

    const int empty = RecordCheck::Empty;
    const int dup = RecordCheck::Duplicate;
    // An empty box has one line, and that line is not an Empty record, unlike the last line after
    // a final break.
    QTest::newRow("empty box") << QByteArray() << QList<int>{0};
    QTest::newRow("clean") << QByteArray("Ast\r\nBaum") << QList<int>{0, 0};
    QTest::newRow("final line break") << QByteArray("Ast\r\n") << QList<int>{0, empty};
    // The two empty lines share their text but are not duplicates; empty records are never counted
    // as such.
    QTest::newRow("only a line break") << QByteArray("\r\n") << QList<int>{empty, empty};
    QTest::newRow("empty in the middle") << QByteArray("Ast\r\n\r\nBaum") << QList<int>{0, empty, 0};
    // A lone CR or LF does not break the line: the record stays one line and is foreign.
    QTest::newRow("lone CR") << QByteArray("Ast\rBaum") << QList<int>{int(RecordCheck::Foreign)};
    QTest::newRow("lone LF") << QByteArray("Ast\nBaum") << QList<int>{int(RecordCheck::Foreign)};
    // The high bytes of the first line pass the check, while the 0x80 that starts the second line
    // makes it foreign.
    QTest::newRow("imported bytes") << QByteArray("Gr\xfc\xdf"
                                                  "e\r\n\x80uro")
                                    << QList<int>{0, int(RecordCheck::Foreign)};
    // Every copy is marked, the first as well as the later ones.
    QTest::newRow("duplicates, all marked") << QByteArray("Ast\r\nBaum\r\nAst") << QList<int>{dup, 0, dup};
    QTest::newRow("empty records are no duplicates")
        << QByteArray("Ast\r\n\r\nBaum\r\n") << QList<int>{0, empty, 0, empty};
    QTest::newRow("case matters") << QByteArray("Ast\r\nast") << QList<int>{0, 0};
    QTest::newRow("a space makes it another record")
        << QByteArray("Ast\r\nAst ") << QList<int>{0, int(RecordCheck::TrailingSpace)};
    {
        // Long enough to be checked in one sweep: every line must still get its own text.
        QByteArray longList;
        QList<int> longProblems;
        for (int i = 0; i < 60; ++i) {
            longList += i == 30 ? QByteArray() : QByteArray("Wort") + char('A' + i % 26) + char('a' + i / 26);
            longList += "\r\n";
            longProblems << (i == 30 ? empty : 0);
        }
        longList += "WortFa"; // the same as line 5
        longProblems[5] = dup;
        longProblems << dup;
        QTest::newRow("many lines at once") << longList << longProblems;
    }
    // Duplicate adds to the other flags of a record instead of replacing them.
    QTest::newRow("duplicate with a fault")
        << QByteArray("Ast1\r\nAst1") << QList<int>{int(RecordCheck::Foreign) | dup, int(RecordCheck::Foreign) | dup};
}

void TestRecordCheck::linesInTheBox()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<int>, problems);

    MainWindowFixture f;
    // What was there before must leave no trace.
    f.box()->setList("Ast\r\nAst\r\nBaum\r\n\r\n");
    f.box()->setList(list);
    QCOMPARE(problemsPerLine(f), problems);
}

void TestRecordCheck::marksInTheBox()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList("Ast\r\n der  Hund1\r\nAst\r\nEin sehr langer Datensatz\r\n");

    QCOMPARE(boxMarks(f.box()), (QStringList{
                                    QStringLiteral("0:Duplicate@0+3"),
                                    QStringLiteral("1:DoubleSpace@4+2"),
                                    QStringLiteral("1:Foreign@10+1"),
                                    QStringLiteral("1:LeadingSpace@0+1"),
                                    QStringLiteral("2:Duplicate@0+3"),
                                    QStringLiteral("3:TooLong@20+5"),
                                    QStringLiteral("4:Empty@0+0"),
                                }));
    for (const QTextEdit::ExtraSelection& s : f.box()->marks()) {
        QVERIFY(s.format.hasProperty(QTextFormat::BackgroundBrush));
        // Only the empty record, which has no character to mark, is marked across the line.
        QCOMPARE(s.format.boolProperty(QTextFormat::FullWidthSelection),
                 s.format.intProperty(RecordCheckView::kProblemProperty) == RecordCheck::Empty);
    }

    // A clean list removes every earlier mark.
    f.box()->setList("Ast\r\nBaum");
    QVERIFY(f.box()->marks().isEmpty());
}

void TestRecordCheck::marksOnlyForLinesInView()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    // Every record twice, and faulty too: each line in the list would be marked.
    QByteArray list;
    // Line i reads "Wort " plus i % 1000, so lines i and i + 1000 match, and the digits after the
    // space are foreign.
    for (int i = 0; i < 2000; ++i)
        list += QByteArray("Wort ") + QByteArray::number(i % 1000) + "\r\n";
    f.box()->setList(list);
    // Problems are kept for every line, also far outside the view, even though marks are made only
    // for lines in view.
    QVERIFY(viewOf(f)->problemsAt(1500) & RecordCheck::Duplicate);

    // The last line in view is the one under the viewport's bottom pixel row.
    const int lastInView = f.box()->cursorForPosition(QPoint(0, f.box()->viewport()->height() - 1)).blockNumber();
    QVERIFY(lastInView < 100);
    const QStringList top = boxMarks(f.box());
    // "Wort 0" gets a duplicate mark over all six characters and a foreign mark on the digit at 5.
    QVERIFY(top.contains(QStringLiteral("0:Duplicate@0+6")));
    QVERIFY(top.contains(QStringLiteral("0:Foreign@5+1")));
    for (const QTextEdit::ExtraSelection& s : f.box()->marks())
        QVERIFY(s.cursor.block().blockNumber() <= lastInView);

    // Scrolling brings the marks along.
    f.box()->verticalScrollBar()->setValue(f.box()->verticalScrollBar()->maximum());
    const int firstInView = f.box()->cursorForPosition(QPoint(0, 0)).blockNumber();
    QVERIFY(firstInView > 1900);
    QVERIFY(!f.box()->marks().isEmpty());
    for (const QTextEdit::ExtraSelection& s : f.box()->marks())
        QVERIFY(s.cursor.block().blockNumber() >= firstInView);
}

void TestRecordCheck::listCountAndChangeFlagUntouched()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    const QByteArray list(" der  Hund1\r\nAst\r\nAst \r\nAst\r\nEin sehr langer Datensatz\r\n");
    QSignalSpy listChanges(f.box(), &WordListBox::listChanged);
    QSignalSpy documentChanges(f.box()->document(), &QTextDocument::contentsChanged);
    f.box()->setList(list);
    QCOMPARE(listChanges.size(), 1);
    // The count is taken after setList, so only changes made afterwards by marks and tooltips
    // could raise it.
    const int documentChangesBefore = int(documentChanges.size());
    // An unchanged revision means that making the marks edited nothing in the document.
    const int revision = f.box()->document()->revision();
    const int caret = f.box()->caretPosition();
    QVERIFY(!f.box()->marks().isEmpty());

    // Everything that makes the marks and tooltips work.
    QHelpEvent help(QEvent::ToolTip, pointInLine(f.box(), 1),
                    f.box()->viewport()->mapToGlobal(pointInLine(f.box(), 1)));
    QApplication::sendEvent(f.box()->viewport(), &help);
    QVERIFY(QToolTip::isVisible());
    // Scrolling down and back makes the view mark other lines and then the first ones again.
    f.box()->verticalScrollBar()->setValue(f.box()->verticalScrollBar()->maximum());
    f.box()->verticalScrollBar()->setValue(0);
    viewOf(f)->refresh();

    QCOMPARE(f.box()->list(), list);
    QCOMPARE(listChanges.size(), 1);
    QCOMPARE(documentChanges.size(), documentChangesBefore);
    QCOMPARE(f.box()->document()->revision(), revision);
    // Five records plus the empty one after the final break make 6.
    QCOMPARE(f.countLabel(), RecordCount::label(6));
    QCOMPARE(f.state.recordCount, 6);
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.box()->caretPosition(), caret);
    QCOMPARE(f.state.rememberedCaret, caret);

    // Typing: one reported change per key, the marks add none.
    f.box()->setList(QByteArray());
    listChanges.clear();
    typeKeys(f.box(), QStringLiteral("Ast\rAst\r"));
    QCOMPARE(listChanges.size(), 8);
    // A typed Enter puts CR LF into the list.
    QCOMPARE(f.box()->list(), QByteArray("Ast\r\nAst\r\n"));
    QCOMPARE(f.countLabel(), RecordCount::label(3));
    QCOMPARE(problemsPerLine(f), (QList<int>{RecordCheck::Duplicate, RecordCheck::Duplicate, RecordCheck::Empty}));
}

void TestRecordCheck::onlyChangedLinesRechecked()
{
    // A box of the window's size with a view that counts the lines it hashes: each line a change reaches is hashed
    // once, so the count is the lines looked at.
    WordListBox box;
    box.resize(289, 441);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    linesHashed = 0;
    // The view is attached to the still empty box, so every counted hash comes from setList or a
    // later change.
    auto* view = new RecordCheckView(&box, &countingHash);
    const QByteArray list = largeList(56000);
    QVERIFY(list.size() >= 1000000);

    box.setList(list);
    const int lines = box.document()->blockCount();
    QCOMPARE(lines, 56000);
    // Each line of the new list once.
    QCOMPARE(linesHashed, lines);
    QCOMPARE(int(view->problemsAt(999)), int(RecordCheck::TrailingSpace));

    auto recheckedBy = [&](auto&& edit) {
        const int start = linesHashed;
        edit();
        return linesHashed - start;
    };

    const int middle = 28000;
    const QTextBlock middleBlock = box.document()->findBlockByNumber(middle);
    box.setCaretPosition(middleBlock.position() + middle + 4);
    // A letter typed into a line rehashes that line alone.
    QCOMPARE(recheckedBy([&] { typeKeys(&box, QStringLiteral("x")); }), 1);
    // Enter splits the line, so both halves are hashed.
    QCOMPARE(recheckedBy([&] { typeKeys(&box, QStringLiteral("\r")); }), 2);
    QCOMPARE(box.document()->blockCount(), lines + 1);
    // Backspace joins the halves again into one line.
    QCOMPARE(recheckedBy([&] { typeKeys(&box, QStringLiteral("\b")); }), 1);
    // Scrolling to the end rehashes nothing: marks for the newly shown lines use the stored
    // results.
    QCOMPARE(recheckedBy([&] { box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum()); }), 0);

    // A far-away line made equal to the first: both are duplicates after one recheck.
    const QString first = box.document()->firstBlock().text();
    // Making the last line equal to the first rehashes only the edited line, yet both become
    // duplicates, as the next checks show.
    QCOMPARE(recheckedBy([&] {
                 QTextCursor c(box.document()->findBlockByNumber(lines - 1));
                 c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                 c.insertText(first);
             }),
             1);
    QVERIFY(view->problemsAt(0) & RecordCheck::Duplicate);
    QVERIFY(view->problemsAt(lines - 1) & RecordCheck::Duplicate);
    // Undo may rehash up to two lines, and the first line is a single record again.
    QVERIFY(recheckedBy([&] { box.document()->undo(); }) <= 2);
    QVERIFY(!(view->problemsAt(0) & RecordCheck::Duplicate));
    QCOMPARE(view->occurrences(first), 1);
}

void TestRecordCheck::toolTip_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("line"); // -1: below the last line
    QTest::addColumn<QString>("text");

    // 29 characters.
    QTest::newRow("too long") << QByteArray("Dies ist ein sehr langer Satz") << 0
                              << QStringLiteral("Dieser Datensatz hat 29 Zeichen; erlaubt sind höchstens 20.");
    QTest::newRow("clean record") << QByteArray("Ast\r\nBaum ") << 0 << QString();
    QTest::newRow("trailing space") << QByteArray("Ast\r\nBaum ") << 1
                                    << QStringLiteral("Dieser Datensatz endet mit einer Leerstelle; sie würde mit "
                                                      "abgefragt.");
    QTest::newRow("foreign and duplicate")
        << QByteArray("Ast1\r\nBaum\r\nAst1") << 2
        << QStringLiteral("Dieser Datensatz enthält ein Zeichen, das nicht in einen Datensatz gehört: „1“.\n"
                          "Dieser Datensatz steht 2-mal in der Liste und würde mehrmals abgefragt.");
    QTest::newRow("Café") << QByteArray("Caf\xe9") << 0
                          << QStringLiteral(
                                 "Dieser Datensatz enthält ein Zeichen, das nicht in einen Datensatz gehört: „é“.");
    QTest::newRow("empty last record")
        << QByteArray("Ast\r\n") << 1
        << QStringLiteral("Dieser Datensatz ist leer; eine Leerzeile würde wie ein Wort abgefragt.");
    QTest::newRow("lone CR") << QByteArray("Ast\rBaum") << 0
                             << QStringLiteral("Dieser Datensatz enthält ein Zeichen, das nicht in einen "
                                               "Datensatz gehört: ein einzelnes CR (Wagenrücklauf).");
    // A point near the bottom of the viewport lies below the only line, so no tooltip shows
    // although that line has a trailing space.
    QTest::newRow("below the last line") << QByteArray("Ast ") << -1 << QString();
    // The single line of an empty box carries no problem, so it has no tooltip.
    QTest::newRow("empty box") << QByteArray() << 0 << QString();
}

void TestRecordCheck::toolTip()
{
    QFETCH(QByteArray, list);
    QFETCH(int, line);
    QFETCH(QString, text);

    // Any tooltip left from an earlier row is hidden first and waited out, since visibility is
    // what this row checks.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList(list);
    QWidget* viewport = f.box()->viewport();
    // The rows with -1 use a point 5 pixels above the viewport's bottom and 20 from its left.
    const QPoint pos = line >= 0 ? pointInLine(f.box(), line) : QPoint(20, viewport->height() - 5);
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);

    QCOMPARE(QToolTip::isVisible(), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(QToolTip::text(), text);
    // toolTipAt for the line gives the same text as the shown tooltip, and an empty one for clean
    // lines.
    if (line >= 0)
        QCOMPARE(viewOf(f)->toolTipAt(line), text);
}

void TestRecordCheck::duplicatesFollowEdits()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    const int dup = RecordCheck::Duplicate;

    // Three typed lines, with the first and last equal.
    typeKeys(f.box(), QStringLiteral("Ast\rBaum\rAst"));
    QCOMPARE(problemsPerLine(f), (QList<int>{dup, 0, dup}));
    QVERIFY(boxMarks(f.box()).contains(QStringLiteral("2:Duplicate@0+3")));

    // Backspace turns the last "Ast" into "As", which ends the pair on both lines.
    typeKeys(f.box(), QStringLiteral("\b"));
    QCOMPARE(problemsPerLine(f), (QList<int>{0, 0, 0}));
    QVERIFY(boxMarks(f.box()).isEmpty());

    // The typed "t" restores "Ast", and a fourth line adds a third copy.
    typeKeys(f.box(), QStringLiteral("t\rAst"));
    QCOMPARE(problemsPerLine(f), (QList<int>{dup, 0, dup, dup}));
    QVERIFY(viewOf(f)->toolTipAt(0).contains(QStringLiteral("3-mal")));

    // The first one becomes another word; the other two still match.
    f.box()->setCaretPosition(3);
    typeKeys(f.box(), QStringLiteral("e"));
    QCOMPARE(f.box()->list(), QByteArray("Aste\r\nBaum\r\nAst\r\nAst"));
    QCOMPARE(problemsPerLine(f), (QList<int>{0, 0, dup, dup}));
    QVERIFY(viewOf(f)->toolTipAt(3).contains(QStringLiteral("2-mal")));

    // Removing a whole line takes its record out of the count.
    QTextCursor c(f.box()->document()->findBlockByNumber(2));
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    QCOMPARE(f.box()->list(), QByteArray("Aste\r\nBaum\r\nAst"));
    QCOMPARE(problemsPerLine(f), (QList<int>{0, 0, 0}));

    // A new list resets the counts: "Aste" is no longer in the list and counts 0.
    f.box()->setList("Baum\r\nAst");
    QCOMPARE(problemsPerLine(f), (QList<int>{0, 0}));
    QCOMPARE(viewOf(f)->occurrences(QStringLiteral("Ast")), 1);
    QCOMPARE(viewOf(f)->occurrences(QStringLiteral("Aste")), 0);
}

void TestRecordCheck::marksFollowTypingInPlace_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("marks");

    // Caret positions count each break as two characters, so 13 is the end of "Ast\r\nBaum\r\nAs".
    QTest::newRow("becomes the duplicate of a line above")
        << QByteArray("Ast\r\nBaum\r\nAs") << 13 << QStringLiteral("t")
        << QStringList{QStringLiteral("0:Duplicate@0+3"), QStringLiteral("2:Duplicate@0+3")};
    QTest::newRow("the line below stops being a duplicate")
        << QByteArray("Ast\r\nBaum\r\nAst") << 3 << QStringLiteral("e") << QStringList{};
    QTest::newRow("the line above stops being a duplicate")
        << QByteArray("Ast\r\nBaum\r\nAst") << 14 << QStringLiteral("e") << QStringList{};
    // Position 8 is the end of the middle "Ast".
    QTest::newRow("one of three leaves, two stay")
        << QByteArray("Ast\r\nAst\r\nAst") << 8 << QStringLiteral("e")
        << QStringList{QStringLiteral("0:Duplicate@0+3"), QStringLiteral("2:Duplicate@0+3")};
    QTest::newRow("a trailing space typed")
        << QByteArray("Ast\r\nBaum") << 9 << QStringLiteral("s ") << QStringList{QStringLiteral("1:TrailingSpace@5+1")};
    QTest::newRow("a fault taken back") << QByteArray("Ast\r\nBaum1") << 10 << QStringLiteral("\b") << QStringList{};
    // Position 7 lies after "Ba"; the inserted x moves the double space from 2 to 3.
    QTest::newRow("a letter before a fault moves its mark")
        << QByteArray("Ast\r\nBa  um") << 7 << QStringLiteral("x") << QStringList{QStringLiteral("1:DoubleSpace@3+2")};
}

// Typing within a line marks again only the lines it touches and those that shared or now share its text: the box
// shows the same marks as when every line in view is marked afresh.
void TestRecordCheck::marksFollowTypingInPlace()
{
    QFETCH(QByteArray, list);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QStringList, marks);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList(list);
    f.box()->setCaretPosition(caret);
    typeKeys(f.box(), keys);
    QCOMPARE(boxMarks(f.box()), marks);
    // A full refresh of the lines in view must give the same marks as the targeted update.
    viewOf(f)->refresh();
    QCOMPARE(boxMarks(f.box()), marks);
}

namespace {

// A hash that every record of the same length shares, so that lines collide all the time.
quint64 lengthHash(QStringView line)
{
    return quint64(line.size());
}

// The same per-line list, for a bare box with its own view.
QList<int> problemsPerLine(const QPlainTextEdit& box, const RecordCheckView& view)
{
    QList<int> out;
    for (int i = 0; i < box.document()->blockCount(); ++i)
        out << int(view.problemsAt(i));
    return out;
}

} // namespace

void TestRecordCheck::sharedHashIsNoDuplicate_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<int>>("problems");

    const int dup = RecordCheck::Duplicate;
    // All three four-letter words share the hash 4 yet differ, so none is a duplicate.
    QTest::newRow("same length, different words") << QByteArray("Hund\r\nBaum\r\nWald") << QList<int>{0, 0, 0};
    QTest::newRow("a pair among others") << QByteArray("Ast\r\nHut\r\nAst\r\nOhr") << QList<int>{dup, 0, dup, 0};
    // "Ast" and "Hut" share the hash 3, and each pair is a duplicate only within itself.
    QTest::newRow("two pairs sharing one hash")
        << QByteArray("Ast\r\nHut\r\nHut\r\nAst") << QList<int>{dup, dup, dup, dup};
    {
        // Read in one sweep: 40 different words of four letters, the last one equal to the first.
        QByteArray longList;
        QList<int> longProblems;
        for (int i = 0; i < 40; ++i) {
            longList += QByteArray("Wo") + char('a' + i % 26) + char('a' + i / 26) + "\r\n";
            longProblems << (i == 0 ? dup : 0);
        }
        longList += "Woaa";
        longProblems << dup;
        QTest::newRow("many lines at once") << longList << longProblems;
    }
}

// Lines are indexed by a hash of their text; lines whose hashes are equal are compared in the document before
// they count as one record.
void TestRecordCheck::sharedHashIsNoDuplicate()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<int>, problems);

    WordListBox box;
    // The text is there before the view is built, so the view must read the lines already present.
    box.setPlainText(TextModel::toBox(list));
    const auto* view = new RecordCheckView(&box, &lengthHash);
    QCOMPARE(problemsPerLine(box, *view), problems);

    // The same list put into a box that already has the view attached.
    WordListBox other;
    // Here the view comes first and sees the text replaced twice; the earlier pair of "Ast" lines
    // must leave no trace.
    const auto* attached = new RecordCheckView(&other, &lengthHash);
    other.setPlainText(QStringLiteral("Ast\nAst\nHund"));
    other.setPlainText(TextModel::toBox(list));
    QCOMPARE(problemsPerLine(other, *attached), problems);
}

void TestRecordCheck::sharedHashFollowsEdits()
{
    const int dup = RecordCheck::Duplicate;
    WordListBox box;
    // setPlainText with plain line breaks fills the box directly, not through a list.
    box.setPlainText(QStringLiteral("Ast\nHut\nAst"));
    const auto* view = new RecordCheckView(&box, &lengthHash);
    QCOMPARE(problemsPerLine(box, *view), (QList<int>{dup, 0, dup}));
    QCOMPARE(view->occurrences(QStringLiteral("Ast")), 2);
    QCOMPARE(view->occurrences(QStringLiteral("Hut")), 1);
    QCOMPARE(view->occurrences(QStringLiteral("Ohr")), 0);
    QVERIFY(view->toolTipAt(0).contains(QStringLiteral("2-mal")));
    QVERIFY(view->toolTipAt(1).isEmpty());

    auto replaceLine = [&](int line, const QString& text) {
        QTextCursor c(box.document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(text);
    };
    replaceLine(1, QStringLiteral("Ast"));
    QCOMPARE(problemsPerLine(box, *view), (QList<int>{dup, dup, dup}));
    QVERIFY(view->toolTipAt(1).contains(QStringLiteral("3-mal")));

    // "Ohr" has the same hash as "Ast" but a different text, so only the two remaining "Ast" lines
    // stay duplicates.
    replaceLine(0, QStringLiteral("Ohr"));
    QCOMPARE(problemsPerLine(box, *view), (QList<int>{0, dup, dup}));
    QCOMPARE(view->occurrences(QStringLiteral("Ast")), 2);
    QCOMPARE(view->occurrences(QStringLiteral("Ohr")), 1);

    // A line taken out, and brought back by undo.
    QTextCursor c(box.document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    QCOMPARE(box.toPlainText(), QStringLiteral("Ohr\nAst"));
    QCOMPARE(problemsPerLine(box, *view), (QList<int>{0, 0}));
    // Undo brings the line back, and its copy counts again.
    box.document()->undo();
    QCOMPARE(problemsPerLine(box, *view), (QList<int>{0, dup, dup}));
}

void TestRecordCheck::marksFollowTheView_data()
{
    using namespace ViewSteps;
    // steps are ViewSteps codes applied in order, and detail is passed to each of them.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<quint32>("detail");
    QTest::addColumn<bool>("toTheTop");
    QTest::newRow("Ctrl+Home") << QList<int>{CtrlHome} << 0u << true;
    QTest::newRow("PageUp") << QList<int>{PageUp, PageUp, PageUp} << 0u << true;
    QTest::newRow("arrow up") << QList<int>(40, ArrowUp) << 0u << true;
    QTest::newRow("wheel") << QList<int>{Wheel, Wheel, Wheel} << 6u << true; // three notches up, three times
    QTest::newRow("scroll bar") << QList<int>{ScrollBar} << 0u << true;
    QTest::newRow("undo") << QList<int>(40, Undo) << 0u << true;
    QTest::newRow("lower box") << QList<int>{CtrlHome, Resize} << 1u << false;
    QTest::newRow("narrower box") << QList<int>{CtrlHome, Resize} << 2u << false;
    QTest::newRow("smaller font") << QList<int>{CtrlHome, Font} << 1u << false;
    QTest::newRow("larger font") << QList<int>{CtrlHome, Font} << 2u << false;
}

// The top of a long list scrolled out of view and brought back by every way the view moves: the duplicate and the
// long record on the first lines are marked as soon as they are in view again. A box of another size or font shows
// other lines or wraps them otherwise, each with its marks.
void TestRecordCheck::marksFollowTheView()
{
    QFETCH(QList<int>, steps);
    QFETCH(quint32, detail);
    QFETCH(bool, toTheTop);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList("Ast\r\nBaum\r\nAst\r\nein sehr langer Datensatz");
    // Ctrl+End puts the caret at the end, so the typed lines follow the list.
    QTest::keyClick(f.box(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(f.box(), QStringLiteral("\rWort"));
    // Every other line the same, so that the lines in view show marks wherever the view stands.
    for (int i = 0; i < 24; ++i)
        typeKeys(f.box(), i % 2 ? QStringLiteral("\rWald") : QStringLiteral("\r") + QChar(u'a' + i) + u't');
    QVERIFY(f.box()->cursorForPosition(QPoint(0, 0)).blockNumber() > 3);
    QVERIFY(ViewSteps::shownMarks(f.box()).filter(QRegularExpression(QStringLiteral("^0:"))).isEmpty());

    QStringList before;
    for (int step : steps) {
        // before keeps the marks shown just before the last step, which the else branch compares
        // with.
        before = ViewSteps::shownMarks(f.box());
        ViewSteps::apply(f.box(), step, detail);
    }
    const QStringList shown = ViewSteps::shownMarks(f.box());
    QCOMPARE(shown, ViewSteps::expectedMarks(f.box()));
    if (toTheTop) {
        QCOMPARE(f.box()->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
        // shownMarks gives the problem as its number, so the expected strings are built from it.
        QVERIFY(shown.contains(QStringLiteral("0:%1@0+3").arg(int(RecordCheck::Duplicate))));
        QVERIFY(shown.contains(QStringLiteral("3:%1@20+5").arg(int(RecordCheck::TooLong))));
    } else {
        QVERIFY(shown != before);
    }
}

// A refresh asked for while the marks are made (the box scrolling meanwhile) runs after it, not inside it.
void TestRecordCheck::refreshInsideRefresh()
{
    // Marks of another check that, while a typed line is marked again, scroll the box and ask for the marks of the
    // whole view.
    struct Reentrant : LineMarks
    {
        // view and box let addMarks reach back into the view and the box; armed lets one call
        // through per key; reentered counts those calls.
        RecordCheckView* view = nullptr;
        QPlainTextEdit* box = nullptr;
        bool armed = false;
        int reentered = 0;
        void addMarks(const QTextBlock&, QList<QTextEdit::ExtraSelection>&) override
        {
            // exchange clears armed, so the nested refresh does not start another round.
            if (!std::exchange(armed, false))
                return;
            ++reentered;
            box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() + 1);
            view->refresh();
        }
        QString toolTipAt(const QPoint&, QRect&) override { return {}; }
    };
    MainWindowFixture f;
    QVERIFY(f.showActive());
    Reentrant more;
    more.view = viewOf(f);
    more.box = f.box();
    // The extra marks are asked for while the view marks a line, as it does for the typed line.
    viewOf(f)->setMoreMarks(&more);
    f.box()->setList(ViewSteps::someList(7, 200));
    for (const QString& keys : {QStringLiteral("s"), QStringLiteral("A"), QStringLiteral("\b")}) {
        more.armed = true;
        typeKeys(f.box(), keys);
        // The refresh requested from inside runs afterwards, once the event loop turns.
        QCoreApplication::processEvents();
        // After each key the marks must equal those found afresh, the extra scroll step included.
        QCOMPARE(ViewSteps::shownMarks(f.box()), ViewSteps::expectedMarks(f.box()));
    }
    // One re-entry per typed key.
    QCOMPARE(more.reentered, 3);
    // more is destroyed before the fixture, so the view is told to drop it first.
    viewOf(f)->setMoreMarks(nullptr);
}

// Random edits and moves of the view: after every step the marks in view are those found from the whole text afresh.
// VELMO_SEED=<n> repeats a run.
void TestRecordCheck::marksEqualRecomputationAfterRandomSteps()
{
    // An environment value repeats a run; otherwise a random seed is drawn and printed.
    const quint32 seed = qEnvironmentVariableIsSet("VELMO_SEED") ? qEnvironmentVariable("VELMO_SEED").toUInt()
                                                                 : QRandomGenerator::system()->generate();
    qInfo("seed %u (VELMO_SEED=%u repeats this run)", seed, seed);
    QRandomGenerator random(seed);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QStringList done;
    for (int i = 0; i < 3000; ++i) {
        // Typing more often than the rest, so that lists grow past the view.
        const int step =
            random.bounded(3) == 0 ? int(ViewSteps::TypeLetter) : random.bounded(int(ViewSteps::kStepCount));
        const quint32 detail = random.generate();
        ViewSteps::apply(f.box(), step, detail);
        done << QStringLiteral("%1(%2)").arg(ViewSteps::name(step)).arg(detail);
        // Only the last eight steps are kept for the failure message.
        if (done.size() > 8)
            done.removeFirst();
        const QStringList shown = ViewSteps::shownMarks(f.box());
        const QStringList expected = ViewSteps::expectedMarks(f.box());
        // The warning comes before the comparison because QCOMPARE returns from the test on
        // failure.
        if (shown != expected)
            qWarning("seed %u, step %d, after %s\nshown:    %s\nexpected: %s", seed, i, qPrintable(done.join(u' ')),
                     qPrintable(shown.join(u' ')), qPrintable(expected.join(u' ')));
        QCOMPARE(shown, expected);
    }
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestRecordCheck)
#include "tst_recordcheck.moc"
