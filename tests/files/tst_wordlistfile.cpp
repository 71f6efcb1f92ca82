/*
 * Tests WordListFile's save, open and read against real files in a fresh temporary folder,
 * checking both the bytes on disk and the FileError each call reports. A saved file is compared
 * with KwlCodec::encode of the same list, so the codec serves as the reference for the file's
 * bytes. Several tests cap the process's file size through FileSizeLimit so the disk refuses bytes
 * part-way, and one hands read a FailingDevice, so that write and read failures can be produced on
 * demand. After each failure the folder is listed, hidden entries included, to show that no stray
 * or half-written file is left behind.
 */
#include "FailingDevice.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/SystemReason.h"
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestWordListFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveThenOpen_data();
    void saveThenOpen();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void failedWriteOnDiskKeepsTheFile();
    void checksBeforeTheFileIsTouched_data();
    void checksBeforeTheFileIsTouched();
    void saveFailingPartWay_data();
    void saveFailingPartWay();
    void openFileWrittenElsewhere();
    void openFails_data();
    void openFails();
    void readFailingPartWay();

private:
    // Resolves a name inside the current test's temporary folder; valid only once init has created
    // m_dir.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Replaced in init before every test function and data row, so each starts in an empty folder
    // and the old folder goes with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWordListFile::init()
{
    // A new folder per row keeps files from one data row out of the next row's folder listing.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestWordListFile::saveThenOpen_data()
{
    QTest::addColumn<QByteArray>("list");

    // The string is split after \xDF because 'e' is a hex digit and would otherwise be read as
    // part of the escape.
    QTest::addRow("records") << QByteArray("Ast\r\nBaum\r\nGr\xFC\xDF") + "e\r\n";
    QTest::addRow("empty list") << QByteArray();
    // 32766 bytes must still be saved, while 32767 bytes in the failure tests are refused with
    // KwlTooLong, so this row sits at the largest accepted list.
    QTest::addRow("longest list") << QByteArray(32766, '\xDF');
}

void TestWordListFile::saveThenOpen()
{
    QFETCH(QByteArray, list);
    const QString file = path("liste.kwl");
    // A longer file is put in place first, so a save that overwrote without truncating would leave
    // its tail and fail the byte comparison below.
    QVERIFY(TestFiles::write(file, "an older, longer list that must not leave a tail"));

    const FileError result = WordListFile::save(file, list);
    QVERIFY2(!result.failed(), qPrintable(result.systemReason));
    // Compares the exact bytes on disk, not only that open gives the list back.
    QCOMPARE(TestFiles::read(file), KwlCodec::encode(list));

    const auto opened = WordListFile::open(file);
    QVERIFY(opened);
    QCOMPARE(*opened, list);
}

void TestWordListFile::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<FileError::What>("problem"); // a failed write comes with the system's reason

    using What = FileError::What;
    QTest::addRow("too long") << "liste.kwl" << QByteArray(32767, 'a') << What::KwlTooLong;
    QTest::addRow("unstorable character") << "liste.kwl" << QByteArray("Ast\r\n\xFF") << What::Unstorable;
    QTest::addRow("target is a folder") << "ordner" << QByteArray("Ast") << What::WriteFailed;
    QTest::addRow("folder missing") << "fehlt/liste.kwl" << QByteArray("Ast") << What::WriteFailed;
}

void TestWordListFile::failedSaveKeepsTheFile()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, list);
    QFETCH(FileError::What, problem);
    // The file that every row expects to find unchanged after its failed save.
    const QByteArray previous = KwlCodec::encode("Baum\r\n");
    QVERIFY(TestFiles::write(path("liste.kwl"), previous));
    QVERIFY(QDir(m_dir->path()).mkdir("ordner"));

    // target is liste.kwl itself, the folder "ordner", or a path into a folder that does not
    // exist; in every row liste.kwl must survive.
    const FileError result = WordListFile::save(path(target), list);

    QVERIFY(result.failed());
    QCOMPARE(result.what, problem);
    // Only WriteFailed carries a system reason; KwlTooLong and Unstorable are found without any
    // system call failing, so their reason stays empty.
    QCOMPARE(result.systemReason.isEmpty(), problem != FileError::What::WriteFailed);
    QCOMPARE(TestFiles::read(path("liste.kwl")), previous);
    QVERIFY(QFileInfo(path("ordner")).isDir());
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // would still fail the comparison.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"liste.kwl", "ordner"}));
}

