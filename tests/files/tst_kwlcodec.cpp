/*
 * Tests the word-list file format. KwlCodec::encode stores each list byte as one byte raised by
 * one, and check refuses lists that cannot be stored that way. KwlCodec::Decoder is fed in pieces
 * and closed by finish; it lowers each byte back and drops CR and CR LF line ends. Results from
 * WordListFile::read, which reads through a QBuffer in chunks, must match feeding the decoder one
 * byte at a time.
 */
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QBuffer>
#include <QTest>

using What = FileError::What;

namespace {

// The file's bytes read as opening a file reads them: in chunks, through the decoder.
std::optional<QByteArray> decoded(const QByteArray& file)
{
    QBuffer buffer;
    // Reading from a QBuffer goes through the same chunked reading as a file, without touching the
    // disk.
    buffer.setData(file);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Gives nullopt when the buffer cannot be opened or when reading refuses the bytes.
    return WordListFile::read(buffer);
}

} // namespace

class TestKwlCodec : public QObject
{
    Q_OBJECT

private slots:
    void storesOneShiftedBytePerCharacter_data();
    void storesOneShiftedBytePerCharacter();
    void everyStorableCodeRoundTrips();
    void check_data();
    void check();
    void decode_data();
    void decode();
    void decodeFails_data();
    void decodeFails();
    void withoutTrailingLineBreak_data();
    void withoutTrailingLineBreak();
};

void TestKwlCodec::storesOneShiftedBytePerCharacter_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("file");

    // Each byte is stored one higher: 'A' 0x41 becomes 0x42, CR 0x0D becomes 0x0E and LF 0x0A
    // becomes 0x0B, so the file holds no line ends of its own.
    QTest::addRow("A s t CR LF B a u m") << QByteArray("Ast\r\nBaum")
                                         << QByteArray("\x42\x74\x75\x0E\x0B\x43\x62\x76\x6E");
    // ß is 0xDF in the list and 0xE0 in the file.
    QTest::addRow("sharp s and u umlaut") << QByteArray("\xDF\xFC") << QByteArray("\xE0\xFD");
    QTest::addRow("empty list") << QByteArray("") << QByteArray("");
}

// The file is the contract with the student program: exactly these bytes, nothing before, between or after.
void TestKwlCodec::storesOneShiftedBytePerCharacter()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, file);

    QCOMPARE(KwlCodec::check(list).what, What::None);
    QCOMPARE(KwlCodec::encode(list), file);
    const auto read = decoded(file);
    QVERIFY(read);
    QCOMPARE(*read, list);
}

void TestKwlCodec::everyStorableCodeRoundTrips()
{
    QByteArray list;
    // Takes all 256 codes except 12 and 255, which check refuses: 12 plus one is CR, which the
    // decoder would drop, and 255 plus one does not fit in a byte.
    for (int code = 0; code < 256; ++code) {
        if (code != 12 && code != 255)
            list.append(char(code));
    }
    QCOMPARE(KwlCodec::check(list).what, What::None);
    const QByteArray file = KwlCodec::encode(list);
    QCOMPARE(file.size(), list.size());
    // Checks that no 0x0D reaches the file, because the decoder would take it for a line end.
    QVERIFY(!file.contains('\r'));
    const auto read = decoded(file);
    QVERIFY(read);
    QCOMPARE(*read, list);
}

void TestKwlCodec::check_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<What>("problem");

    QTest::addRow("typed characters") << QByteArray("AZaz \xC4\xD6\xDC\xE4\xF6\xFC\xDF\r\n") << What::None;
    QTest::addRow("form feed would be stored as CR") << QByteArray("Ba\x0Cum") << What::Unstorable;
    QTest::addRow("y diaeresis would exceed a byte") << QByteArray("\xFF") << What::Unstorable;
    // 32766 characters is the longest list check accepts; one more gives KwlTooLong.
    QTest::addRow("32766 characters") << QByteArray(32766, 'a') << What::None;
    QTest::addRow("32767 characters") << QByteArray(32767, 'a') << What::KwlTooLong;
    // When a list is both too long and unstorable, the length is what gets reported.
    QTest::addRow("too long and unstorable") << QByteArray(32767, '\xFF') << What::KwlTooLong;
}

void TestKwlCodec::check()
{
    QFETCH(QByteArray, list);
    QFETCH(What, problem);

    const FileError error = KwlCodec::check(list);
    QCOMPARE(error.what, problem);
    // check judges the list alone, so in these rows it never carries a system reason.
    QVERIFY(error.systemReason.isEmpty());
}

