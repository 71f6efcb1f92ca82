/*
 * Drives the main window's word-list box through MainWindowFixture with real input: typed keys,
 * control keys, input-method commits, paste, cut, drag and drop, context-menu entries, undo and
 * redo. After an edit the tests read back the list bytes, the caret in list positions and the
 * window state: lastKey, rememberedCaret, the modified flag and recordCount. Typed characters pass
 * the typing rules, while paste, cut, delete, drop and undo skip them yet still mark the document
 * modified. Where an edit brings a lone CR and a lone LF together, the box's lines, the count
 * label and RecordCheckView's problems per line are compared after the edit, after undo and after
 * redo.
 */
#include "MainWindowFixture.h"
#include "RecordOracle.h"
#include "Typing.h"
#include "editor/KeyCodes.h"
#include "editor/RecordCheckView.h"
#include "editor/RecordCount.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <algorithm>

// Typing into the real word-list box of the main window, with real key events.
class TestTyping : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void controlKeys_data();
    void controlKeys();
    void refusedKeysChangeNothing();
    void tabMovesFocusAndTypesNothing();
    void inputMethodTextPassesTheRules();
    void editsWithoutRulesCountAsChanges_data();
    void editsWithoutRulesCountAsChanges();
    void openingDoesNotMarkChanged();
    void undoRemembersTheCaretItLeaves_data();
    void undoRemembersTheCaretItLeaves();
    void dropOntoLongWrappedRecord();
    void loneCrAndLfMeet_data();
    void loneCrAndLfMeet();
};

void TestTyping::sequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<bool>("changed");

    // Keys use the Typing helpers' notation: \r is Enter, \n the line-feed key, \b Backspace, and
    // < and > move the caret. Spaces as the first keys are refused, and so is a space right after
    // a space.
    QTest::newRow("first keys spaces") << QStringLiteral("  a") << QByteArray("a") << 1 << int('a') << true;
    QTest::newRow("word space space") << QStringLiteral("Ast  ") << QByteArray("Ast ") << 4 << KeyCodes::kSpace << true;
    // Enter right behind a space removes the space instead of breaking the line, and lastKey
    // records kBackspace; a second Enter then breaks, leaving the caret at 5 after "Ast\r\n".
    QTest::newRow("word space enter") << QStringLiteral("Ast \r") << QByteArray("Ast") << 3 << KeyCodes::kBackspace
                                      << true;
    QTest::newRow("word space enter enter")
        << QStringLiteral("Ast \r\r") << QByteArray("Ast\r\n") << 5 << KeyCodes::kEnter << true;
    QTest::newRow("word enter enter") << QStringLiteral("Ast\r\r") << QByteArray("Ast\r\n") << 5 << KeyCodes::kEnter
                                      << true;
    // Enter in an empty box adds nothing but still marks the document changed, and a space typed
    // after it is taken.
    QTest::newRow("enter in empty box") << QStringLiteral("\r") << QByteArray() << 0 << KeyCodes::kEnter << true;
    QTest::newRow("enter then space") << QStringLiteral("\r ") << QByteArray(" ") << 1 << KeyCodes::kSpace << true;
    // The refusal of a second space follows the previous key, not the text: after a backspace, "a
    // " takes a second space.
    QTest::newRow("a space b backspace space")
        << QStringLiteral("a b\b ") << QByteArray("a  ") << 3 << KeyCodes::kSpace << true;
    // The line-feed key breaks the line even where Enter does not, after a break or in an empty
    // box, leaving the caret behind the new CR LF.
    QTest::newRow("ctrl+enter after enter")
        << QStringLiteral("a\r\n") << QByteArray("a\r\n\r\n") << 5 << KeyCodes::kLineFeed << true;
    QTest::newRow("ctrl+enter in empty box")
        << QStringLiteral("\n") << QByteArray("\r\n") << 2 << KeyCodes::kLineFeed << true;
    // lastKey holds the list byte of the last character taken, 0xDF for ß.
    QTest::newRow("umlauts and sharp s") << QStringLiteral("ÄÖÜäöüß") << QByteArray("\xc4\xd6\xdc\xe4\xf6\xfc\xdf") << 7
                                         << 0xDF << true;
    // Digits, punctuation, é and € are refused as keys, though € has a CP1252 code and pasting
    // keeps it.
    QTest::newRow("refused among letters")
        << QStringLiteral("B1a.u,m!é€") << QByteArray("Baum") << 4 << int('m') << true;
    QTest::newRow("two records") << QStringLiteral("Ast\rBaum") << QByteArray("Ast\r\nBaum") << 9 << int('m') << true;
    // The caret moved away from the space: Enter breaks the line where the caret is and deletes nothing.
    QTest::newRow("enter after moving away from the space")
        << QStringLiteral("Hund <<<\r") << QByteArray("Hu\r\nnd ") << 4 << KeyCodes::kEnter << true;
    // Left then right puts the caret behind the space again, so Enter removes it. In the row
    // before, three lefts from 5 put the caret at 2, and Enter split "Hund " there, leaving the
    // caret at 4.
    QTest::newRow("enter after moving back behind the space")
        << QStringLiteral("Hund <>\r") << QByteArray("Hund") << 4 << KeyCodes::kBackspace << true;
    // < moves the caret before b, and backspace joins the lines, leaving the caret at 1.
    QTest::newRow("backspace over a line break")
        << QStringLiteral("a\rb<\b") << QByteArray("ab") << 1 << KeyCodes::kBackspace << true;
}

