#include "MainWindowFixture.h"
#include "Typing.h"
#include "core/Messages.h"
#include "editor/RecordCheck.h"
#include "editor/RecordCount.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMap>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

// What the word-list box shows beyond its text: the context menu's keys, the checks' marks and the mark on a wrapped
// record's continuation; and the typing and closing stories the help tells.
class TestWordListBox : public QObject
{
    Q_OBJECT

private slots:
    void contextMenuNamesOnlyWorkingKeys_data();
    void contextMenuNamesOnlyWorkingKeys();
    void shownKeysDoWhatTheEntryDoes_data();
    void shownKeysDoWhatTheEntryDoes();
    void refusedKeysDoNothing_data();
    void refusedKeysDoNothing();
    void continuationMarks_data();
    void continuationMarks();
    void continuationMarkIsPainted();
    void marksArePainted();
    void marksOnlyForLinesInView();
    void typingShowsAndTakesBackTheMark();
    void typingAsTheHelpTellsIt_data();
    void typingAsTheHelpTellsIt();
    void emptiedListAsTheHelpTellsIt();
    void movingViewRepaintsOnlyTheBox();

private:
    static QMenu* openContextMenu(WordListBox* box);
};

namespace {

// The menu's entry of that name; the box replaces some of Qt's entries by its own of the same name.
QAction* entryNamed(const QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// The key an entry names after its tab; empty for none.
QString shownKey(const QAction* action)
{
    return action->text().section(u'\t', 1);
}

// Counts the paint events each watched widget gets.
class PaintCounter : public QObject
{
public:
    QMap<QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// A mark of the box over [start, start + length) of a line.
QTextEdit::ExtraSelection markOf(const QPlainTextEdit& box, int line, int start, int length,
                                 const QTextCharFormat& format)
{
    QTextEdit::ExtraSelection mark;
    const QTextBlock block = box.document()->findBlockByNumber(line);
    mark.cursor = QTextCursor(block);
    mark.cursor.setPosition(block.position() + start);
    mark.cursor.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
    mark.format = format;
    return mark;
}

// The area of a line's characters [start, end) in the viewport, its row's height.
QRect areaOf(const QPlainTextEdit& box, int line, int start, int end)
{
    const QTextBlock block = box.document()->findBlockByNumber(line);
    QTextCursor c(block);
    c.setPosition(block.position() + start);
    const QRect from = box.cursorRect(c);
    c.setPosition(block.position() + end);
    const QRect to = box.cursorRect(c);
    return QRect(QPoint(from.left(), from.top()), QPoint(to.left(), to.bottom()));
}

// The pixels of a picture inside (or outside) an area that pass a test.
template <typename Test> int pixels(const QImage& image, const QRect& area, bool inside, Test test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += area.contains(x, y) == inside && test(image.pixelColor(x, y));
    }
    return n;
}

QByteArray latin1(const char* text)
{
    return QByteArray(text);
}

// "Ast Baum" typed into the shown box, its last letter selected, and "Zweig" on the clipboard.
void selectLastTypedLetter(MainWindowFixture& f)
{
    typeKeys(f.box(), QStringLiteral("Ast Baum"));
    QTest::keyClick(f.box(), Qt::Key_Left, Qt::ShiftModifier);
    QApplication::clipboard()->setText(QStringLiteral("Zweig"));
}

} // namespace

QMenu* TestWordListBox::openContextMenu(WordListBox* box)
{
    const QPoint pos(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, box->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(box->viewport(), &event);
    QMenu* menu = nullptr;
    const bool opened =
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return opened ? menu : nullptr;
}

void TestWordListBox::contextMenuNamesOnlyWorkingKeys_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeySequence>("key"); // empty: the entry names none

    QTest::newRow("undo") << "edit-undo" << QKeySequence();
    QTest::newRow("redo") << "edit-redo" << QKeySequence();
    QTest::newRow("cut") << "edit-cut" << QKeySequence(Qt::SHIFT | Qt::Key_Delete);
    QTest::newRow("copy") << "edit-copy" << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    QTest::newRow("paste") << "edit-paste" << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("delete") << "edit-delete" << QKeySequence();
    QTest::newRow("select all") << "select-all" << QKeySequence();
}

void TestWordListBox::contextMenuNamesOnlyWorkingKeys()
{
    QFETCH(QString, entry);
    QFETCH(QKeySequence, key);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    selectLastTypedLetter(f);

    QMenu* menu = openContextMenu(f.box());
    QVERIFY(menu);
    const QAction* action = entryNamed(menu, entry);
    QVERIFY2(action, "the entry stays in the menu");
    QVERIFY(!action->text().section(u'\t', 0, 0).isEmpty());
    QCOMPARE(shownKey(action), key.toString(QKeySequence::NativeText));
    // No entry of the menu names a key with Ctrl and a letter, which the box refuses.
    for (const QAction* any : menu->actions()) {
        const QKeySequence named = QKeySequence::fromString(shownKey(any), QKeySequence::NativeText);
        if (named.isEmpty())
            continue;
        const QKeyCombination combination = named[0];
        QVERIFY2(!(combination.keyboardModifiers() & Qt::ControlModifier) || combination.key() < Qt::Key_A ||
                     combination.key() > Qt::Key_Z,
                 qPrintable(any->text()));
    }
    menu->close();
}

void TestWordListBox::shownKeysDoWhatTheEntryDoes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("clipboard");

