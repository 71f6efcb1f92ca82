/*
 * Tests the text import and export commands on an in-memory list through CommandsFixture.
 * f.exchange runs the commands, f.documents opens and saves word lists, f.dlg replays queued
 * dialog answers and records each dialog, and f.list counts changes. Each test seeds the list and
 * f.state, queues answers, runs one command, then checks the list, its change count, the
 * document's path and modified flag, the dialogs and the errors. Titles, filters and flags come
 * from FileKinds::text() and DialogComponent. The last three tests settle which file name each
 * dialog proposes, so an export right after a word-list file lands on a .txt file.
 */
#include "CommandsFixture.h"
#include "TestFiles.h"
#include "core/FileKinds.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"
#include "files/TextImport.h"

#include <QTemporaryDir>
#include <QTest>

// Import and export on a word list in memory, with scripted dialogs.
class TestTextExchange : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function and data row, so each gets a fresh, empty
    // temporary folder.
    void init();

    void import_data();
    void import();
    void importFailureKeepsFlag_data();
    void importFailureKeepsFlag();
    void importRefused_data();
    void importRefused();
    void importLargeFile();
    void exportBytes_data();
    void exportBytes();
    void exportChangesNothingElse();
    void failedExportKeepsTarget();
    void hurriedExportSparesTheWordList_data();
    void hurriedExportSparesTheWordList();
    void exportWithoutFileProposesNoName_data();
    void exportWithoutFileProposesNoName();
    void importProposesOnlyText_data();
    void importProposesOnlyText();

private:
    // Builds a path inside the current temporary folder; it is only meaningful after init has run.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextExchange::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextExchange::import_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("after");

    // Empty lines are dropped, CR alone ends a line, and lines are joined by CR LF with none at
    // the end; "Zweig " keeps its trailing space.
    QTest::newRow("into an empty list") << QByteArray() << QByteArray("\r\nAst\r\n\r\nBaum\rZweig \r\n\r\n")
                                        << QByteArray("Ast\r\nBaum\r\nZweig ");
    // The list already ends in CR LF, but another CR LF is still put before the new line, leaving
    // an empty line.
    QTest::newRow("after a final line break")
        << QByteArray("Hund\r\n") << QByteArray("Katze") << QByteArray("Hund\r\n\r\nKatze");
    // An LF alone ends a line as well, and the empty line between a and b is dropped.
    QTest::newRow("LF line ends, as from a Linux editor")
        << QByteArray("Hund") << QByteArray("a\n\nb\n") << QByteArray("Hund\r\na\r\nb");
    // 32766 characters is the longest line the import accepts; the LF after it only ends the line.
    QTest::newRow("a line at the length bound") << QByteArray("Hund") << QByteArray(32766, 'x') + "\n"
                                                << "Hund\r\n" + QByteArray(32766, 'x');
    QTest::newRow("UTF-8 umlauts") << QByteArray()
                                   << QByteArray("\xef\xbb\xbf"
                                                 "B\xc3\xa4r\r\nStra\xc3\x9f"
                                                 "e")
                                   << QByteArray("B\xe4r\r\nStra\xdf"
                                                 "e");
    QTest::newRow("Windows-1252 kept") << QByteArray() << QByteArray("B\xe4r \x80\xff")
                                       << QByteArray("B\xe4r \x80\xff");
    // A file of only line ends appends nothing: the list keeps its bytes and no separator is
    // added.
    QTest::newRow("only empty lines") << QByteArray("Hund") << QByteArray("\r\n\r\r\n") << QByteArray("Hund");
}

void TestTextExchange::import()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, after);

    CommandsFixture f;
    f.list.setList(before);
    f.state.lastKey = kImportMarker; // as the window sets it before every import
    QVERIFY(TestFiles::write(path("liste.txt"), file));
    f.dlg.confirm(path("liste.txt"));
    f.exchange.importText();

    // Exactly one dialog is shown, the open dialog; the import asks nothing further.
    QCOMPARE(f.dlg.shown.size(), 1);
    const auto& shown = f.dlg.shown[0];
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Open);
    QCOMPARE(shown.filter, FileKinds::text().dialogFilter());
    QCOMPARE(shown.title, FileKinds::text().openTitle);
    QCOMPARE(shown.flags, DialogComponent::kHideReadOnly);
    QCOMPARE(f.list.list(), after);
    // All lines arrive in one change; a file without lines changes nothing.
    QCOMPARE(f.list.changes, after == before ? 1 : 2);
    QVERIFY(f.state.document.isModified());
    // The marker set before the import is still there afterwards, and the text file does not
    // become the document's file.
    QCOMPARE(f.state.lastKey, kImportMarker);
    QCOMPARE(f.state.document.path(), QString());
    QVERIFY(f.messages.errors.isEmpty());
}

