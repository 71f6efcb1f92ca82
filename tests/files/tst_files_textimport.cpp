/*
 * Tests the text import one step at a time. decode turns a file's bytes into single-byte text,
 * lines cuts that text into non-empty lines at CR and CR LF, and appendLines joins those lines
 * onto an existing list with CR LF. read gives the lines of a file named by path, or of an open
 * device, together with an ok flag. The rows settle which bytes count as line ends, which
 * encodings are recognised, and what a failed or partial read leaves behind.
 */
#include "FailingDevice.h"
#include "TestFiles.h"
#include "files/TextImport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the import does to the box text, from the file's bytes.
QByteArray imported(const QByteArray& list, const QByteArray& fileBytes)
{
    return TextImport::appendLines(list, TextImport::lines(TextImport::decode(fileBytes)));
}

QByteArray allHighBytes()
{
    // Collects all 128 bytes from 0x80 to 0xFF in order; they include no CR, so the whole run
    // forms a single line.
    QByteArray bytes;
    for (int code = 0x80; code <= 0xFF; ++code)
        bytes.append(char(code));
    return bytes;
}

} // namespace

class TestTextImport : public QObject
{
    Q_OBJECT

private slots:
    void import_data();
    void import();
    void encoding_data();
    void encoding();
    void sameListFromEveryEncoding_data();
    void sameListFromEveryEncoding();
    void readFails_data();
    void readFails();
    void readFailingPartWay_data();
    void readFailingPartWay();
    void largeFile();
    void binaryFile();
};

void TestTextImport::import_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("result");

    // appendLines joins lines with CR LF and adds none after the last line, whether or not the
    // file ended with one.
    QTest::addRow("into an empty list") << QByteArray() << QByteArray("Ast\r\nBaum\r\n") << QByteArray("Ast\r\nBaum");
    QTest::addRow("no line end after the last line")
        << QByteArray() << QByteArray("Ast\r\nBaum") << QByteArray("Ast\r\nBaum");
    QTest::addRow("into a list without line end")
        << QByteArray("Ast") << QByteArray("Baum") << QByteArray("Ast\r\nBaum");
    // A list that already ends in CR LF still gets a separating CR LF, which leaves an empty line
    // between "Ast" and "Baum".
    QTest::addRow("into a list ending with CR LF")
        << QByteArray("Ast\r\n") << QByteArray("Baum\r\n") << QByteArray("Ast\r\n\r\nBaum");
    // Empty lines are dropped wherever they occur; only lines with content are appended.
    QTest::addRow("empty lines at start, middle and end")
        << QByteArray() << QByteArray("\r\n\r\nAst\r\n\r\n\r\nBaum\r\n\r\n") << QByteArray("Ast\r\nBaum");
    QTest::addRow("CR-only line ends") << QByteArray() << QByteArray("Ast\rBaum\r\rZweig\r")
                                       << QByteArray("Ast\r\nBaum\r\nZweig");
    QTest::addRow("mixed line ends") << QByteArray() << QByteArray("Ast\rBaum\r\nZweig")
                                     << QByteArray("Ast\r\nBaum\r\nZweig");
    // An LF alone is not a line end, so the whole file is one line that keeps its LFs, including
    // the final one.
    QTest::addRow("LF-only file is one line") << QByteArray() << QByteArray("Ast\nBaum\n") << QByteArray("Ast\nBaum\n");
    // The LF stays at the end of "Ast\n"; only the CR LF that follows ends that line.
    QTest::addRow("LF before CR stays in its line")
        << QByteArray() << QByteArray("Ast\n\r\nBaum") << QByteArray("Ast\n\r\nBaum");
    // Only lines with no characters are dropped; spaces count as content and are not trimmed.
    QTest::addRow("line of spaces kept") << QByteArray() << QByteArray("Ast\r\n   \r\n Baum  \r\n")
                                         << QByteArray("Ast\r\n   \r\n Baum  ");
    // These bytes are not valid UTF-8 and contain no CR, so they pass through decode and lines
    // unchanged as a single line.
    QTest::addRow("bytes 0x80 to 0xFF kept") << QByteArray() << allHighBytes() << allHighBytes();
    // A file that is empty or holds only line ends appends nothing, not even a separator, so the
    // list keeps every byte.
    QTest::addRow("empty file") << QByteArray("Ast") << QByteArray() << QByteArray("Ast");
    QTest::addRow("only empty lines") << QByteArray("Ast\r\n") << QByteArray("\r\n\r\r\n") << QByteArray("Ast\r\n");
}

