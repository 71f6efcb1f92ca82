/*
 * Checks that every way text reaches the word list box keeps the same bounds: context-menu paste,
 * Shift+Insert, drag and drop, text import and opening a .kwl file. It also covers typed keys at
 * the bounds, files dropped on the box, and import progress and cancelling. Each test builds a
 * MainWindowFixture whose fake file dialog, message boxes and progress record what the window
 * asked for. Results are therefore read from f.dlg, f.messages, f.progress and f.state. Lists come
 * from records(), so their lengths land exactly on, or one past, the TextBound and KwlCodec
 * limits. All files live in one temporary directory checked in initTestCase.
 */
#include "Dropping.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/FileKinds.h"
#include "core/Messages.h"
#include "core/TextBound.h"
#include "files/DocumentCommands.h"
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The starting list is two records joined by CR LF, 9 bytes in all, which the bound arithmetic
// below subtracts.
const QByteArray kList("Ast\r\nBaum");

// m characters of list: records of 998 letters, and the rest at the end, so no record is empty.
QByteArray records(qint64 m)
{
    QByteArray out;
    out.reserve(m);
    // Whole 1000-byte records are added while more than 1000 bytes remain; the rest, 1 to 1000
    // bytes when m is at least 1, becomes the last record. For example, m = 2500 gives two full
    // records and then 500 'y'.
    while (m - out.size() > 1000)
        out.append(QByteArray(998, 'x')).append("\r\n");
    out.append(QByteArray(m - out.size(), 'y'));
    return out;
}

// Opens the box's context menu as a right mouse click would, then triggers the action named
// "edit-paste", which must be enabled.
void pasteFromContextMenu(WordListBox* box)
{
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, box->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(box->viewport(), &event);
    QMenu* menu = nullptr;
    QVERIFY(
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    paste->trigger();
    // The menu is closed so that it does not stay the active popup for the next data row.
    menu->close();
}

} // namespace

class TestTextDoors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doors_data();
    void doors();
    void typingAtTheBound_data();
    void typingAtTheBound();
    void droppedFiles_data();
    void droppedFiles();
    void droppedListAsksToSaveFirst();
    void importShowsProgress();
    void importCancelledAppendsNothing();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // One directory serves every test; rows write the same file names again, replacing the old
    // contents.
    QTemporaryDir m_dir;
};

void TestTextDoors::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestTextDoors::doors_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<QByteArray>("text");  // list bytes coming in; for "open" the .kwl file's bytes
    QTest::addColumn<QByteArray>("after"); // empty: refused
    QTest::addColumn<QString>("reason");

    const qint64 max = TextBound::kMaxListLength;
    const int line = TextBound::kMaxLineLength;
    // Inserted at the caret, at the start of the list: CR LF and records, which then run into "Ast".
    for (const char* door : {"paste", "shift+insert", "drop"}) {
        // "under" is 2 + (max - 9 - 2) = max - 9 bytes, so together with the 9 bytes of kList the
        // list is exactly max; "over" is one byte more.
        const QByteArray under = "\r\n" + records(max - kList.size() - 2);
        const QByteArray over = "\r\n" + records(max - kList.size() - 1);
        // line - 2 'x' after the CR LF, joined to the 3 letters of "Ast", gives a record of line +
        // 1.
        const QByteArray longLine = "\r\n" + QByteArray(line + 1 - 3, 'x'); // joined by "Ast", one over
        // The caret is at the start, so the expected list is the inserted text followed by the old
        // list.
        QTest::addRow("%s, list at the bound", door) << door << under << under + kList << QString();
        QTest::addRow("%s, list one over", door) << door << over << QByteArray() << Messages::kListTooLong;
        QTest::addRow("%s, record one over", door) << door << longLine << QByteArray() << Messages::kLineTooLong;
    }
    // Appended after a CR LF.
    const QByteArray imported = records(max - kList.size() - 2);
    QTest::addRow("import, list at the bound") << "import" << imported << kList + "\r\n" + imported << QString();
    QTest::addRow("import, list one over")
        << "import" << records(max - kList.size() - 1) << QByteArray() << Messages::kListTooLong;
    // Import appends after a CR LF, so nothing joins this record; it alone is line + 1, and import
    // uses its own message.
    QTest::addRow("import, record one over")
        << "import" << QByteArray(line + 1, 'x') << QByteArray() << Messages::kImportLineTooLong;
    // A .kwl file holds at most 32,766 characters; line ends between its bytes are dropped, so only its size
    // tells it from a list.
    const QByteArray full = records(KwlCodec::kMaxLength);
    QByteArray atSize = KwlCodec::encode(full);
    // Padding with CR bytes brings the file exactly to kMaxFileSize while it still decodes to
    // "full"; the next row adds one CR to pass the size bound.
    atSize.append(QByteArray(WordListFile::kMaxFileSize - atSize.size(), '\r'));
    QTest::addRow("open, file at the size bound") << "open" << atSize << full << QString();
    QTest::addRow("open, file one over") << "open" << atSize + "\r" << QByteArray() << Messages::kOpenTooLarge;
    // The reason is empty, so the expected error is the open-failure headline alone.
    QTest::addRow("open, list one over") << "open" << KwlCodec::encode(QByteArray(line, 'x')) + "\x79" << QByteArray()
                                         << QString();
}