    // Typed "Ast Baum", the last letter selected, "Zweig" on the clipboard.
    QTest::newRow("cut") << "edit-cut" << latin1("Ast Bau") << "m";
    QTest::newRow("copy") << "edit-copy" << latin1("Ast Baum") << "m";
    QTest::newRow("paste") << "edit-paste" << latin1("Ast BauZweig") << "Zweig";
}

// The key an entry names, pressed in the box, does what the entry does.
void TestWordListBox::shownKeysDoWhatTheEntryDoes()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, list);
    QFETCH(QString, clipboard);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    selectLastTypedLetter(f);

    QMenu* menu = openContextMenu(f.box());
    QVERIFY(menu);
    const QAction* action = entryNamed(menu, entry);
    QVERIFY(action);
    const QKeySequence key = QKeySequence::fromString(shownKey(action), QKeySequence::NativeText);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!key.isEmpty());

    QTest::keySequence(f.box(), key);
    QCOMPARE(f.box()->list(), list);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // A change is followed like any other: the caret memory holds where it left the caret.
    if (list != "Ast Baum")
        QCOMPARE(f.state.rememberedCaret, f.box()->caretPosition());
}

void TestWordListBox::refusedKeysDoNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeySequence::StandardKey>("standard");

    QTest::newRow("undo") << "edit-undo" << QKeySequence::Undo;
    QTest::newRow("redo") << "edit-redo" << QKeySequence::Redo;
    QTest::newRow("cut") << "edit-cut" << QKeySequence::Cut;
    QTest::newRow("copy") << "edit-copy" << QKeySequence::Copy;
    QTest::newRow("paste") << "edit-paste" << QKeySequence::Paste;
    QTest::newRow("select all") << "select-all" << QKeySequence::SelectAll;
}

// Every Ctrl+letter key Qt binds to an entry is refused by the box, and the entry does not name it.
void TestWordListBox::refusedKeysDoNothing()
{
    QFETCH(QString, entry);
    QFETCH(QKeySequence::StandardKey, standard);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    selectLastTypedLetter(f);
    QMenu* menu = openContextMenu(f.box());
    QVERIFY(menu);
    const QAction* action = entryNamed(menu, entry);
    QVERIFY(action);
    const QString named = shownKey(action);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());

    int refused = 0;
    for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
        const QKeyCombination combination = key[0];
        if (!(combination.keyboardModifiers() & Qt::ControlModifier) || combination.key() < Qt::Key_A ||
            combination.key() > Qt::Key_Z)
            continue;
        ++refused;
        QVERIFY2(named != key.toString(QKeySequence::NativeText), qPrintable(named));
        QTest::keySequence(f.box(), key);
        QCOMPARE(f.box()->list(), QByteArray("Ast Baum"));
        QCOMPARE(f.box()->textCursor().selectedText(), QStringLiteral("m"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Zweig"));
    }
    QVERIFY(refused > 0);
    QCOMPARE(f.state.lastKey, int('m'));
}

