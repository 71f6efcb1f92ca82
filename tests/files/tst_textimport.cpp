/*
 * Tests text import: the file's bytes are decoded as UTF-8, as UTF-16 after its byte-order mark,
 * or otherwise kept as Windows-1252. They are split at every kind of line end, empty lines are
 * dropped, and the remaining lines are appended to the list after one CR LF. Bounds on file size,
 * line length and list length refuse a file. Expected lists come from ImportOracle::appended given
 * the Windows-1252 text. EndlessDevice and FailingDevice feed read() directly, without a file on
 * disk.
 */
#include "FailingDevice.h"
#include "ImportOracle.h"
#include "TestFiles.h"
#include "core/Cp1252.h"
#include "files/TextImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using What = FileError::What;

namespace {

// What the import does to the box text, from the file's bytes.
QByteArray imported(const QByteArray& list, const QByteArray& fileBytes)
{
    // Any error yields the word "refused", so a refused file shows in a QCOMPARE instead of
    // passing as an unchanged list.
    const TextImport::Result result = TextImport::appendFile(list, fileBytes);
    return result.error.failed() ? "refused" : result.list;
}

// Counts how much is read, and never ends: like /dev/zero, but as a device the import is handed directly.
class EndlessDevice : public QIODevice
{
public:
    // Being sequential, the device has no size to ask for, so only the import's own bound stops
    // the reading.
    bool isSequential() const override { return true; }
    qint64 served = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Every requested byte is 'a', so the stream is one line that never ends.
        std::memset(data, 'a', size_t(maxSize));
        // readingStopsAtTheBound checks this total against the size bound.
        served += maxSize;
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// All 128 bytes from 0x80 to 0xFF in order; none is a line end, and the leading 0x80 is a stray
// continuation byte, so the whole is not UTF-8.
QByteArray allHighBytes()
{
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
    void lineEnds_data();
    void lineEnds();
    void import_data();
    void import();
    void encoding_data();
    void encoding();
    void decodedInPieces_data();
    void decodedInPieces();
    void sameListFromEveryEncoding_data();
    void sameListFromEveryEncoding();
    void readFails_data();
    void readFails();
    void readFailingPartWay_data();
    void readFailingPartWay();
    void bounds_data();
    void bounds();
    void readingStopsAtTheBound();
    void largeFile();
    void binaryFile();
};

// Every kind of line end, with empty lines at the start, in the middle and at the end.
void TestTextImport::lineEnds_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("result");

    // The mixed kind also uses LF CR, which counts as two line ends and so adds an empty line that
    // must be dropped.
    const QList<QPair<const char*, QByteArrayList>> kinds = {
        {"LF", {"\n"}},
        {"CR LF", {"\r\n"}},
        {"CR", {"\r"}},
        {"mixed", {"\n", "\r\n", "\r", "\n\r"}},
    };
    for (const auto& [name, ends] : kinds) {
        int next = 0;
        // Each call takes the next end in turn; for "mixed" the nine calls give LF, CR LF, CR, LF
        // CR, LF, CR LF, CR, LF CR, LF.
        const auto end = [&ends = ends, &next] { return ends[next++ % ends.size()]; };
        QByteArray file;
        // Two empty lines, Ast, two more, Baum, then " Zweig " with its spaces and two ends: three
        // lines survive.
        file += end() + end() + "Ast" + end() + end() + end() + "Baum" + end() + " Zweig " + end() + end();
        // An empty list gets no leading CR LF, and the last line gets no trailing one.
        QTest::addRow("%s into an empty list", name) << QByteArray() << file << QByteArray("Ast\r\nBaum\r\n Zweig ");
        QTest::addRow("%s into a list ending with CR LF", name)
            << QByteArray("Hund\r\n") << file << QByteArray("Hund\r\n\r\nAst\r\nBaum\r\n Zweig ");
    }
}

void TestTextImport::lineEnds()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, result);

    QCOMPARE(imported(list, file), result);
    // Without a line end after the last line, and read from a file on disk.
    QCOMPARE(imported(list, file + "Ende"), result + "\r\nEnde");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(TestFiles::write(dir.filePath("liste.txt"), file));
    const TextImport::Result read = TextImport::read(list, dir.filePath("liste.txt"));
    QCOMPARE(read.error.what, What::None);
    QCOMPARE(read.list, result);
    // lines counts only the non-empty lines appended.
    QCOMPARE(read.lines, 3);
}