// Every way text comes in passes the same bounds: over them the text is refused whole with one message saying why,
// and the list stays as it was; at them it arrives whole.
void TestTextDoors::doors()
{
    QFETCH(QString, door);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, after);
    QFETCH(QString, reason);

    MainWindowFixture f;
    f.box()->setList(kList);
    // An empty "after" column marks a row where the text must be refused.
    const bool refused = after.isEmpty();

    if (door == QLatin1String("paste") || door == QLatin1String("shift+insert")) {
        // fromLatin1 maps each byte to one character, so the byte lengths built above stay the
        // character lengths.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        if (door == QLatin1String("paste"))
            pasteFromContextMenu(f.box());
        else
            QTest::keyClick(f.box(), Qt::Key_Insert, Qt::ShiftModifier);
    } else if (door == QLatin1String("drop")) {
        QMimeData data;
        data.setText(QString::fromLatin1(text));
        dropOn(f.box()->viewport(), data);
    } else if (door == QLatin1String("import")) {
        QVERIFY(TestFiles::write(path("liste.txt"), text));
        // confirm sets the fake file dialog's answer before the button click that opens it.
        f.dlg.confirm(path("liste.txt"));
        f.click("cmdImport");
    } else {
        QVERIFY(TestFiles::write(path("liste.kwl"), text));
        f.dlg.confirm(path("liste.kwl"));
        f.click("cmdOeffnen");
    }

    const QString failed = door == QLatin1String("import") ? Messages::kImportFailed
                           : door == QLatin1String("open") ? Messages::kOpenFailed
                                                           : Messages::kInsertFailed;
    if (refused) {
        // A refusal is one message: the headline of the door, a newline and the reason, or the
        // headline alone.
        const QString message = reason.isEmpty() ? failed : failed + u'\n' + reason;
        QTRY_COMPARE(f.messages.errors.size(), 1);
        // After the first error appears, pending events run, so that a second message would show
        // up and fail the exact comparison.
        QCoreApplication::processEvents();
        QCOMPARE(f.messages.errors, QStringList{message});
        QCOMPARE(f.box()->list(), kList);
        QVERIFY(!f.state.document.isModified());
    } else {
        QCoreApplication::processEvents();
        QVERIFY(f.messages.errors.isEmpty());
        QVERIFY(f.box()->list() == after); // not QCOMPARE: a mismatch would print 1.5 MB
        // Each CR ends a record, so the record count is CRs + 1; for kList, 1 CR gives 2 records.
        QCOMPARE(f.state.recordCount, 1 + int(after.count('\r')));
    }
}

void TestTextDoors::typingAtTheBound_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("lastKey");

    const qint64 max = TextBound::kMaxListLength;
    const QByteArray full = records(max);
    // Both the list and the caret are at the bound, so typed "a" is refused and lastKey keeps the
    // 'x' set in the test.
    QTest::addRow("letter into a full list") << full << int(max) << "a" << full << int('x');
    QTest::addRow("Enter into a full list") << full << int(max) << "\r" << full << int('x');
    // Backspace only shortens the list, so it is taken and lastKey becomes 8.
    QTest::addRow("Backspace in a full list") << full << int(max) << "\b" << full.chopped(1) << 8;
    // Enter inserts CR LF, two characters, so max - 1 + 2 would pass the bound and is refused.
    QTest::addRow("Enter one below the bound")
        << full.chopped(1) << int(max - 1) << "\r" << full.chopped(1) << int('x');
    // One letter fills the list exactly: max - 1 + 1 = max.
    QTest::addRow("letter one below the bound") << full.chopped(1) << int(max - 1) << "y" << full << int('y');
    const QByteArray longest(TextBound::kMaxLineLength, 'x');
    // Caret 5 is just after "Ast" and its CR LF, at the start of the longest record.
    QTest::addRow("letter into the longest record") << "Ast\r\n" + longest << 5 << "a"
                                                    << "Ast\r\n" + longest << int('x');
    // Caret 105 is 100 characters into that record; Enter splits it into 100 and kMaxLineLength -
    // 100 characters, both within the bound.
    QTest::addRow("Enter splits the longest record")
        << "Ast\r\n" + longest << 5 + 100 << "\r"
        << "Ast\r\n" + QByteArray(100, 'x') + "\r\n" + longest.mid(100) << 13;
}