void TestTextExchange::importFailureKeepsFlag_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing file") << "fehlt.txt";
    QTest::newRow("a folder") << "";
}

void TestTextExchange::importFailureKeepsFlag()
{
    QFETCH(QString, target);
    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = kImportMarker;
    f.dlg.confirm(target.isEmpty() ? m_dir->path() : path(target));
    f.exchange.importText();
    QCOMPARE(f.messages.errors, QStringList{Messages::kImportFailed});
    QCOMPARE(f.list.list(), QByteArray("Ast"));
    // changes stays at 1, the same count the import rows show when nothing is appended, and the
    // document is not marked modified.
    QCOMPARE(f.list.changes, 1);
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.state.lastKey, kImportMarker);
}

void TestTextExchange::importRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");

    // For kMaxFileSize M this gives M + 1 bytes: ⌊M/5⌋ copies of the five-byte "Wort\n" make
    // 5·⌊M/5⌋, and M mod 5 + 1 LFs add the rest.
    QTest::newRow("one byte over the file size bound") << QByteArray("Wort\n").repeated(TextImport::kMaxFileSize / 5) +
                                                              QByteArray(TextImport::kMaxFileSize % 5 + 1, '\n')
                                                       << Messages::kImportTooLarge;
    // Appended to "Hund\r\n" after a CR LF: the list grows by 2 and the file's length.
    const qint64 records = (TextBound::kMaxListLength - 8) / 6;
    // Let L = kMaxListLength and r = records. r six-byte records plus L + 1 − 8 − 6r x's make L −
    // 7 bytes, and the 6 bytes of "Hund\r\n" plus 2 for the separator bring the list to L + 1. The
    // x run has 1 to 6 characters, so the file ends without a line end and joins back at its own
    // length.
    const QByteArray overByOne =
        QByteArray("Wort\r\n").repeated(records) + QByteArray(TextBound::kMaxListLength + 1 - 8 - 6 * records, 'x');
    QTest::newRow("the list one over its bound") << overByOne << Messages::kListTooLong;
    // The middle line is one character over the 32766 that the import accepts.
    QTest::newRow("a line of 32767 characters") << "Ast\n" + QByteArray(32767, 'x') + "\nBaum\n"
                                                << Messages::kImportLineTooLong;
}

// Refused before anything is appended: the message says why, the list and its state stay as they were.
void TestTextExchange::importRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QVERIFY(TestFiles::write(path("liste.txt"), file));

    CommandsFixture f;
    f.list.setList("Hund\r\n");
    f.state.lastKey = kImportMarker;
    f.dlg.confirm(path("liste.txt"));
    f.exchange.importText();

    // The message is kImportFailed, with the specific reason on a second line.
    QCOMPARE(f.messages.errors, QStringList{Messages::kImportFailed + u'\n' + reason});
    QCOMPARE(f.list.list(), QByteArray("Hund\r\n"));
    QCOMPARE(f.list.changes, 1);
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.state.lastKey, kImportMarker);
}

void TestTextExchange::importLargeFile()
{
    QByteArray file;
    for (int i = 0; i < 100000; ++i)
        file += "Wort" + QByteArray::number(i) + "\r\n";
    QVERIFY(TestFiles::write(path("gross.txt"), file));
    CommandsFixture f;
    f.dlg.confirm(path("gross.txt"));
    f.exchange.importText();
    // The list is the file without its final CR LF, because lines are joined without one at the
    // end.
    QCOMPARE(f.list.list(), file.chopped(2));
}

void TestTextExchange::exportBytes_data()
{
    QTest::addColumn<QString>("how"); // how the list came: typed, opened or imported
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("listAfter");

    // In every row the exported bytes are listAfter plus one CR LF; a typed list ending in a line
    // break keeps it and so gets a second CR LF in the file.
    QTest::newRow("typed") << "typed" << QByteArray("A\r\nB") << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB");
    QTest::newRow("typed with final line break")
        << "typed" << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB\r\n\r\n") << QByteArray("A\r\nB\r\n");
    QTest::newRow("opened, no key yet") << "opened" << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB\r\n")
                                        << QByteArray("A\r\nB");
    QTest::newRow("imported") << "imported" << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB\r\n")
                              << QByteArray("A\r\nB");
}