// The write itself fails on disk part-way; the file must not be left half-written or emptied.
void TestWordListFile::failedWriteOnDiskKeepsTheFile()
{
    const QByteArray previous = KwlCodec::encode("Baum");
    QVERIFY(TestFiles::write(path("liste.kwl"), previous));

    FileError result;
    {
        // A 4-byte cap is smaller than the encoding of the three-word list, so the disk refuses
        // the write part-way; the inner block ends the limit's lifetime before the checks below
        // read files.
        FileSizeLimit limit(4);
        // Where the platform cannot set the cap, the test is skipped rather than reported as
        // passed.
        if (!limit.active())
            QSKIP("cannot limit the file size here");
        result = WordListFile::save(path("liste.kwl"), "Ast\r\nBaum\r\nZweig");
    }

    QCOMPARE(result.what, FileError::What::WriteFailed);
    QVERIFY(!result.systemReason.isEmpty());
    // The old content must be there in full, neither emptied nor partly replaced.
    QCOMPARE(TestFiles::read(path("liste.kwl")), previous);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"liste.kwl"}));
}

void TestWordListFile::checksBeforeTheFileIsTouched_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<FileError::What>("problem");

    // One byte more than the longest list saved in saveThenOpen.
    QTest::addRow("too long") << QByteArray(32767, 'a') << FileError::What::KwlTooLong;
    // The bad character comes last, so a writer checking as it goes would already have written the rest.
    QTest::addRow("unstorable at the end") << QByteArray("Ast\r\nBaum\x0C") << FileError::What::Unstorable;
}

// The list is checked before any file is opened: where no file could be written at all, the list's own problem is
// what the save reports, and where one could, nothing is created.
void TestWordListFile::checksBeforeTheFileIsTouched()
{
    QFETCH(QByteArray, list);
    QFETCH(FileError::What, problem);

    // A missing folder makes any write fail; getting the list's own problem here, with no system
    // reason, shows the list was checked before a file was opened.
    const FileError nowhere = WordListFile::save(path("fehlt/liste.kwl"), list);
    QCOMPARE(nowhere.what, problem);
    QVERIFY(nowhere.systemReason.isEmpty());

    const FileError result = WordListFile::save(path("liste.kwl"), list);
    QCOMPARE(result.what, problem);
    QVERIFY(result.systemReason.isEmpty());
    // Not even an empty or temporary file may appear when the list itself is refused.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestWordListFile::saveFailingPartWay_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("ok");

    // Row 1 of 4: no byte may be written, so the save fails before any data lands.
    QTest::addRow("fails at once") << 0 << false;
    QTest::addRow("fails after 4 of 9 bytes") << 4 << false;
    QTest::addRow("fails after 8 of 9 bytes") << 8 << false;
    // Nine is the encoded size of "Ast\r\nBaum", as the check in the ok branch below confirms, so
    // this cap is just large enough.
    QTest::addRow("room for exactly 9 bytes") << 9 << true;
}

// The disk takes only `limit` bytes of the save's file.
void TestWordListFile::saveFailingPartWay()
{
    QFETCH(int, limit);
    QFETCH(bool, ok);

    FileError result;
    {
        // The int from the data row is converted to rlim_t, the type FileSizeLimit is built from
        // here.
        FileSizeLimit capped{rlim_t(limit)};
        if (!capped.active())
            QSKIP("cannot limit the file size here");
        result = WordListFile::save(path("liste.kwl"), "Ast\r\nBaum");
    }

    QCOMPARE(!result.failed(), ok);
    if (ok) {
        QCOMPARE(TestFiles::read(path("liste.kwl")), KwlCodec::encode("Ast\r\nBaum"));
        // Ties the "exactly 9 bytes" row to the real encoded size; if encode ever gave another
        // length for this list, this check fails rather than the row silently testing something
        // else.
        QCOMPARE(KwlCodec::encode("Ast\r\nBaum").size(), limit);
        QVERIFY(result.systemReason.isEmpty());
    } else {
        QCOMPARE(result.what, FileError::What::WriteFailed);
        // The reason must be the German text for EFBIG, the error a write past the file-size cap
        // produces.
        QCOMPARE(result.systemReason, SystemReason::german(EFBIG));
        // No file existed before this save, so a failed save must leave none at all, not an empty
        // or partial one.
        QVERIFY(!QFileInfo::exists(path("liste.kwl")));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             ok ? QStringList{"liste.kwl"} : QStringList());
}