void TestTextImport::import_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("result");

    QTest::addRow("into a list without line end")
        << QByteArray("Ast") << QByteArray("Baum") << QByteArray("Ast\r\nBaum");
    // The list's own lone LF is left alone; the CR LF is still added after it.
    QTest::addRow("into a list ending with a lone LF")
        << QByteArray("Ast\n") << QByteArray("Baum") << QByteArray("Ast\n\r\nBaum");
    // The empty line between LF and CR is dropped like any other.
    QTest::addRow("LF CR is two line ends") << QByteArray() << QByteArray("Ast\n\rBaum") << QByteArray("Ast\r\nBaum");
    QTest::addRow("line of spaces kept") << QByteArray() << QByteArray("Ast\r\n   \r\n Baum  \r\n")
                                         << QByteArray("Ast\r\n   \r\n Baum  ");
    QTest::addRow("bytes 0x80 to 0xFF kept") << QByteArray() << allHighBytes() << allHighBytes();
    // With nothing to append, no CR LF is added and the list stays as it was.
    QTest::addRow("empty file") << QByteArray("Ast") << QByteArray() << QByteArray("Ast");
    QTest::addRow("only empty lines") << QByteArray("Ast\r\n") << QByteArray("\r\n\r\n\r\n\n") << QByteArray("Ast\r\n");
    // UTF-8 is turned into Windows-1252 (ä to 0xE4, ß to 0xDF). The literals are split because
    // "\xDFe" would be read as one hex escape.
    QTest::addRow("UTF-8 with LF line ends") << QByteArray()
                                             << QByteArray("B\xC3\xA4r\nStra\xC3\x9F"
                                                           "e\n")
                                             << QByteArray("B\xE4r\r\nStra\xDF"
                                                           "e");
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

    // Not valid UTF-8, so the bytes are taken as Windows-1252 and kept.
    QTest::addRow("Windows-1252 umlauts are not UTF-8")
        << QByteArray("\xE4\xF6\xFC\xDF") << QByteArray("\xE4\xF6\xFC\xDF");
    QTest::addRow("ASCII") << QByteArray("Ast\r\n") << QByteArray("Ast\r\n");
    QTest::addRow("UTF-8 umlauts") << QByteArray("\xC3\xA4\xC3\x9F") << QByteArray("\xE4\xDF");
    QTest::addRow("euro sign has a code") << QByteArray("\xE2\x82\xAC") << QByteArray("\x80");
    // One '?' per character: the four-byte laughing face becomes a single '?'.
    QTest::addRow("no Windows-1252 code")
        << QByteArray("A\xE2\x98\x83") + "B\xF0\x9F\x98\x80" + "C" << QByteArray("A?B?C");
    QTest::addRow("C1 control without a code") << QByteArray("\xC2\x80") << QByteArray("?");
    // Windows-1252 leaves 0x81 undefined, and the expected result maps U+0081 back to that byte.
    QTest::addRow("undefined code keeps its byte") << QByteArray("\xC2\x81") << QByteArray("\x81");
    QTest::addRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF") + "Ast" << QByteArray("Ast");
    QTest::addRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QByteArray();
    // After a mark the file is UTF-8 for good: 0xFF and the cut-off 0xC3 each become '?' instead
    // of turning the file into Windows-1252.
    QTest::addRow("after the mark, bad bytes become ?")
        << QByteArray("\xEF\xBB\xBF") + "A\xFF" + "B\xC3" << QByteArray("A?B?");
    // Each of these is almost UTF-8; one malformed sequence makes the whole file Windows-1252.
    QTest::addRow("overlong") << QByteArray("\xC3\xA4\xC0\xAF") << QByteArray("\xC3\xA4\xC0\xAF");
    QTest::addRow("overlong three bytes") << QByteArray("\xC3\xA4\xE0\x80\xAF") << QByteArray("\xC3\xA4\xE0\x80\xAF");
    QTest::addRow("surrogate") << QByteArray("\xC3\xA4\xED\xA0\x80") << QByteArray("\xC3\xA4\xED\xA0\x80");
    QTest::addRow("above U+10FFFF") << QByteArray("\xC3\xA4\xF4\x90\x80\x80") << QByteArray("\xC3\xA4\xF4\x90\x80\x80");
    QTest::addRow("cut off at the end") << QByteArray("\xC3\xA4\xC3") << QByteArray("\xC3\xA4\xC3");
    QTest::addRow("stray continuation byte") << QByteArray("\xC3\xA4\xA4") << QByteArray("\xC3\xA4\xA4");

    // UTF-16 with its byte-order mark, as Windows Notepad saves "Unicode": umlauts, the euro sign (a code above
    // Latin-1), a snowman and a laughing face (a surrogate pair), which Windows-1252 cannot hold.
    const QString text = QStringLiteral("Äpfel\r\nÖl\nStraße\r\n€ \u2603 ") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral(" ü");
    // Ä 0xC4, Ö 0xD6, ß 0xDF, € 0x80, ü 0xFC; the snowman and the whole surrogate pair each become
    // one '?'. The line ends stay as in the text, since the oracle splits the lines.
    const QByteArray cp1252 = QByteArray("\xC4pfel\r\n\xD6l\nStra\xDF") + "e\r\n\x80 ? ? \xFC";
    // Writes the mark, then every UTF-16 code unit of the QString in the chosen byte order; the
    // laughing face comes out as its two surrogate units.
    auto utf16 = [](const QString& s, bool bigEndian) {
        QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        for (const QChar c : s) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return bytes;
    };
    QTest::addRow("UTF-16 LE, LF and CR LF") << utf16(text, false) << cp1252;
    QTest::addRow("UTF-16 BE, LF and CR LF") << utf16(text, true) << cp1252;
    QTest::addRow("UTF-16 LE mark only") << QByteArray("\xFF\xFE") << QByteArray();
    // The explicit length keeps the NUL bytes. "\x00\xD8" is the little-endian high surrogate
    // 0xD800, followed by 'B' instead of a low surrogate. The literal is split because "\xD8B"
    // would be one escape.
    QTest::addRow("UTF-16 LE, a lone surrogate becomes ?") << utf16(QStringLiteral("A"), false) + QByteArray("\x00\xD8"
                                                                                                             "B\x00",
                                                                                                             4)
                                                           << QByteArray("A?B");
    QTest::addRow("UTF-16 BE, odd last byte becomes ?")
        << utf16(QStringLiteral("Ab"), true) + QByteArray(1, '\0') << QByteArray("Ab?");
    // The high surrogate is cut off by the end and the lone last byte is odd: two '?'.
    QTest::addRow("UTF-16 LE, a surrogate cut off by the end")
        << utf16(QStringLiteral("A"), false) + QByteArray("\x00\xD8"
                                                          "B",
                                                          3)
        << QByteArray("A??");
    // Past the start, U+FEFF is a character without a Windows-1252 code.
    QTest::addRow("UTF-16 mark further on is a character")
        << utf16(QStringLiteral("A\uFEFFB"), false) << QByteArray("A?B");
}

