/*
 * Drives the text import and export commands through the main window fixture. Each file dialog is
 * answered in advance with f.dlg.confirm or f.dlg.cancel, and each command starts from a button
 * click or a menu action. Every test builds its own fixture, seeds the list box and the state
 * fields, and runs one command. It then checks the list, the count label, the state fields, the
 * recorded dialog and any messages. Files live in a temporary folder that init renews before each
 * test, so no row sees another row's files.
 */
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"

#include <QTemporaryDir>
#include <QTest>

class TestTextExchange : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function and every data row, so m_dir is replaced each
    // time and the previous temporary folder is removed along with its files.
    void init();

    void import_data();
    void import();
    void importFailureKeepsFlag_data();
    void importFailureKeepsFlag();
    void importLargeFile();
    void exportBytes_data();
    void exportBytes();
    void exportChangesNothingElse();
    void failedExportKeepsTarget();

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
    QTest::addColumn<QString>("label");

    // The file's empty lines are dropped and a CR alone also ends a line, so three records remain.
    // They are joined by CR LF with no line end after the last, and the trailing space of "Zweig "
    // is kept.
    QTest::newRow("into an empty list") << QByteArray() << QByteArray("\r\nAst\r\n\r\nBaum\rZweig \r\n\r\n")
                                        << QByteArray("Ast\r\nBaum\r\nZweig ") << QStringLiteral("3 Datensätze");
    // The list already ends in CR LF, yet another CR LF is put before the new line. That leaves an
    // empty record between them, so the label counts 3.
    QTest::newRow("after a final line break") << QByteArray("Hund\r\n") << QByteArray("Katze")
                                              << QByteArray("Hund\r\n\r\nKatze") << QStringLiteral("3 Datensätze");
    // An LF alone is not a line end here, so "a\nb\n" arrives as a single record after "Hund" and
    // the label counts 2.
    QTest::newRow("LF lines stay one line")
        << QByteArray("Hund") << QByteArray("a\nb\n") << QByteArray("Hund\r\na\nb\n") << QStringLiteral("2 Datensätze");
    QTest::newRow("UTF-8 umlauts") << QByteArray()
                                   << QByteArray("\xef\xbb\xbf"
                                                 "B\xc3\xa4r\r\nStra\xc3\x9f"
                                                 "e")
                                   << QByteArray("B\xe4r\r\nStra\xdf"
                                                 "e")
                                   << QStringLiteral("2 Datensätze");
    // These bytes are not valid UTF-8, so they are taken as they are; with one record the label
    // uses the singular.
    QTest::newRow("Windows-1252 kept") << QByteArray() << QByteArray("B\xe4r \x80\xff") << QByteArray("B\xe4r \x80\xff")
                                       << QStringLiteral("1 Datensatz");
}

void TestTextExchange::import()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, after);
    QFETCH(QString, label);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    // The dialog answer is queued before the click because the command shows its dialog as soon as
    // it runs.
    f.box()->setList(before);
    QVERIFY(TestFiles::write(path("liste.txt"), file));
    f.dlg.confirm(path("liste.txt"));
    QTest::mouseClick(f.button("cmdImport"), Qt::LeftButton);

    // shown records every dialog in the order they appeared; an import shows only one, so index 0
    // is the open dialog.
    const auto& shown = f.dlg.shown[0];
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Open);
    QCOMPARE(shown.filter, QStringLiteral("*.txt|*.txt"));
    QCOMPARE(shown.title, QStringLiteral("txt-Datei öffnen"));
    QCOMPARE(shown.flags, 4);
    QCOMPARE(f.box()->list(), after);
    QCOMPARE(f.countLabel(), label);
    // After a successful import the cursor goes to position 0, export becomes available and
    // blnGeaendert reads -1.
    QCOMPARE(f.state.intCursorPos, 0);
    QVERIFY(f.button("cmdExport")->isEnabled());
    QCOMPARE(f.state.blnGeaendert, -1);
    QCOMPARE(f.state.intLetzteTaste, 100);
    // The imported file does not become the list's file: strDateiPfad stays empty and the window
    // title carries no file name.
    QCOMPARE(f.state.strDateiPfad, QString());
    QCOMPARE(f.window.windowTitle(), QStringLiteral("VELMO-Lautrino (Eingabemodul)"));
    QVERIFY(f.messages.errors.isEmpty());
    // Focus goes back to the button that started the command.
    QCOMPARE(f.focus(), f.button("cmdImport"));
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
    MainWindowFixture f;
    f.box()->setList("Ast");
    // An empty target means the temporary folder itself, so the dialog returns a folder that
    // cannot be read as a file.
    f.dlg.confirm(target.isEmpty() ? m_dir->path() : path(target));
    f.action("mnuImport")->trigger();
    QCOMPARE(f.messages.errors, QStringList{Messages::kImportFailed});
    QCOMPARE(f.box()->list(), QByteArray("Ast"));
    // A failed import leaves blnGeaendert at 0 and the list untouched, while intLetzteTaste reads
    // 100 just as after a successful import.
    QCOMPARE(f.state.blnGeaendert, 0);
    QCOMPARE(f.state.intLetzteTaste, 100);
}