void TestTyping::sequences()
{
    QFETCH(QString, keys);
    QFETCH(QByteArray, list);
    QFETCH(int, caret);
    QFETCH(int, lastKey);
    QFETCH(bool, changed);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), keys);
    QCOMPARE(f.box()->list(), list);
    QCOMPARE(f.box()->caretPosition(), caret);
    QCOMPARE(f.state.lastKey, lastKey);
    QCOMPARE(f.state.document.isModified(), changed);
}

void TestTyping::controlKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("list");

    // Ctrl+H, Ctrl+J and Ctrl+M act as Backspace, line feed and Enter.
    QTest::newRow("ctrl+h is backspace") << int(Qt::Key_H) << QByteArray("A");
    QTest::newRow("ctrl+j is a line feed") << int(Qt::Key_J) << QByteArray("Ab\r\n");
    QTest::newRow("ctrl+m is enter") << int(Qt::Key_M) << QByteArray("Ab\r\n");
    QTest::newRow("ctrl+v is refused") << int(Qt::Key_V) << QByteArray("Ab");
    QTest::newRow("ctrl+z is refused") << int(Qt::Key_Z) << QByteArray("Ab");
}

void TestTyping::controlKeys()
{
    QFETCH(int, key);
    QFETCH(QByteArray, list);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    // With text on the clipboard, a Ctrl+V that pasted would show in the list.
    QGuiApplication::clipboard()->setText(QStringLiteral("Zwischenablage"));
    typeKeys(f.box(), QStringLiteral("Ab"));
    QTest::keyClick(f.box(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(f.box()->list(), list);
}

void TestTyping::refusedKeysChangeNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("0?-+#\"§$%&/()=é€à"));
    QVERIFY(f.box()->list().isEmpty());
    QCOMPARE(f.state.lastKey, 0);
    QVERIFY(!f.state.document.isModified());
    // Nothing was taken, so the count keeps the 0 of a window never edited.
    QCOMPARE(f.countLabel(), RecordCount::label(0));
}

void TestTyping::tabMovesFocusAndTypesNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("ab\t"));
    QCOMPARE(f.box()->list(), QByteArray("ab"));
    QCOMPARE(f.focus(), f.button("cmdNeu"));
}

void TestTyping::inputMethodTextPassesTheRules()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    // A compose sequence or an input method commits text at once; every character passes the rules.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ä1  é b"));
    QCoreApplication::sendEvent(f.box(), &commit);
    // ä is kept, 1 refused, the first space kept and the second refused after a space; é is
    // refused, the third space is refused because lastKey is still the space, and b is kept.
    QCOMPARE(f.box()->list(), QByteArray("\xe4 b"));
    QCOMPARE(f.state.lastKey, int('b'));
}

void TestTyping::editsWithoutRulesCountAsChanges_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("list");

    QTest::newRow("paste") << QStringLiteral("paste") << QByteArray("neu\r\nWort\r\nAst");
    QTest::newRow("shift+insert") << QStringLiteral("shift+insert") << QByteArray("neu\r\nWort\r\nAst");
    QTest::newRow("cut") << QStringLiteral("cut") << QByteArray("st");
    QTest::newRow("delete key") << QStringLiteral("delete") << QByteArray("st");
    QTest::newRow("drop") << QStringLiteral("drop") << QByteArray("neu\r\nWort\r\nAst");
}