void TestTextImport::encoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);

    // The text's lines, as they are when the file is imported into a list.
    QCOMPARE(imported("Hund", file), ImportOracle::appended("Hund", text).list);
}

void TestTextImport::decodedInPieces_data()
{
    QTest::addColumn<QByteArray>("start");

    // Zero to three extra bytes move every character's position against the places where the
    // import cuts the data into pieces.
    for (int shift = 0; shift < 4; ++shift)
        QTest::addRow("shifted by %d bytes", shift) << QByteArray(shift, 'x');
    QTest::addRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF");
    // UTF-16 is cut between code units and never inside a surrogate pair; shifted by one unit, the pairs fall on
    // the other side of the cuts.
    QTest::addRow("UTF-16 LE") << QByteArray("\xFF\xFE");
    // 0x78 0x00 is 'x' as one little-endian code unit, shifting the units by one.
    QTest::addRow("UTF-16 LE, shifted") << QByteArray("\xFF\xFE\x78\x00", 4);
    QTest::addRow("UTF-16 BE") << QByteArray("\xFE\xFF");
    QTest::addRow("UTF-16 BE, shifted") << QByteArray("\xFE\xFF\x00\x78", 4);
}

// A long UTF-8 file is decoded in pieces cut where a character starts; whatever falls on a cut, the text is the
// same as decoded whole. Characters of one to four bytes, and byte-order marks inside, which stay characters.
void TestTextImport::decodedInPieces()
{
    QFETCH(QByteArray, start);
    const QStringList words = {QStringLiteral("Äpfel"),
                               QStringLiteral("€uro"),
                               QStringLiteral("\uFEFFMarke"),
                               QString::fromUtf8("\xF0\x9F\x98\x80 Lachen"),
                               QStringLiteral("Straße"),
                               QStringLiteral("ok"),
                               QStringLiteral("ü")};
    QString text;
    // Words are added until the text has at least 150000 code units; every third line, starting
    // with the first, ends in CR LF and the rest in LF.
    for (int i = 0; text.size() < 150000; ++i)
        text += words[i % words.size()] + QLatin1String(i % 3 ? "\n" : "\r\n");
    const bool utf16 = start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF");
    const bool bigEndian = start.startsWith("\xFE\xFF");
    QByteArray encoded;
    if (utf16) {
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            encoded.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
    } else {
        encoded = text.toUtf8();
    }
    const QByteArray file = start + encoded;
    QString whole = text;
    // With 'x' bytes in front there is no mark, so the expected text is the file decoded whole as
    // UTF-8. A four-byte UTF-16 start adds an 'x' character. A mark alone is dropped, leaving the
    // text.
    if (start.startsWith('x'))
        whole = QString::fromUtf8(file);
    else if (start.size() == 4) // the shifting unit is an 'x'
        whole = u'x' + text;
    // The expected bytes come from decoding the whole text at once, independently of the import's
    // pieces.
    const QByteArray expected = Cp1252::encode(whole);

    const TextImport::Result result = TextImport::appendFile("Hund", file);
    QCOMPARE(result.error.what, What::None);
    // Not QCOMPARE: a mismatch would print 200 KB.
    QVERIFY(ImportOracle::same(result, ImportOracle::appended("Hund", expected)));
}