// A typed key that would pass a bound is refused quietly, like any refused key: no message, nothing changed.
void TestTextDoors::typingAtTheBound()
{
    QFETCH(QByteArray, list);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QByteArray, after);
    QFETCH(int, lastKey);

    MainWindowFixture f;
    f.box()->setList(list);
    f.box()->setCaretPosition(caret);
    // lastKey is preset so that a refused key shows as no change to it.
    f.state.lastKey = 'x';
    typeKeys(f.box(), keys);

    QCoreApplication::processEvents();
    QVERIFY(f.messages.errors.isEmpty());
    QVERIFY(f.box()->list() == after); // not QCOMPARE: a mismatch would print 1.5 MB
    // The document counts as modified only when the list actually changed.
    QCOMPARE(f.state.document.isModified(), after != list);
    QCOMPARE(f.state.lastKey, lastKey);
}

void TestTextDoors::droppedFiles_data()
{
    QTest::addColumn<QStringList>("files"); // dropped as URLs; "/" at the end: a folder; none: plain text
    QTest::addColumn<bool>("taken");        // the drop cursor says so before the drop
    QTest::addColumn<QByteArray>("after");

    QTest::addRow("a word list opens") << QStringList{"neu.kwl"} << true << QByteArray("Hund\r\nKatze");
    QTest::addRow("a text file is imported") << QStringList{"neu.txt"} << true << kList + "\r\nMaus\r\nHaus";
    QTest::addRow("two files are refused") << QStringList{"neu.kwl", "neu.txt"} << false << kList;
    QTest::addRow("a folder is refused") << QStringList{"ordner/"} << false << kList;
    QTest::addRow("another kind is refused") << QStringList{"bild.png"} << false << kList;
    QTest::addRow("plain text is inserted") << QStringList{} << true << "neu\r\n" + kList;
}

// A file dragged onto the box is a command, never text: the file manager's URL must not become records.
void TestTextDoors::droppedFiles()
{
    QFETCH(QStringList, files);
    QFETCH(bool, taken);
    QFETCH(QByteArray, after);
    QVERIFY(TestFiles::write(path("neu.kwl"), KwlCodec::encode("Hund\r\nKatze")));
    QVERIFY(TestFiles::write(path("neu.txt"), "Maus\nHaus\n"));
    QVERIFY(TestFiles::write(path("bild.png"), "\x89PNG"));
    // Later rows find the folder already there; the mkdir result is not needed.
    QDir(m_dir.path()).mkdir(QStringLiteral("ordner"));

    MainWindowFixture f;
    f.box()->setList(kList);
    QMimeData data;
    if (files.isEmpty()) {
        data.setText(QStringLiteral("neu\n"));
    } else {
        QList<QUrl> urls;
        QStringList lines;
        for (const QString& file : files) {
            urls.append(QUrl::fromLocalFile(path(file)));
            lines.append(urls.back().toString());
        }
        data.setUrls(urls);
        // The URLs are offered as text too, so a box that took the text would put the paths into
        // the list as records.
        data.setText(lines.join(u'\n')); // as file managers offer them too
    }
    // entered reports whether the drag was accepted when it entered the viewport, before any drop.
    QCOMPARE(dropOn(f.box()->viewport(), data).entered, taken);
    QTRY_VERIFY(f.box()->list() == after);
    QCoreApplication::processEvents();
    // After the list reaches its expected value, pending events run and it is compared again, so
    // later changes would fail the test.
    QCOMPARE(f.box()->list(), after);
    QVERIFY(f.messages.errors.isEmpty());
    QVERIFY(f.dlg.shown.isEmpty()); // a dropped file needs no dialog
    if (files == QStringList{"neu.kwl"}) {
        QCOMPARE(f.state.document.path(), path("neu.kwl"));
        QCOMPARE(f.state.document.title(), QStringLiteral("neu.kwl"));
        QCOMPARE(f.window.windowTitle(), DocumentState::kFileCaptionPrefix + "neu.kwl");
        // A dropped list also sets the file dialog's file name and word-list filter, though no
        // dialog was shown.
        QCOMPARE(f.dlg.fileName, path("neu.kwl"));
        QCOMPARE(f.dlg.filter, FileKinds::wordList().dialogFilter());
        QVERIFY(!f.state.document.isModified());
    } else if (files == QStringList{"neu.txt"}) {
        // An imported file marks lastKey with kImportMarker and leaves an untitled, modified
        // document.
        QCOMPARE(f.state.lastKey, kImportMarker);
        QVERIFY(f.state.document.isModified());
        QVERIFY(f.state.document.path().isEmpty());
        QCOMPARE(f.window.windowTitle(), DocumentState::kStartCaption);
    } else if (files.isEmpty()) {
        QVERIFY(f.state.document.isModified());
    } else {
        QVERIFY(!f.state.document.isModified());
        QCOMPARE(f.window.windowTitle(), DocumentState::kStartCaption);
    }
}