void TestTyping::editsWithoutRulesCountAsChanges()
{
    QFETCH(QString, edit);
    QFETCH(QByteArray, list);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList("Ast"); // as after opening a saved list
    QVERIFY(!f.state.document.isModified());
    // LF line ends on the clipboard become CR LF when pasted or dropped before the caret at 0.
    QGuiApplication::clipboard()->setText(QStringLiteral("neu\nWort\n"));

    QTextCursor c = f.box()->textCursor();
    c.setPosition(0);
    // Cut needs a selection to remove A; the delete key removes A at the caret without one.
    if (edit == QLatin1String("cut"))
        c.setPosition(1, QTextCursor::KeepAnchor);
    f.box()->setTextCursor(c);

    if (edit == QLatin1String("paste")) {
        f.box()->paste();
    } else if (edit == QLatin1String("shift+insert")) {
        QTest::keyClick(f.box(), Qt::Key_Insert, Qt::ShiftModifier);
    } else if (edit == QLatin1String("cut")) {
        f.box()->cut();
    } else if (edit == QLatin1String("delete")) {
        QTest::keyClick(f.box(), Qt::Key_Delete);
    } else if (edit == QLatin1String("drop")) {
        QMimeData data;
        data.setText(QStringLiteral("neu\nWort\n"));
        // Point (2, 2) is the start of the list, so the drop inserts where paste does.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.box()->viewport(), &enter);
        QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.box()->viewport(), &move);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.box()->viewport(), &drop);
    }

    QCOMPARE(f.box()->list(), list);
    QVERIFY(f.state.document.isModified());
    QCOMPARE(f.state.lastKey, 0); // only keys that pass the rules are remembered

    // Undo from the context menu is an edit of the teacher's too.
    f.state.document.setModified(false);
    f.box()->undo();
    QCOMPARE(f.box()->list(), QByteArray("Ast"));
    QVERIFY(f.state.document.isModified());
}

void TestTyping::openingDoesNotMarkChanged()
{
    MainWindowFixture f;
    f.box()->setList("Ast\r\nBaum");
    // setList changes the count but not the modified flag.
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.countLabel(), RecordCount::label(2));
}

void TestTyping::undoRemembersTheCaretItLeaves_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("undo") << false;
    QTest::newRow("undo from the context menu") << true;
}

// Undo changes the text first and places the caret last; the caret memory must hold where it ends up.
void TestTyping::undoRemembersTheCaretItLeaves()
{
    QFETCH(bool, fromMenu);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("a"));
    // Shift+Left selects the a, so ß replaces it in one edit that undo reverts to "a" with the
    // caret at 1.
    QTest::keyClick(f.box(), Qt::Key_Left, Qt::ShiftModifier);
    typeKeys(f.box(), QStringLiteral("ß")); // replaces the selected a
    QCOMPARE(f.box()->list(), QByteArray("\xdf"));

    if (fromMenu) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  f.box()->viewport()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(f.box()->viewport(), &request);
        // QTRY_VERIFY processes events while it waits, since the menu may open only after the
        // event loop runs.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QList<QAction*> shown = menu->actions();
        // The undo entry is found by its objectName and must be enabled before it is triggered.
        const auto undo = std::find_if(shown.cbegin(), shown.cend(),
                                       [](QAction* a) { return a->objectName() == QLatin1String("edit-undo"); });
        QVERIFY(undo != shown.cend() && (*undo)->isEnabled());
        (*undo)->trigger();
        menu->close();
    } else {
        f.box()->undo();
    }

    QCOMPARE(f.box()->list(), QByteArray("a"));
    QVERIFY(f.state.document.isModified());
    QCOMPARE(f.state.rememberedCaret, f.box()->caretPosition());
    QCOMPARE(f.state.rememberedCaret, 1);
}

// A long record wraps over many lines; dropping text into it while the box is scrolled used to crash inside Qt.
void TestTyping::dropOntoLongWrappedRecord()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    // One record with no line breaks, so box and list positions agree and dropped also serves as a
    // list position.
    const QByteArray record(300, 'a');
    f.box()->setList(record);
    f.box()->setCaretPosition(300);
    f.box()->ensureCursorVisible();
    const QPoint at(4, 4);
    // Scrolled to the end, the point (4, 4) is read back as a box position rather than assumed, so
    // the checks hold wherever it falls.
    const int dropped = f.box()->cursorForPosition(at).position();

    QMimeData data;
    data.setText(QString(300, u'b'));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.box()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.box()->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.box()->viewport(), &drop);

    QCOMPARE(f.box()->list(), record.left(dropped) + QByteArray(300, 'b') + record.mid(dropped));
    // The caret ends behind the 300 inserted characters, and the caret memory agrees.
    QCOMPARE(f.box()->caretPosition(), dropped + 300);
    QCOMPARE(f.state.rememberedCaret, dropped + 300);
    QVERIFY(f.state.document.isModified());
}

