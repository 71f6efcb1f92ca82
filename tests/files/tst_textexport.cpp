/*
 * Tests that an export writes the list's bytes unchanged with one CR LF added, replacing any
 * longer file at the path, and that a failed save leaves the folder exactly as it was. init gives
 * every data row a fresh temporary folder, so no row sees another's files.
 */
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "files/TextExport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestTextExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesListAndOneLineEnd_data();
    void writesListAndOneLineEnd();
    void failedExportKeepsTheFile_data();
    void failedExportKeepsTheFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextExport::init()
{
    // Replacing the pointer deletes the previous row's folder with its files before the new one is
    // made.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextExport::writesListAndOneLineEnd_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("file");

    // One CR LF is always added, even when the list already ends with one, so "Ast\r\n" is saved
    // as "Ast\r\n\r\n".
    QTest::addRow("A CR LF B") << QByteArray("A\r\nB") << QByteArray("A\r\nB\r\n");
    QTest::addRow("list ending with CR LF") << QByteArray("Ast\r\n") << QByteArray("Ast\r\n\r\n");
    // Nothing is re-encoded or normalised: high bytes, a lone CR and a form feed reach the file as
    // they are.
    QTest::addRow("Windows-1252 bytes as they are")
        << QByteArray("\x80\xE4\xFF\r\x0C\n") << QByteArray("\x80\xE4\xFF\r\x0C\n\r\n");
    QTest::addRow("longer than a word-list file may be") << QByteArray(40000, 'a') << QByteArray(40000, 'a') + "\r\n";
}

void TestTextExport::writesListAndOneLineEnd()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, file);
    const QString path = m_dir->filePath("liste.txt");
    // The old file is 50000 bytes, longer than every row's output, so a save that did not truncate
    // would leave trailing 'x' bytes and fail the compare below.
    QVERIFY(TestFiles::write(path, QByteArray(50000, 'x')));

    // bytes() must give exactly what save() writes.
    QCOMPARE(TextExport::bytes(list), file);
    const FileError result = TextExport::save(path, list);

    QVERIFY2(!result.failed(), qPrintable(result.systemReason));
    QCOMPARE(TestFiles::read(path), file);
}

void TestTextExport::failedExportKeepsTheFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sizeLimit"); // 0: none

    // The folder "ordner" and the file "liste.txt" exist in every row; "fehlt/liste.txt" has no
    // parent folder.
    QTest::addRow("target is a folder") << "ordner" << 0;
    QTest::addRow("folder missing") << "fehlt/liste.txt" << 0;
    QTest::addRow("disk full part-way") << "liste.txt" << 4;
}

void TestTextExport::failedExportKeepsTheFile()
{
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    const QByteArray previous("Baum\r\n");
    QVERIFY(TestFiles::write(m_dir->filePath("liste.txt"), previous));
    QVERIFY(QDir(m_dir->path()).mkdir("ordner"));

    FileError result;
    if (sizeLimit > 0) {
        // The 18 bytes to write cannot fit under a 4-byte limit, so the write fails after part of
        // the data; the limit object lives only for this save.
        FileSizeLimit limit{rlim_t(sizeLimit)};
        if (!limit.active())
            QSKIP("cannot limit the file size here");
        result = TextExport::save(m_dir->filePath(target), "Ast\r\nBaum\r\nZweig");
    } else {
        result = TextExport::save(m_dir->filePath(target), "Ast\r\nBaum\r\nZweig");
    }

    QCOMPARE(result.what, FileError::What::WriteFailed);
    QVERIFY(!result.systemReason.isEmpty());
    // The old content, the folder and nothing else: Hidden is listed too, so a leftover dot-file
    // from the failed save would show up.
    QCOMPARE(TestFiles::read(m_dir->filePath("liste.txt")), previous);
    QVERIFY(QFileInfo(m_dir->filePath("ordner")).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"liste.txt", "ordner"}));
}

QTEST_GUILESS_MAIN(TestTextExport)
#include "tst_textexport.moc"