void TestTextImport::import()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, result);

    QCOMPARE(imported(list, file), result);
}

void TestTextImport::encoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");

    // decode always yields single-byte text. Valid UTF-8 is converted character by character, and
    // anything else is taken as Windows-1252 and kept unchanged.
    QTest::addRow("Windows-1252 umlauts are not UTF-8")
        << QByteArray("\xE4\xF6\xFC\xDF") << QByteArray("\xE4\xF6\xFC\xDF");
    QTest::addRow("ASCII") << QByteArray("Ast\r\n") << QByteArray("Ast\r\n");
    QTest::addRow("UTF-8 umlauts") << QByteArray("\xC3\xA4\xC3\x9F") << QByteArray("\xE4\xDF");
    QTest::addRow("euro sign has a code") << QByteArray("\xE2\x82\xAC") << QByteArray("\x80");
    // Characters without a Windows-1252 code become "?", one per character whatever their UTF-8
    // length: "A?B?C" keeps three letters and two question marks.
    QTest::addRow("no Windows-1252 code")
        << QByteArray("A\xE2\x98\x83") + "B\xF0\x9F\x98\x80" + "C" << QByteArray("A?B?C");
    QTest::addRow("C1 control without a code") << QByteArray("\xC2\x80") << QByteArray("?");
    QTest::addRow("undefined code keeps its byte") << QByteArray("\xC2\x81") << QByteArray("\x81");
    // A byte-order mark settles the encoding as UTF-8 and is removed. After it, malformed bytes
    // become "?" rather than turning the file into Windows-1252; a cut-off "\xC3" at the end gives
    // one "?".
    QTest::addRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF") + "Ast" << QByteArray("Ast");
    QTest::addRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QByteArray();
    QTest::addRow("after the mark, bad bytes become ?")
        << QByteArray("\xEF\xBB\xBF") + "A\xFF" + "B\xC3" << QByteArray("A?B?");
    // Each of these is almost UTF-8; one malformed sequence makes the whole file Windows-1252.
    QTest::addRow("overlong") << QByteArray("\xC3\xA4\xC0\xAF") << QByteArray("\xC3\xA4\xC0\xAF");
    // Each row puts a valid pair before the bad sequence, so the result shows the decision is made
    // for the whole file, not sequence by sequence.
    QTest::addRow("overlong three bytes") << QByteArray("\xC3\xA4\xE0\x80\xAF") << QByteArray("\xC3\xA4\xE0\x80\xAF");
    QTest::addRow("surrogate") << QByteArray("\xC3\xA4\xED\xA0\x80") << QByteArray("\xC3\xA4\xED\xA0\x80");
    QTest::addRow("above U+10FFFF") << QByteArray("\xC3\xA4\xF4\x90\x80\x80") << QByteArray("\xC3\xA4\xF4\x90\x80\x80");
    QTest::addRow("cut off at the end") << QByteArray("\xC3\xA4\xC3") << QByteArray("\xC3\xA4\xC3");
    QTest::addRow("stray continuation byte") << QByteArray("\xC3\xA4\xA4") << QByteArray("\xC3\xA4\xA4");
}

void TestTextImport::encoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);

    QCOMPARE(TextImport::decode(file), text);
}

void TestTextImport::sameListFromEveryEncoding_data()
{
    QTest::addColumn<QString>("file");

    QTest::addRow("UTF-8 with byte-order mark") << "umlauts-utf8-bom.txt";
    QTest::addRow("UTF-8") << "umlauts-utf8.txt";
    QTest::addRow("Windows-1252") << "umlauts-cp1252.txt";
}

void TestTextImport::sameListFromEveryEncoding()
{
    QFETCH(QString, file);

    // The three prepared files hold the same four lines in different encodings, so each must give
    // the same lines.
    const TextImport::ReadResult result = TextImport::read(QStringLiteral(VELMO_TEST_DATA "/") + file);

    QVERIFY(result.ok);
    QList<QByteArray> words;
    for (const char* word : {"Äpfel", "Öl", "Straße", "Grüße aus Übersee"})
        words.append(QString::fromUtf8(word).toLatin1()); // the same codes as Windows-1252 for these letters
    // read returns the lines without their line ends, in file order.
    QCOMPARE(result.lines, words);
}