void TestTextExchange::exportBytes()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, listAfter);

    CommandsFixture f;
    if (how == QLatin1String("typed")) {
        f.list.setList(list);
        // A typed list's last key is its last character, except that a final line break counts as
        // Return, code 13.
        f.state.lastKey = uchar(list.back()) == '\n' ? 13 : uchar(list.back());
    } else if (how == QLatin1String("opened")) {
        QVERIFY(TestFiles::write(path("a.kwl"), KwlCodec::encode(list)));
        f.dlg.confirm(path("a.kwl"));
        f.documents.openList();
    } else {
        QVERIFY(TestFiles::write(path("a.txt"), list));
        f.state.lastKey = kImportMarker;
        f.dlg.confirm(path("a.txt"));
        f.exchange.importText();
    }
    f.dlg.confirm(path("export.txt"));
    f.exchange.exportText();

    // last() skips the open dialog that the opened and imported rows show first.
    const auto& shown = f.dlg.shown.last();
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Save);
    QCOMPARE(shown.title, FileKinds::text().saveTitle);
    QCOMPARE(shown.filter, FileKinds::text().dialogFilter());
    QCOMPARE(shown.flags, DialogComponent::kOverwritePrompt);
    QCOMPARE(TestFiles::read(path("export.txt")), bytes);
    QCOMPARE(f.list.list(), listAfter);
}

void TestTextExchange::exportChangesNothingElse()
{
    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 'a';
    f.state.document.setModified(true);
    // openedAs gives the list a file path and title, so the checks below can show that export
    // leaves them alone.
    f.openedAs(QStringLiteral("/x/alt.kwl"));
    f.dlg.confirm(path("export.txt"));
    f.exchange.exportText();
    QCOMPARE(TestFiles::read(path("export.txt")), QByteArray("Ast\r\n"));
    QVERIFY(f.state.document.isModified());
    QCOMPARE(f.state.document.path(), QStringLiteral("/x/alt.kwl"));
    QCOMPARE(f.state.document.title(), QStringLiteral("alt.kwl"));
    // Export reads the list but does not change it, so changes stays at 1.
    QCOMPARE(f.list.changes, 1);

    // With the dialog cancelled nothing is written, the earlier export keeps its bytes, and no
    // error is reported.
    f.dlg.cancel();
    f.exchange.exportText();
    QCOMPARE(TestFiles::read(path("export.txt")), QByteArray("Ast\r\n"));
    QVERIFY(f.messages.errors.isEmpty());
}

void TestTextExchange::failedExportKeepsTarget()
{
    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 'a';
    // The target is the temporary folder itself, so the write fails and the list stays as it was.
    f.dlg.confirm(m_dir->path());
    f.exchange.exportText();
    QCOMPARE(f.messages.errors, QStringList{Messages::kExportFailed});
    QCOMPARE(f.list.list(), QByteArray("Ast"));
}

void TestTextExchange::hurriedExportSparesTheWordList_data()
{
    QTest::addColumn<QString>("how"); // how the word-list file became the list's file
    QTest::addColumn<QString>("listFile");
    QTest::addColumn<QString>("proposed"); // empty: no name proposed

    // Lets each row read as name, how, list file and proposed name.
    const auto row = [](const char* name, const char* how, const char* listFile, const char* proposed) {
        QTest::newRow(name) << QString::fromUtf8(how) << QString::fromUtf8(listFile) << QString::fromUtf8(proposed);
    };
    // The proposal replaces a final .kwl in any case with .txt and keeps the rest of the name as
    // typed. Only the last dot counts, as in "Klasse 3.b.kwl", and .txt is added when there is no
    // extension.
    row("opened", "opened", "liste.kwl", "liste.txt");
    row("saved", "saved", "liste.kwl", "liste.txt");
    row("saved under a new name", "saved as", "liste.kwl", "liste.txt");
    row("opened, capital extension", "opened", "LISTE.KWL", "LISTE.txt");
    row("saved, a dot in the name", "saved", "Klasse 3.b.kwl", "Klasse 3.b.txt");
    row("saved, no extension", "saved", "liste", "liste.txt");
    // A list file already ending in .txt, in any case, gets no proposal, since accepting it would
    // overwrite the word list itself.
    row("word list saved under a .txt name", "saved", "liste.txt", "");
    row("word list opened under a .TXT name", "opened", "liste.TXT", "");
}