void TestKwlCodec::decode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("list");

    // Decoding lowers each byte by one, so 0x42 gives 'A'. CR and CR LF vanish, while a lone LF
    // (0x0A) is a data byte and gives 0x09, a tab.
    QTest::addRow("CR LF dropped") << QByteArray("\x42\r\n\x43") << QByteArray("AB");
    QTest::addRow("lone CR dropped") << QByteArray("\x42\r\x43") << QByteArray("AB");
    QTest::addRow("lone LF kept as a byte") << QByteArray("\x42\n\x43") << QByteArray("A\tB");
    // CR CR LF is two line ends. LF CR is an LF byte and then a dropped CR, and CR LF LF is a
    // dropped pair and then an LF byte.
    QTest::addRow("CR CR LF") << QByteArray("\x42\r\r\n\x43") << QByteArray("AB");
    QTest::addRow("LF CR") << QByteArray("\x42\n\r\x43") << QByteArray("A\tB");
    QTest::addRow("CR LF LF") << QByteArray("\x42\r\n\n\x43") << QByteArray("A\tB");
    QTest::addRow("line end at the end") << QByteArray("\x42\r\n") << QByteArray("A");
    QTest::addRow("nothing but line ends") << QByteArray("\r\n\r\r\n\r") << QByteArray("");
    // The length bound counts decoded characters only: 16383 + 16383 = 32766 with the line ends
    // left out, which is accepted.
    QTest::addRow("32766 bytes between line ends")
        << QByteArray(16383, 'b') + "\r\n" + QByteArray(16383, 'b') + "\r" << QByteArray(32766, 'a');
}

void TestKwlCodec::decode()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, list);

    const auto read = decoded(file);
    QVERIFY(read);
    QCOMPARE(*read, list);

    // A file read in chunks may split a CR LF pair; the LF must still count as part of the line end.
    KwlCodec::Decoder decoder;
    for (const char byte : file)
        QVERIFY(decoder.feed(&byte, 1));
    const auto fedByteByByte = decoder.finish();
    QVERIFY(fedByteByByte);
    QCOMPARE(*fedByteByByte, list);
}

void TestKwlCodec::decodeFails_data()
{
    QTest::addColumn<QByteArray>("file");

    // A 0x00 byte has no byte one below it, so decoding fails.
    QTest::addRow("byte below the offset") << QByteArray("\x42\x00\x43", 3);
    QTest::addRow("32767 bytes") << QByteArray(32767, 'b');
    // 16383 + 16384 = 32767 decoded characters, one past the bound, even though a line end
    // separates them.
    QTest::addRow("32767 bytes between line ends") << QByteArray(16383, 'b') + "\r\n" + QByteArray(16384, 'b') + "\r\n";
}

void TestKwlCodec::decodeFails()
{
    QFETCH(QByteArray, file);

    QVERIFY(!decoded(file));

    KwlCodec::Decoder decoder;
    bool fed = true;
    // feed is called before && is checked, so every byte is offered even after a failure. finish
    // must then fail too, so a refusal is never forgotten.
    for (const char byte : file)
        fed = decoder.feed(&byte, 1) && fed;
    QVERIFY(!fed);
    QVERIFY(!decoder.finish());
}

void TestKwlCodec::withoutTrailingLineBreak_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("shortened");

    // Only one CR LF at the very end is removed; a lone CR or LF stays.
    QTest::addRow("trailing CR LF removed") << QByteArray("A\r\n") << QByteArray("A");
    QTest::addRow("only CR LF") << QByteArray("\r\n") << QByteArray("");
    QTest::addRow("only the last CR LF") << QByteArray("Ast\r\n\r\n") << QByteArray("Ast\r\n");
    QTest::addRow("letters kept") << QByteArray("AB") << QByteArray("AB");
    QTest::addRow("CR alone kept") << QByteArray("A\r") << QByteArray("A\r");
    QTest::addRow("LF alone kept") << QByteArray("A\n") << QByteArray("A\n");
    QTest::addRow("one character") << QByteArray("A") << QByteArray("A");
    QTest::addRow("empty") << QByteArray("") << QByteArray("");
}

void TestKwlCodec::withoutTrailingLineBreak()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, shortened);

    QCOMPARE(KwlCodec::withoutTrailingLineBreak(list), shortened);
}

QTEST_GUILESS_MAIN(TestKwlCodec)
#include "tst_kwlcodec.moc"