void TestTextExchange::importLargeFile()
{
    QByteArray file;
    // Builds 100000 lines, each ended by CR LF, to check the import and the count label at that
    // size.
    for (int i = 0; i < 100000; ++i)
        file += "Wort" + QByteArray::number(i) + "\r\n";
    QVERIFY(TestFiles::write(path("gross.txt"), file));
    MainWindowFixture f;
    f.dlg.confirm(path("gross.txt"));
    f.action("mnuImport")->trigger();
    QCOMPARE(f.countLabel(), QStringLiteral("100000 Datensätze"));
    // The list is the file without its last CR LF, because import joins lines without a final line
    // end.
    QCOMPARE(f.box()->list(), file.chopped(2));
}

void TestTextExchange::exportBytes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("boxAfter");

    // In every row the exported file holds the list as it stands after the export, plus one CR LF.
    // The list keeps a final line break only in the row where one was typed.
    QTest::newRow("typed") << "typed" << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB");
    QTest::newRow("typed with final line break")
        << "typed final" << QByteArray("A\r\nB\r\n\r\n") << QByteArray("A\r\nB\r\n");
    QTest::newRow("opened, no key yet") << "opened" << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB");
    QTest::newRow("imported") << "imported" << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB");
}

void TestTextExchange::exportBytes()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, boxAfter);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    // "A\rB" presses Return between the two letters; the "typed final" variant presses Return once
    // more at the end.
    if (how.startsWith(QLatin1String("typed"))) {
        typeKeys(f.box(), how == QLatin1String("typed") ? QStringLiteral("A\rB") : QStringLiteral("A\rB\r"));
    } else if (how == QLatin1String("opened")) {
        QVERIFY(TestFiles::write(path("a.kwl"), KwlCodec::encode("A\r\nB\r\n")));
        f.dlg.confirm(path("a.kwl"));
        f.action("mnuOeffnen")->trigger();
    } else {
        QVERIFY(TestFiles::write(path("a.txt"), "A\r\nB\r\n"));
        f.dlg.confirm(path("a.txt"));
        f.action("mnuImport")->trigger();
    }
    f.dlg.confirm(path("export.txt"));
    QTest::mouseClick(f.button("cmdExport"), Qt::LeftButton);

    // last() skips the open dialog that the opened and imported rows show first.
    const auto& shown = f.dlg.shown.last();
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Save);
    QCOMPARE(shown.title, QStringLiteral("txt-Datei exportieren"));
    QCOMPARE(shown.filter, QStringLiteral("*.txt|*.txt"));
    QCOMPARE(shown.flags, 2);
    QCOMPARE(TestFiles::read(path("export.txt")), bytes);
    QCOMPARE(f.box()->list(), boxAfter);
    QCOMPARE(f.focus(), f.button("cmdExport"));
}

void TestTextExchange::exportChangesNothingElse()
{
    MainWindowFixture f;
    f.box()->setList("Ast");
    // Every state the export might touch gets a known value, so the checks below show that export
    // writes only the file.
    f.state.intLetzteTaste = 'a';
    f.state.blnGeaendert = -1;
    f.state.strDateiPfad = QStringLiteral("/x/alt.kwl");
    f.state.strDateiTitel = QStringLiteral("alt.kwl");
    f.window.setWindowTitle(QStringLiteral("before"));
    f.dlg.confirm(path("export.txt"));
    f.action("mnuExport")->trigger();
    QCOMPARE(TestFiles::read(path("export.txt")), QByteArray("Ast\r\n"));
    QCOMPARE(f.state.blnGeaendert, -1);
    QCOMPARE(f.state.strDateiPfad, QStringLiteral("/x/alt.kwl"));
    QCOMPARE(f.state.strDateiTitel, QStringLiteral("alt.kwl"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("before"));

    // With the dialog cancelled nothing is written and no error is reported; the file from the
    // first export keeps its bytes.
    f.dlg.cancel();
    f.action("mnuExport")->trigger();
    QCOMPARE(TestFiles::read(path("export.txt")), QByteArray("Ast\r\n"));
    QVERIFY(f.messages.errors.isEmpty());
}

void TestTextExchange::failedExportKeepsTarget()
{
    MainWindowFixture f;
    f.box()->setList("Ast");
    f.state.intLetzteTaste = 'a';
    // The chosen target is a folder, so writing fails and kExportFailed is reported.
    f.dlg.confirm(m_dir->path());
    f.action("mnuExport")->trigger();
    QCOMPARE(f.messages.errors, QStringList{Messages::kExportFailed});
    QCOMPARE(f.box()->list(), QByteArray("Ast"));
}

QTEST_MAIN(TestTextExchange)
#include "tst_files_textexchange.moc"