void TestWordListFile::openFileWrittenElsewhere()
{
    // The fixture's bytes are known here only through the list they must give; its line ends
    // differ from what save writes.
    const auto opened = WordListFile::open(QStringLiteral(VELMO_TEST_DATA "/foreign-line-ends.kwl"));
    QVERIFY(opened);
    QCOMPARE(*opened, QByteArray("Ast\nBau\tm"));

    // Far larger than any list, but mostly line ends; pairs straddle every chunk the reader takes.
    QByteArray bytes("\x42");
    for (int i = 0; i < 100000; ++i)
        bytes.append("\r\n");
    bytes.append("\x43");
    // Written raw with TestFiles, not through save, so the reader meets exactly these bytes.
    QVERIFY(TestFiles::write(path("gross.kwl"), bytes));
    const auto large = WordListFile::open(path("gross.kwl"));
    QVERIFY(large);
    QCOMPARE(*large, QByteArray("AB"));
}

void TestWordListFile::openFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written to the file first unless empty
    QTest::addColumn<FileError::What>("problem");

    using What = FileError::What;
    // Each row names a file; the folder and FIFO rows rely on openFails creating "ordner" and
    // "fifo.kwl" first.
    QTest::addRow("missing file") << "fehlt.kwl" << QByteArray() << What::Unreadable;
    QTest::addRow("folder") << "ordner" << QByteArray() << What::Unreadable;
    // openFails makes the FIFO with no writer, so an open that waited for one would hang the test
    // instead of failing it.
    QTest::addRow("FIFO, refused without blocking") << "fifo.kwl" << QByteArray() << What::Unreadable;
    // Names starting with '/' are passed to open unchanged, not placed in the temporary folder.
    QTest::addRow("device") << "/dev/null" << QByteArray() << What::Unreadable;
    QTest::addRow("byte below the offset") << "null.kwl" << QByteArray("\x42\x00", 2) << What::Unreadable;
    QTest::addRow("32767 bytes") << "lang.kwl" << QByteArray(32767, 'b') << What::Unreadable;
    // One byte over kMaxFileSize is reported as its own problem, KwlFileTooLarge, not as
    // Unreadable.
    QTest::addRow("larger than the longest list")
        << "gross.kwl" << QByteArray(WordListFile::kMaxFileSize + 1, '\r') << What::KwlFileTooLarge;
}

void TestWordListFile::openFails()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(FileError::What, problem);
    // Made in every row, so the folder and FIFO rows find them under their names.
    QVERIFY(QDir(m_dir->path()).mkdir("ordner"));
    QVERIFY(TestFiles::makeFifo(path("fifo.kwl")));
    if (!content.isEmpty())
        QVERIFY(TestFiles::write(path(name), content));

    // Opening is tried first without an error pointer and then with one; both must fail, and only
    // the second tells why.
    QVERIFY(!WordListFile::open(name.startsWith(u'/') ? name : path(name)));
    FileError error;
    QVERIFY(!WordListFile::open(name.startsWith(u'/') ? name : path(name), &error));
    QCOMPARE(error.what, problem);
    // None of these refusals carries a system reason.
    QVERIFY(error.systemReason.isEmpty());
}

void TestWordListFile::readFailingPartWay()
{
    const QByteArray file = KwlCodec::encode("Ast\r\nBaum");
    FailingDevice device(5, file);
    // Opened unbuffered so QIODevice does not read ahead into its own buffer; each read by
    // WordListFile reaches the device itself.
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    // A device failing part-way must make read give no list at all, not the part read so far.
    QVERIFY(!WordListFile::read(device));

    // The same bytes through a QBuffer read back whole, so the failure above comes from the device
    // and not from the content.
    QBuffer whole;
    whole.setData(file);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const auto read = WordListFile::read(whole);
    QVERIFY(read);
    QCOMPARE(*read, QByteArray("Ast\r\nBaum"));
}

QTEST_GUILESS_MAIN(TestWordListFile)
#include "tst_wordlistfile.moc"