namespace {

void triggerContextMenuEntry(WordListBox* box, const char* name)
{
    // Opens the box's context menu at (5, 5), waits for it, and triggers the entry with the given
    // objectName, which must be present and enabled.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), box->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box->viewport(), &request);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QList<QAction*> shown = menu->actions();
    const auto entry = std::find_if(shown.cbegin(), shown.cend(),
                                    [name](QAction* a) { return a->objectName() == QLatin1String(name); });
    QVERIFY(entry != shown.cend() && (*entry)->isEnabled());
    (*entry)->trigger();
    menu->close();
}

void drop(WordListBox* box, int boxPosition, const QString& text)
{
    QTextCursor c(box->document());
    c.setPosition(boxPosition);
    // boxPosition counts in the box document, and the point is the middle of its cursor rectangle;
    // enter, move and drop go out in the order a real drag sends them.
    const QPoint at = box->cursorRect(c).center();
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &dropped);
}

// The box's lines, the count and the record checks as the teacher sees them.
struct Seen
{
    QStringList lines;
    QString count;
    // One entry per block, from RecordCheckView::problemsAt for that block number.
    QList<int> problems;
    // Number of entries in the box's marks().
    int marks;
};

Seen seen(const MainWindowFixture& f)
{
    Seen s;
    const auto* view = f.box()->findChild<RecordCheckView*>(QStringLiteral("recordCheck"));
    // Blocks are walked in order, so lines[i] and problems[i] belong to the same line.
    for (QTextBlock b = f.box()->document()->begin(); b.isValid(); b = b.next()) {
        s.lines << b.text();
        s.problems << int(view->problemsAt(b.blockNumber()));
    }
    s.count = f.countLabel();
    s.marks = int(f.box()->marks().size());
    return s;
}

} // namespace

void TestTyping::loneCrAndLfMeet_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("anchor"); // box positions in the one line of the list
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text"); // pasted or dropped
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("caret");

    // In the box this one line reads A, CR mark, X, LF mark, B at box positions 0 to 5; removing X
    // lets the CR and LF meet.
    const QByteArray between("A\rX\nB");
    const QByteArray joined("A\r\nB");
    // The caret that stood between the two ends before the line break, as a list position inside a line break
    // always does.
    QTest::newRow("delete") << between << 2 << 2 << "delete" << QString() << joined << 1;
    // Backspace at 3, or over the selection from 3 back to 2, removes the same X as Delete at 2.
    QTest::newRow("backspace") << between << 3 << 3 << "backspace" << QString() << joined << 1;
    QTest::newRow("backspace over a selection") << between << 3 << 2 << "backspace" << QString() << joined << 1;
    // Ctrl+Delete at 2 removes the word XY together with its space.
    QTest::newRow("ctrl+delete") << QByteArray("A\rXY \nB") << 2 << 2 << "ctrl+delete" << QString() << joined << 1;
    // Shift+Delete and the cut forms move the selected X to the clipboard, which is checked after
    // the edit.
    QTest::newRow("shift+delete") << between << 2 << 3 << "shift+delete" << QString() << joined << 1;
    QTest::newRow("cut") << between << 2 << 3 << "cut" << QString() << joined << 1;
    QTest::newRow("cut from the context menu") << between << 2 << 3 << "edit-cut" << QString() << joined << 1;
    QTest::newRow("delete from the context menu") << between << 3 << 2 << "edit-delete" << QString() << joined << 1;
    // Pasted marks become a CR or an LF: the CR after Wort meets the LF, so "A\nB" becomes
    // "AWort\r\nB", with the caret at 5 behind Wort.
    QTest::newRow("paste a CR before an LF")
        << QByteArray("A\nB") << 1 << 1 << "paste" << QStringLiteral("Wort\u240D") << QByteArray("AWort\r\nB") << 5;
    // Pasted at box 2, before B, the LF meets the CR before it; the caret ends after the break and
    // Wort, 1 + 2 + 4 = 7.
    QTest::newRow("paste an LF after a CR")
        << QByteArray("A\rB") << 2 << 2 << "paste" << QStringLiteral("\u240AWort") << QByteArray("A\r\nWortB") << 7;
    // LF then CR in place of X make two pairs, the old CR with the pasted LF and the pasted CR
    // with the old LF. The caret ends inside the second break, so it reads 3, before that break.
    QTest::newRow("paste over the text between")
        << between << 2 << 3 << "paste" << QStringLiteral("\u240A\u240D") << QByteArray("A\r\n\r\nB") << 3;
    // The anchor is unused here: drop always aims at box position 2, before B, and the caret ends
    // after the new break, at 3.
    QTest::newRow("drop an LF after a CR")
        << QByteArray("A\rB") << 0 << 0 << "drop" << QStringLiteral("\u240A") << joined << 3;
    // Only a CR followed by an LF is a line break; the count counts every CR.
    QTest::newRow("LF then CR") << QByteArray("A\nX\rB") << 2 << 2 << "delete" << QString() << QByteArray("A\n\rB")
                                << 2;
}