void TestWordListBox::continuationMarks_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<int>>("marked"); // per record, its lines that carry the mark

    QTest::newRow("20 characters") << latin1("Schmetterlingsfl\xfcgel") << QList<int>{1};
    QTest::newRow("19 characters") << latin1("Weihnachtsgeschenke") << QList<int>{1};
    QTest::newRow("18 characters") << latin1("Achtzehnbuchstaben") << QList<int>{0};
    QTest::newRow("two records of 10") << latin1("Fahrradweg\r\nGartenzaun") << QList<int>{0, 0};
    QTest::newRow("wrapped at a space") << latin1("der Schmetterling fliegt") << QList<int>{1};
    QTest::newRow("three lines") << QByteArray(40, 'a') << QList<int>{2};
    QTest::newRow("among short records") << latin1("Ast\r\nSchmetterlingsfl\xfcgel\r\n\r\nBaum")
                                         << QList<int>{0, 1, 0, 0};
}

// The lines that continue a record carry the mark, in the margin left of the text; no other line does.
void TestWordListBox::continuationMarks()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<int>, marked);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList(list);
    QTRY_VERIFY(f.box()->document()->lastBlock().layout()->lineCount() > 0);

    QList<QRect> expected;
    QTextBlock block = f.box()->document()->begin();
    for (int record = 0; record < marked.size(); ++record, block = block.next()) {
        QVERIFY(block.isValid());
        QCOMPARE(block.layout()->lineCount(), marked[record] + 1);
        for (int i = 1; i <= marked[record]; ++i) {
            // The first character of the continued line shows where the line is.
            QTextCursor c(block);
            c.setPosition(block.position() + block.layout()->lineAt(i).textStart());
            expected << f.box()->cursorRect(c);
        }
    }
    const QList<QRect> marks = f.box()->continuationMarks();
    QCOMPARE(marks.size(), expected.size());
    for (int i = 0; i < marks.size(); ++i) {
        QVERIFY2(marks[i].width() >= 2, "wide enough to be seen");
        QVERIFY2(marks[i].left() >= 0 && marks[i].right() < expected[i].left(), "in the margin, left of the text");
        QVERIFY(marks[i].top() <= expected[i].center().y() && marks[i].bottom() >= expected[i].center().y());
    }
    // Nothing of it reaches the list.
    QCOMPARE(f.box()->list(), list);
    QVERIFY(!f.state.document.isModified());
}

// Pixels: the mark is painted beside the continued line and nowhere else in the margin; the text is not moved.
void TestWordListBox::continuationMarkIsPainted()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList("Achtzehnbuchstaben\r\nSchmetterlingsfl\xfcgel\r\nFahrradweg\r\nGartenzaun");
    QSignalSpy changes(f.box(), &WordListBox::listChanged);
    const QList<QRect> marks = f.box()->continuationMarks();
    QCOMPARE(marks.size(), 1);
    const QImage shown = f.box()->viewport()->grab().toImage();
    const QColor base = f.box()->palette().color(QPalette::Base);
    const int marginRight = marks[0].right();

    int inMark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x <= marginRight; ++x) {
            const bool ink = shown.pixelColor(x, y) != base;
            if (marks[0].contains(x, y))
                inMark += ink;
            else
                QVERIFY2(!ink, qPrintable(QStringLiteral("margin pixel %1,%2 painted").arg(x).arg(y)));
        }
    }
    QVERIFY2(inMark >= marks[0].height() / 2 + marks[0].width(), qPrintable(QString::number(inMark)));

    // The continued line's text starts where the first line's does.
    const QTextBlock block = f.box()->document()->findBlockByNumber(1);
    QTextCursor first(block);
    QTextCursor second(block);
    second.setPosition(block.position() + block.layout()->lineAt(1).textStart());
    QCOMPARE(f.box()->cursorRect(second).left(), f.box()->cursorRect(first).left());
    QCOMPARE(changes.size(), 0);
    QVERIFY(!f.state.document.isModified());
}

void TestWordListBox::marksOnlyForLinesInView()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QByteArray list;
    for (int i = 0; i < 2000; ++i)
        list += "Schmetterlingsfl\xfcgel\r\n";
    f.box()->setList(list);
    const QList<QRect> marks = f.box()->continuationMarks();
    // About half the lines in view continue a record.
    const int lines = f.box()->viewport()->height() / f.box()->fontMetrics().lineSpacing() + 2;
    QVERIFY(!marks.isEmpty());
    QVERIFY2(marks.size() <= lines / 2 + 1, qPrintable(QString::number(marks.size())));
    for (const QRect& mark : marks)
        QVERIFY(mark.top() < f.box()->viewport()->height());
}