// After opening or saving liste.kwl, Return and "Ja" in the export dialog replace liste.txt, never liste.kwl.
void TestTextExchange::hurriedExportSparesTheWordList()
{
    QFETCH(QString, how);
    QFETCH(QString, listFile);
    QFETCH(QString, proposed);

    CommandsFixture f;
    if (how == QLatin1String("opened")) {
        QVERIFY(TestFiles::write(path(listFile), KwlCodec::encode("Schmetterlingsfl\xfcgel\r\nAst")));
        f.dlg.confirm(path(listFile));
        f.documents.openList();
    } else {
        f.list.setList("Schmetterlingsfl\xfcgel\r\nAst");
        f.state.lastKey = 't';
        f.state.document.setModified(true);
        // saveListAs starts from an earlier path, so the proposal must follow the newly chosen
        // name, not the old one.
        if (how == QLatin1String("saved as"))
            f.state.document.setPath(path("vorher.kwl"));
        f.dlg.confirm(path(listFile));
        if (how == QLatin1String("saved as"))
            f.documents.saveListAs();
        else
            f.documents.saveList();
    }
    // Before the export, the document's file is listFile and holds the encoded list.
    QCOMPARE(f.state.document.path(), path(listFile));
    const QByteArray wordList = TestFiles::read(path(listFile));
    QCOMPARE(wordList, KwlCodec::encode("Schmetterlingsfl\xfcgel\r\nAst"));
    // An older export already sits at the proposed name, so accepting the proposal must overwrite
    // it.
    if (!proposed.isEmpty())
        QVERIFY(TestFiles::write(path(proposed), "ein frueherer Export"));

    // With no proposal the dialog is cancelled, since accepting would have no name to use.
    if (proposed.isEmpty())
        f.dlg.cancel();
    else
        f.dlg.acceptProposed();
    f.exchange.exportText();

    const auto& shown = f.dlg.shown.last();
    QCOMPARE(shown.title, FileKinds::text().saveTitle);
    QCOMPARE(shown.filter, FileKinds::text().dialogFilter());
    QCOMPARE(shown.flags, DialogComponent::kOverwritePrompt);
    // fileNameBefore is the name the dialog offered when it was shown.
    QCOMPARE(shown.fileNameBefore, proposed.isEmpty() ? QString() : path(proposed));
    // The word-list file is byte for byte as before, and the .txt file holds the list plus a final
    // CR LF.
    QCOMPARE(TestFiles::read(path(listFile)), wordList);
    if (!proposed.isEmpty())
        QCOMPARE(TestFiles::read(path(proposed)), QByteArray("Schmetterlingsfl\xfcgel\r\nAst\r\n"));
    // Exporting does not move the document to the text file.
    QCOMPARE(f.state.document.path(), path(listFile));
    QVERIFY(f.messages.errors.isEmpty());
}

void TestTextExchange::exportWithoutFileProposesNoName_data()
{
    QTest::addColumn<QString>("left"); // the name an earlier dialog left

    QTest::newRow("nothing left") << QString();
    QTest::newRow("a word list left by the open dialog") << QStringLiteral("/x/vorher.kwl");
    QTest::newRow("an earlier export") << QStringLiteral("/x/export.txt");
}

// A list that has no file yet has no name to propose: the export asks for one.
void TestTextExchange::exportWithoutFileProposesNoName()
{
    QFETCH(QString, left);
    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 't';
    // A name left in the dialog by an earlier use must not be offered: for a list without a file,
    // export clears it and shows an empty name.
    f.dlg.fileName = left;
    f.dlg.cancel();
    f.exchange.exportText();
    QCOMPARE(f.dlg.shown.size(), 1);
    QCOMPARE(f.dlg.shown[0].fileNameBefore, QString());
}

void TestTextExchange::importProposesOnlyText_data()
{
    QTest::addColumn<QString>("left"); // the name an earlier dialog left
    QTest::addColumn<QString>("proposed");

    // The import keeps a name left by an earlier dialog only when it ends in .txt, in any case;
    // any other name is cleared.
    QTest::newRow("after a word list was opened") << QStringLiteral("/x/liste.kwl") << QString();
    QTest::newRow("after an export") << QStringLiteral("/x/liste.txt") << QStringLiteral("/x/liste.txt");
    QTest::newRow("after an import, capital extension") << QStringLiteral("/x/ALT.TXT") << QStringLiteral("/x/ALT.TXT");
}

void TestTextExchange::importProposesOnlyText()
{
    QFETCH(QString, left);
    QFETCH(QString, proposed);
    CommandsFixture f;
    f.dlg.fileName = left;
    f.dlg.cancel();
    f.exchange.importText();
    QCOMPARE(f.dlg.shown.size(), 1);
    QCOMPARE(f.dlg.shown[0].fileNameBefore, proposed);
    // A cancelled import appends nothing, so the list stays empty.
    QCOMPARE(f.list.list(), QByteArray());
}

QTEST_GUILESS_MAIN(TestTextExchange)
#include "tst_textexchange.moc"