// A lone CR and a lone LF that an edit brings together are CR LF in the list: the box shows them as the line
// break at once, and the count and the record checks agree with it.
void TestTyping::loneCrAndLfMeet()
{
    QFETCH(QByteArray, list);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    QFETCH(int, caret);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList(list);
    const Seen before = seen(f);
    QCOMPARE(before.lines.size(), 1);
    // Every starting list is one box line that the record check flags Foreign.
    QCOMPARE(before.problems, QList<int>{RecordCheck::Foreign});
    QTextCursor c = f.box()->textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    f.box()->setTextCursor(c);
    QGuiApplication::clipboard()->setText(text);
    // The whole edit, join included, must emit listChanged once.
    QSignalSpy changes(f.box(), &WordListBox::listChanged);

    if (edit == QLatin1String("delete"))
        QTest::keyClick(f.box(), Qt::Key_Delete);
    else if (edit == QLatin1String("ctrl+delete"))
        QTest::keyClick(f.box(), Qt::Key_Delete, Qt::ControlModifier);
    else if (edit == QLatin1String("shift+delete"))
        QTest::keyClick(f.box(), Qt::Key_Delete, Qt::ShiftModifier);
    else if (edit == QLatin1String("backspace"))
        typeKeys(f.box(), QStringLiteral("\b"));
    else if (edit == QLatin1String("cut"))
        f.box()->cut();
    else if (edit == QLatin1String("paste"))
        f.box()->paste();
    else if (edit == QLatin1String("drop"))
        drop(f.box(), 2, text);
    else
        triggerContextMenuEntry(f.box(), edit.toLatin1().constData());

    QCOMPARE(f.box()->list(), after);
    QCOMPARE(changes.size(), 1);
    const int records = RecordOracle::count(after);
    const Seen edited = seen(f);
    // One line more than the list has CR LF pairs.
    QCOMPARE(edited.lines.size(), after.count("\r\n") + 1);
    QCOMPARE(edited.count, RecordCount::label(records));
    QCOMPARE(f.state.recordCount, records);
    for (const QString& line : edited.lines) {
        // No line shows a CR and an LF next to each other.
        QVERIFY2(!line.contains(QStringLiteral("\u240D\u240A")), qPrintable(line));
    }
    // Each line's shown problems must equal a fresh RecordCheck::check of its text, so the checks
    // were redone for the joined lines.
    for (qsizetype i = 0; i < edited.problems.size(); ++i)
        QCOMPARE(edited.problems[i], int(RecordCheck::check(edited.lines[i]).problems));
    QCOMPARE(f.box()->caretPosition(), caret);
    QCOMPARE(f.state.rememberedCaret, caret);
    if (edit.contains(QLatin1String("cut")) || edit == QLatin1String("shift+delete"))
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("X"));

    // One undo step takes the whole edit back, and redo brings it again.
    f.box()->undo();
    QCOMPARE(f.box()->list(), list);
    const Seen undone = seen(f);
    QCOMPARE(undone.lines, before.lines);
    QCOMPARE(undone.count, before.count);
    QCOMPARE(undone.problems, before.problems);
    // Undo must restore the marks count as well as the text, lines, count and checks.
    QCOMPARE(undone.marks, before.marks);
    f.box()->redo();
    QCOMPARE(f.box()->list(), after);
    const Seen redone = seen(f);
    QCOMPARE(redone.lines, edited.lines);
    QCOMPARE(redone.count, edited.count);
    QCOMPARE(redone.problems, edited.problems);
    QCOMPARE(redone.marks, edited.marks);
    QCOMPARE(f.state.recordCount, records);
}

QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