// The mark comes with the 19th character and goes with it.
void TestWordListBox::typingShowsAndTakesBackTheMark()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Achtzehnbuchstaben"));
    QCOMPARE(f.box()->continuationMarks().size(), 0);
    typeKeys(f.box(), QStringLiteral("x"));
    QCOMPARE(f.box()->continuationMarks().size(), 1);
    typeKeys(f.box(), QStringLiteral("\b"));
    QCOMPARE(f.box()->continuationMarks().size(), 0);
    typeKeys(f.box(), QStringLiteral("\rWeihnachtsgeschenke\rAst"));
    QCOMPARE(f.box()->continuationMarks().size(), 1);
    QCOMPARE(f.countLabel(), RecordCount::label(3));
}

void TestWordListBox::typingAsTheHelpTellsIt_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("list");

    // "Ein Leerzeichen direkt nach einem Leerzeichen nimmt das Programm nicht an."
    QTest::newRow("a space right after a space is refused") << "Ast  Baum" << latin1("Ast Baum");
    // "… wird das nächste Leerzeichen angenommen, auch wenn davor schon eines steht"
    QTest::newRow("a, space, b, Backspace, space") << "a b\b " << latin1("a  ");
    // "Enter direkt nach einem Leerzeichen … entfernt … dieses Leerzeichen; erst ein zweites Enter …"
    QTest::newRow("Enter right after a space") << "Haus \r" << latin1("Haus");
    QTest::newRow("a second Enter") << "Haus \r\rBaum" << latin1("Haus\r\nBaum");
    // "Haus, Leerzeichen, x, Rücktaste, Enter": the space stays at the end of the record.
    QTest::newRow("Haus, space, x, Backspace, Enter") << "Haus x\b\rBaum" << latin1("Haus \r\nBaum");
    // "… oder steht die Schreibmarke nicht mehr direkt hinter dem Leerzeichen"
    QTest::newRow("the caret moved away from the space") << "Haus <<\r" << latin1("Hau\r\ns ");
    QTest::newRow("the caret back behind the space") << "Haus <>\r" << latin1("Haus");
}

void TestWordListBox::typingAsTheHelpTellsIt()
{
    QFETCH(QString, keys);
    QFETCH(QByteArray, list);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), keys);
    QCOMPARE(f.box()->list(), list);
}

// "Bei neue Datei und Datei öffnen … auch wenn Sie die Liste ganz geleert haben"; beim Beenden nicht.
void TestWordListBox::emptiedListAsTheHelpTellsIt()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\b\b\b"));
    QVERIFY(f.box()->isListEmpty());
    QVERIFY(f.state.document.isModified());

    f.messages.answerNo();
    f.click("cmdNeu");
    QCOMPARE(f.messages.questions, QStringList{Messages::kAskSave});

    typeKeys(f.box(), QStringLiteral("Ast\b\b\b"));
    f.messages.answer(FakeMessageBoxes::Reply::Escape);
    f.click("cmdOeffnen");
    QCOMPARE(f.messages.questions.size(), 2);
    QCOMPARE(f.messages.questions.last(), Messages::kAskSave);

    f.messages.answerYes();
    f.click("cmdBeenden");
    QCOMPARE(f.messages.questions.size(), 3);
    QCOMPARE(f.messages.questions.last(), Messages::kAskExit);
    QCOMPARE(f.programEnds, 1);
}