void TestTextImport::readFails_data()
{
    QTest::addColumn<QString>("name");

    QTest::addRow("missing file") << "fehlt.txt";
    QTest::addRow("folder") << "ordner";
}

void TestTextImport::readFails()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is made for every row, so the "folder" row names something that exists but cannot
    // be read as a file.
    QVERIFY(QDir(dir.path()).mkdir("ordner"));

    const TextImport::ReadResult result = TextImport::read(dir.filePath(name));

    // A read that fails before any data arrives leaves no lines at all.
    QVERIFY(!result.ok);
    QVERIFY(result.lines.isEmpty());
}

void TestTextImport::readFailingPartWay_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<QByteArray>>("lines");

    // File: "Ast\r\nBaum\r\n\r\nZweig\r\n"
    QTest::addRow("in the first line") << 2 << QList<QByteArray>();
    // With limit 4, "Ast\r" arrives before the failure, and a line ended by CR counts as complete.
    // With 8, the unfinished "Bau" is dropped; with 16, the unfinished "Zwe" is dropped after
    // "Ast" and "Baum".
    QTest::addRow("after a CR") << 4 << QList<QByteArray>({"Ast"});
    QTest::addRow("inside a line") << 8 << QList<QByteArray>({"Ast"});
    QTest::addRow("inside the last line") << 16 << QList<QByteArray>({"Ast", "Baum"});
}

void TestTextImport::readFailingPartWay()
{
    QFETCH(int, limit);
    QFETCH(QList<QByteArray>, lines);
    FailingDevice device(limit, "Ast\r\nBaum\r\n\r\nZweig\r\n");
    // Unbuffered keeps QIODevice from reading ahead into its own buffer, so the reads meet the
    // device's failure where it is set.
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const TextImport::ReadResult result = TextImport::read(device);

    // A read that fails part way reports failure but still returns every complete line it got
    // before the failure.
    QVERIFY(!result.ok);
    QCOMPARE(result.lines, lines);
}

void TestTextImport::largeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray file;
    for (int i = 1; i <= 100000; ++i)
        file.append("Wort " + QByteArray::number(i) + (i % 3 ? "\r\n" : "\r"));
    QVERIFY(TestFiles::write(dir.filePath("gross.txt"), file));

    const TextImport::ReadResult result = TextImport::read(dir.filePath("gross.txt"));

    QVERIFY(result.ok);
    QCOMPARE(result.lines.size(), 100000);
    QCOMPARE(result.lines.first(), QByteArray("Wort 1"));
    QCOMPARE(result.lines.last(), QByteArray("Wort 100000"));
    const QByteArray list = TextImport::appendLines("Ast", result.lines);
    // One CR LF goes before "Wort 1" and one between each of the 99999 following pairs of words,
    // which gives 100000, with none at the end.
    QCOMPARE(list.count("\r\n"), 100000);
    QVERIFY(list.startsWith("Ast\r\nWort 1\r\nWort 2\r\n"));
    QVERIFY(list.endsWith("\r\nWort 100000"));
}

// Not text at all: whatever arrives must be the file's bytes, cut only at line ends.
void TestTextImport::binaryFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray file(8 * 1024 * 1024, Qt::Uninitialized);
    quint32 state = 12345;
    // A linear congruential generator with a fixed seed produces the same 8 MiB on every run; the
    // top byte of each state becomes the next file byte.
    for (char& byte : file) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    QVERIFY(TestFiles::write(dir.filePath("binaer.txt"), file));

    const TextImport::ReadResult result = TextImport::read(dir.filePath("binaer.txt"));

    QVERIFY(result.ok);
    // Builds the expected lines: CR LF counts as one line end, CR alone as another, LF as an
    // ordinary byte, and empty pieces are dropped.
    QByteArray expected = file;
    expected.replace("\r\n", "\r");
    QList<QByteArray> lines = expected.split('\r');
    lines.removeAll(QByteArray());
    QCOMPARE(result.lines, lines);
}

QTEST_GUILESS_MAIN(TestTextImport)
#include "tst_files_textimport.moc"