// Like "Datei öffnen": unsaved changes are offered for saving first, and dismissing the question stops the open.
void TestTextDoors::droppedListAsksToSaveFirst()
{
    QVERIFY(TestFiles::write(path("neu.kwl"), KwlCodec::encode("Hund\r\nKatze")));
    MainWindowFixture f;
    f.box()->setList(kList);
    f.state.document.setModified(true);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("neu.kwl"))});

    // An Escape answer dismisses the save question, so the first drop must not replace the list.
    f.messages.answer(FakeMessageBoxes::Reply::Escape);
    dropOn(f.box()->viewport(), data);
    QTRY_COMPARE(f.messages.questions, QStringList{Messages::kAskSave});
    QCoreApplication::processEvents();
    QCOMPARE(f.box()->list(), kList);

    // No means do not save and go on: the list is replaced without a save dialog.
    f.messages.answerNo();
    dropOn(f.box()->viewport(), data);
    QTRY_COMPARE(f.box()->list(), QByteArray("Hund\r\nKatze"));
    QCOMPARE(f.messages.questions.size(), 2);
    QVERIFY(f.dlg.shown.isEmpty());
}

void TestTextDoors::importShowsProgress()
{
    // 1 MiB of records is large enough that the import reports many progress steps.
    const QByteArray file = records(1024 * 1024);
    QVERIFY(TestFiles::write(path("gross.txt"), file));
    MainWindowFixture f;
    f.dlg.confirm(path("gross.txt"));
    f.click("cmdImport");

    QVERIFY(f.box()->list() == file);
    QCOMPARE(f.progress.begun, 1);
    QCOMPARE(f.progress.ended, 1);
    QCOMPARE(f.progress.labels, QStringList{Messages::kImportProgress});
    // Reading and then decoding each count the file's size, so the total is twice it; the steps
    // end there and never go backwards.
    QCOMPARE(f.progress.totals, QList<qint64>{2 * file.size()});
    QVERIFY(f.progress.steps.size() > 10);
    QCOMPARE(f.progress.steps.back(), 2 * file.size());
    QVERIFY(std::is_sorted(f.progress.steps.cbegin(), f.progress.steps.cend()));
}

void TestTextDoors::importCancelledAppendsNothing()
{
    const QByteArray file = records(1024 * 1024);
    QVERIFY(TestFiles::write(path("gross.txt"), file));
    // At 1 the cancel comes during reading; at size + 1 it comes past reading's share, during
    // decoding.
    for (const qint64 at : {qint64(1), qint64(file.size() + 1)}) { // while reading, while decoding
        MainWindowFixture f;
        f.box()->setList(kList);
        f.progress.cancelAt(at);
        f.dlg.confirm(path("gross.txt"));
        f.click("cmdImport");

        QCOMPARE(f.box()->list(), kList);
        QVERIFY(f.messages.errors.isEmpty());
        QVERIFY(!f.state.document.isModified());
        // Even when cancelled, the progress is ended exactly once.
        QCOMPARE(f.progress.ended, 1);
    }
}

QTEST_MAIN(TestTextDoors)
#include "tst_textdoors.moc"