// Pixels: the box paints the marks it is given, a tint under the marked characters with the text over it, a wave in
// its colour under a word, a full-width tint across an empty line, and nothing anywhere else.
void TestWordListBox::marksArePainted()
{
    WordListBox box;
    box.resize(289, 441);
    box.setList("Fahrad Haus\r\nAst\r\n\r\nBaum");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QColor tint(208, 226, 255);
    const QColor emptyTint(255, 208, 208);
    QTextCharFormat tinted;
    tinted.setBackground(tint);
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wavy.setUnderlineColor(QColor(255, 0, 0));
    QTextCharFormat fullWidth;
    fullWidth.setBackground(emptyTint);
    fullWidth.setProperty(QTextFormat::FullWidthSelection, true);
    QTextEdit::ExtraSelection empty;
    empty.cursor = QTextCursor(box.document()->findBlockByNumber(2));
    empty.format = fullWidth;
    box.setMarks({markOf(box, 1, 0, 3, tinted), markOf(box, 0, 0, 6, wavy), empty});
    QCOMPARE(box.marks().size(), 3);
    // The whole box, as the window shows it: the waves are placed on the window's pixels.
    const QPoint viewport = box.viewport()->mapTo(&box, QPoint(0, 0));
    const QImage shown = box.grab().toImage();

    const QRect ast = areaOf(box, 1, 0, 3).translated(viewport);
    auto isTint = [&](const QColor& c) { return c == tint; };
    QVERIFY2(pixels(shown, ast, true, isTint) > ast.width() * ast.height() / 2, "the tint fills the marked word");
    QCOMPARE(pixels(shown, ast, false, isTint), 0);
    // The text stays readable over the tint: its letters are drawn after it.
    auto isInk = [](const QColor& c) { return c.lightness() < 100; };
    QVERIFY2(pixels(shown, ast, true, isInk) > 10, "the letters over the tint");

    const QRect word = areaOf(box, 0, 0, 6).translated(viewport);
    // The wave: below the middle of the word's row, from its first letter to its last, and nowhere else.
    const QRect underWord(word.left(), word.center().y(), word.width(), word.height() / 2 + 3);
    auto isRed = [](const QColor& c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; };
    QVERIFY2(pixels(shown, underWord, true, isRed) >= word.width() / 2, "the wave under the word");
    QCOMPARE(pixels(shown, underWord, false, isRed), 0);
    int leftmost = shown.width();
    int rightmost = -1;
    for (int y = underWord.top(); y <= underWord.bottom(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (isRed(shown.pixelColor(x, y))) {
                leftmost = qMin(leftmost, x);
                rightmost = qMax(rightmost, x);
            }
        }
    }
    QVERIFY(leftmost <= word.left() + 2);
    QVERIFY(rightmost >= word.right() - 2);

    // Across the empty line, from the text's left edge nearly to the box's right edge.
    const QRect emptyRow = areaOf(box, 2, 0, 0).translated(viewport);
    const QRect across(emptyRow.left(), emptyRow.top(), viewport.x() + box.viewport()->width() - emptyRow.left(),
                       emptyRow.height());
    auto isEmptyTint = [&](const QColor& c) { return c == emptyTint; };
    QVERIFY(pixels(shown, across, true, isEmptyTint) > across.width() * across.height() / 2);
    QCOMPARE(pixels(shown, across, false, isEmptyTint), 0);

    // Marks taken away are painted away.
    box.setMarks({});
    const QImage cleared = box.grab().toImage();
    QCOMPARE(pixels(cleared, cleared.rect(), true, isTint), 0);
    QCOMPARE(pixels(cleared, cleared.rect(), true, isRed), 0);
    QCOMPARE(pixels(cleared, cleared.rect(), true, isEmptyTint), 0);
}

// PageDown repaints the lines and the scroll bar, not the box's frame nor the window behind it.
void TestWordListBox::movingViewRepaintsOnlyTheBox()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QByteArray list = "Wort0";
    for (int i = 1; i < 200; ++i)
        list += "\r\nWort" + QByteArray::number(i);
    f.box()->setList(list);
    QTest::keyClick(f.box(), Qt::Key_Home, Qt::ControlModifier);
    // The repaint of the view at the top is done before the counting starts.
    QTest::qWait(50);

    PaintCounter counter;
    QWidget* behind = f.box()->parentWidget();
    QVERIFY(behind);
    for (QObject* watched :
         {static_cast<QObject*>(f.box()), static_cast<QObject*>(behind), static_cast<QObject*>(f.box()->viewport()),
          static_cast<QObject*>(f.box()->verticalScrollBar())})
        watched->installEventFilter(&counter);
    const int top = f.box()->verticalScrollBar()->value();
    QTest::keyClick(f.box(), Qt::Key_PageDown);
    QTRY_VERIFY(counter.paints.value(f.box()->viewport()) > 0 &&
                counter.paints.value(f.box()->verticalScrollBar()) > 0);
    QVERIFY(f.box()->verticalScrollBar()->value() > top);
    QCOMPARE(counter.paints.value(f.box()), 0);
    QCOMPARE(counter.paints.value(behind), 0);
}

QTEST_MAIN(TestWordListBox)
#include "tst_wordlistbox.moc"