void TestTextImport::sameListFromEveryEncoding_data()
{
    QTest::addColumn<QString>("file");

    QTest::addRow("UTF-8 with byte-order mark") << "umlauts-utf8-bom.txt";
    QTest::addRow("UTF-8") << "umlauts-utf8.txt";
    QTest::addRow("Windows-1252") << "umlauts-cp1252.txt";
    QTest::addRow("UTF-16 LE with byte-order mark") << "umlauts-utf16le.txt";
    QTest::addRow("UTF-16 BE with byte-order mark, LF") << "umlauts-utf16be.txt";
}

void TestTextImport::sameListFromEveryEncoding()
{
    QFETCH(QString, file);

    // All five files hold the same four lines; the list is empty, so no CR LF comes before them.
    const TextImport::Result result = TextImport::read(QByteArray(), QStringLiteral(VELMO_TEST_DATA "/") + file);

    QCOMPARE(result.error.what, What::None);
    // Latin-1 gives the same codes as Windows-1252 for these letters.
    QCOMPARE(result.list, QStringLiteral("Äpfel\r\nÖl\r\nStraße\r\nGrüße aus Übersee").toLatin1());
}

void TestTextImport::readFails_data()
{
    QTest::addColumn<QString>("name");

    QTest::addRow("missing file") << "fehlt.txt";
    QTest::addRow("folder") << "ordner";
    // A FIFO with no writer would block a plain read; the row expects an error at once.
    QTest::addRow("FIFO, refused without blocking") << "fifo.txt";
    // /dev/zero has no end, yet read from a path it is expected to be Unreadable, not too large.
    QTest::addRow("device without end") << "/dev/zero";
}

void TestTextImport::readFails()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    QVERIFY(TestFiles::makeFifo(dir.filePath("fifo.txt")));

    // Names starting with '/' are used as they are; the others are looked up in the temporary
    // folder.
    const TextImport::Result result = TextImport::read("Ast", name.startsWith(u'/') ? name : dir.filePath(name));

    QCOMPARE(result.error.what, What::Unreadable);
    // On this failure the list is left as it was and no lines are counted.
    QCOMPARE(result.list, QByteArray("Ast"));
    QCOMPARE(result.lines, 0);
}

void TestTextImport::readFailingPartWay_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("list");

    // The expected lists hold the lines that end within the first limit bytes, and a read error
    // keeps them. With 4, "Ast\r" already ends Ast. With 16, "Ast\r\nBaum\r\n\r\nZw" gives Ast and
    // Baum, drops the empty line, and drops the cut "Zw".
    const QByteArray crLf("Ast\r\nBaum\r\n\r\nZweig\r\n");
    QTest::addRow("in the first line") << crLf << 2 << QByteArray("Hund");
    QTest::addRow("after a CR") << crLf << 4 << QByteArray("Hund\r\nAst");
    QTest::addRow("inside a line") << crLf << 8 << QByteArray("Hund\r\nAst");
    QTest::addRow("inside the last line") << crLf << 16 << QByteArray("Hund\r\nAst\r\nBaum");
    QTest::addRow("after a lone LF") << QByteArray("Ast\nBaum\n") << 4 << QByteArray("Hund\r\nAst");
}

void TestTextImport::readFailingPartWay()
{
    QFETCH(QByteArray, file);
    QFETCH(int, limit);
    QFETCH(QByteArray, list);
    FailingDevice device(limit, file);
    // Unbuffered, so QIODevice keeps no read buffer of its own between the import and the device.
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const TextImport::Result result = TextImport::read("Hund", device);

    QCOMPARE(result.error.what, What::Unreadable);
    QCOMPARE(result.list, list);
}

// The list's bound, the line bound and the file size: far above any word list, and below what would freeze the box.
void TestTextImport::bounds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<What>("problem");
    QTest::addColumn<QByteArray>("text"); // the file's text in Windows-1252, where it is imported

    // Appended to "Hund\r\n": CR LF, then the file's lines.
    const qint64 room = TextBound::kMaxListLength - 8;
    QByteArray atBound = QByteArray("Wort\r\n").repeated(room / 6);
    atBound.append(QByteArray(room - atBound.size(), 'x'));
    QTest::addRow("list at its bound") << atBound << What::None << atBound;
    QTest::addRow("list one over its bound") << atBound + "x" << What::ListTooLong << QByteArray();
    // With n lines of "ab", the file is 3n bytes, already over room. Each LF also becomes CR LF,
    // so the list would be 4n + 6 bytes.
    QTest::addRow("list over its bound, lone line ends")
        << QByteArray("ab\n").repeated(room / 3 + 1) << What::ListTooLong << QByteArray();

    const qsizetype size = TextImport::kMaxFileSize;
    // Only the first line has text and the rest are empty lines, so just the size bound is
    // reached.
    QByteArray emptyLines(size, '\n');
    emptyLines.replace(0, 4, "Wort");
    QTest::addRow("file at the size bound") << emptyLines << What::None << emptyLines;
    QTest::addRow("one byte over the size bound") << emptyLines + "\n" << What::TextFileTooLarge << QByteArray();
    // The size bound counts the file's bytes, even when no line would be appended.
    QTest::addRow("over the size bound, only line ends")
        << QByteArray(size + 1, '\n') << What::TextFileTooLarge << QByteArray();

    const int length = TextImport::kMaxLineLength;
    const QByteArray longest(length, 'a');
    // The longest allowed line sits between two short ones.
    const QByteArray lineAtBound = "Ast\n" + longest + "\nBaum";
    QTest::addRow("line at the length bound") << lineAtBound << What::None << lineAtBound;
    QTest::addRow("line one over the length bound")
        << "Ast\n" + longest + "a\nBaum" << What::LineTooLong << QByteArray();
    QTest::addRow("last line over the length bound, no line end")
        << "Ast\r\n" + longest + "a" << What::LineTooLong << QByteArray();
    QTest::addRow("1 MB in one line") << QByteArray(1024 * 1024, 'a') << What::LineTooLong << QByteArray();
    // Characters are counted, not bytes: in UTF-8 the euro sign takes three, so the line is decoded in pieces.
    const QByteArray euros = QStringLiteral("€").repeated(length).toUtf8();
    // Each € is three UTF-8 bytes but one character and one byte, 0x80, in Windows-1252.
    QTest::addRow("UTF-8 line at the length bound") << euros << What::None << QByteArray(length, '\x80');
    QTest::addRow("UTF-8 line over the length bound") << euros + "\xE2\x82\xAC" << What::LineTooLong << QByteArray();
}

void TestTextImport::bounds()
{
    QFETCH(QByteArray, file);
    QFETCH(What, problem);
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(TestFiles::write(dir.filePath("liste.txt"), file));

    // The list ends in CR LF, and one more CR LF is still added before the file's lines.
    const TextImport::Result result = TextImport::read("Hund\r\n", dir.filePath("liste.txt"));

    QCOMPARE(result.error.what, problem);
    if (problem == What::None) {
        QVERIFY(result.list == ImportOracle::appended("Hund\r\n", text).list);
        QVERIFY(result.lines > 0);
    } else {
        // A refused file leaves the list as it was, with no lines counted.
        QCOMPARE(result.list, QByteArray("Hund\r\n"));
        QCOMPARE(result.lines, 0);
    }
}

// A device that never ends (a file still growing, a pipe) is read no further than the bound.
void TestTextImport::readingStopsAtTheBound()
{
    EndlessDevice device;
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const TextImport::Result result = TextImport::read("Ast", device);

    // Although the bytes are one endless line, the size error is expected, and exactly one byte
    // past the size bound must have been asked for.
    QCOMPARE(result.error.what, What::TextFileTooLarge);
    QCOMPARE(result.list, QByteArray("Ast"));
    QCOMPARE(device.served, TextImport::kMaxFileSize + 1);

    // A sparse file of 1 GB is refused without reading it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile sparse(dir.filePath("riesig.txt"));
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    // 1 << 30 is 1073741824 bytes, sized without writing data.
    QVERIFY(sparse.resize(qint64(1) << 30));
    sparse.close();
    QCOMPARE(TextImport::read("Ast", sparse.fileName()).error.what, What::TextFileTooLarge);
}

void TestTextImport::largeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray file;
    for (int i = 1; i <= 100000; ++i)
        file.append("Wort " + QByteArray::number(i) + (i % 3 ? "\r\n" : "\r"));
    QVERIFY(TestFiles::write(dir.filePath("gross.txt"), file));

    const TextImport::Result result = TextImport::read("Ast", dir.filePath("gross.txt"));

    QCOMPARE(result.error.what, What::None);
    QCOMPARE(result.lines, 100000);
    const QByteArray& list = result.list;
    // One CR LF after "Ast" and 99999 between the new lines: 100000 in all.
    QCOMPARE(list.count("\r\n"), 100000);
    QVERIFY(list.startsWith("Ast\r\nWort 1\r\nWort 2\r\n"));
    QVERIFY(list.endsWith("\r\nWort 100000"));
}

// Not text at all: whatever arrives must be the file's bytes, cut only at line ends.
void TestTextImport::binaryFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Below the list's bound once the line ends are counted.
    QByteArray file(1024 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run; each byte is the top 8 bits of the 32-bit
    // state.
    quint32 state = 12345;
    for (char& byte : file) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    QVERIFY(TestFiles::write(dir.filePath("binaer.txt"), file));

    const TextImport::Result result = TextImport::read(QByteArray(), dir.filePath("binaer.txt"));

    QCOMPARE(result.error.what, What::None);
    // Expected: every CR and every LF ends a line, empty pieces are dropped, the bytes stay as
    // they are, and the lines are joined with CR LF.
    QByteArray expected = file;
    expected.replace('\n', '\r');
    QList<QByteArray> lines = expected.split('\r');
    lines.removeAll(QByteArray());
    QVERIFY(result.list == lines.join("\r\n")); // not QCOMPARE: a mismatch would print 1 MB
    // lines counts the non-empty lines.
    QCOMPARE(result.lines, lines.size());
}

QTEST_GUILESS_MAIN(TestTextImport)
#include "tst_textimport.moc"
