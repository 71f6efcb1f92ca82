/*
 * Tests HelpPaths, which maps help topics and links to URLs inside the help file and back to
 * archive paths, and ChmArchive::defaultTopicFromSystem, which finds the default topic in a system
 * block. The helpers record and system build such blocks by hand, so the parser can be fed
 * well-formed, truncated and topic-less input. Topic rows cover separators, dot segments, anchors
 * and non-ASCII names; link rows resolve a relative link against a page's URL, and anything
 * pointing outside the help file must give an empty path.
 */
#include "help/ChmArchive.h"
#include "help/HelpPaths.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Builds one record: a little-endian 16-bit code, a little-endian 16-bit length of data, then the
// data; an 11-byte value gives 4 + 11 = 15 bytes.
QByteArray record(quint16 code, const QByteArray& data)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(code, bytes.data());
    qToLittleEndian<quint16>(static_cast<quint16>(data.size()), bytes.data() + 2);
    return bytes + data;
}

// Prefixes the records with the fixed four-byte header that every block here starts with.
QByteArray system(const QByteArray& records)
{
    return QByteArray("\x03\x00\x00\x00", 4) + records;
}

} // namespace

class TestHelpPaths : public QObject
{
    Q_OBJECT

private slots:
    void topicToUrl_data();
    void topicToUrl();
    void emptyTopicHasNoUrl();
    void linksResolve_data();
    void linksResolve();
    void defaultTopicFromSystem_data();
    void defaultTopicFromSystem();
};

void TestHelpPaths::topicToUrl_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("page at the root") << "willkommen.htm"
                                      << "/willkommen.htm"
                                      << "";
    // Backslashes, as topics use, become folder separators in the path.
    QTest::newRow("backslash addresses a folder") << "_Programminformationen\\uebungsablauf.htm"
                                                  << "/_Programminformationen/uebungsablauf.htm"
                                                  << "";
    QTest::newRow("forward slash too") << "_Programminformationen/programmablauf.htm"
                                       << "/_Programminformationen/programmablauf.htm"
                                       << "";
    QTest::newRow("leading backslash") << "\\willkommen.htm"
                                       << "/willkommen.htm"
                                       << "";
    QTest::newRow("leading slash") << "/willkommen.htm"
                                   << "/willkommen.htm"
                                   << "";
    // In the source each "\\\\" is two backslashes; doubled separators collapse to one, giving
    // /a/b/c.htm.
    QTest::newRow("doubled separators") << "a\\\\b//c.htm"
                                        << "/a/b/c.htm"
                                        << "";
    // "." is dropped and ".." removes "b", leaving /a/c.htm.
    QTest::newRow("dot segments") << "a\\.\\b\\..\\c.htm"
                                  << "/a/c.htm"
                                  << "";
    // ".." at the root stays at the root, so no topic leads outside the file.
    QTest::newRow("cannot climb out of the file") << "..\\..\\x.htm"
                                                  << "/x.htm"
                                                  << "";
    // The text after '#' becomes the URL's fragment and is not part of the path.
    QTest::newRow("anchor") << "_Programminformationen\\programmablauf.htm#export"
                            << "/_Programminformationen/programmablauf.htm"
                            << "export";
    QTest::newRow("spaces and umlauts") << "Übungen\\große Liste.htm"
                                        << "/Übungen/große Liste.htm"
                                        << "";
}

void TestHelpPaths::topicToUrl()
{
    QFETCH(QString, topic);
    QFETCH(QString, path);
    QFETCH(QString, fragment);

    const QUrl url = HelpPaths::urlForTopic(topic);
    QVERIFY(url.isValid());
    // Every topic URL must count as inside the help file.
    QVERIFY(HelpPaths::isInside(url));
    QCOMPARE(HelpPaths::pathOf(url), path);
    QCOMPARE(url.fragment(), fragment);
    // The URL survives the round trip through its text, as links and the history keep it.
    QCOMPARE(HelpPaths::pathOf(QUrl(url.toString(QUrl::FullyEncoded))), path);
}

void TestHelpPaths::emptyTopicHasNoUrl()
{
    // An empty topic gives an empty URL, not one for the root.
    QVERIFY(HelpPaths::urlForTopic(QString()).isEmpty());
}

void TestHelpPaths::linksResolve_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("path");

    QTest::newRow("into a folder") << "/willkommen.htm"
                                   << "_Programminformationen/programmablauf.htm"
                                   << "/_Programminformationen/programmablauf.htm";
    QTest::newRow("up from a folder") << "/_Programminformationen/programmablauf.htm"
                                      << "../willkommen.htm"
                                      << "/willkommen.htm";
    QTest::newRow("beside in the folder") << "/_Programminformationen/programmablauf.htm"
                                          << "uebungsablauf.htm"
                                          << "/_Programminformationen/uebungsablauf.htm";
    QTest::newRow("picture") << "/_Programminformationen/uebungsablauf.htm"
                             << "../bilder/uebungsablauf.png"
                             << "/bilder/uebungsablauf.png";
    // A bare fragment keeps the page's own path.
    QTest::newRow("anchor on the same page") << "/_Programminformationen/programmablauf.htm"
                                             << "#export"
                                             << "/_Programminformationen/programmablauf.htm";
    // Percent-escapes are decoded in the path pathOf returns.
    QTest::newRow("escaped space") << "/willkommen.htm"
                                   << "gro%C3%9Fe%20Liste.htm"
                                   << "/große Liste.htm";
    // Links with another scheme or host give an empty path, the sign of a link outside the file.
    QTest::newRow("web link is outside") << "/willkommen.htm"
                                         << "http://example.org/willkommen.htm"
                                         << "";
    QTest::newRow("local file is outside") << "/willkommen.htm"
                                           << "file:///etc/passwd"
                                           << "";
    QTest::newRow("mail is outside") << "/willkommen.htm"
                                     << "mailto:lehrer@example.org"
                                     << "";
}

void TestHelpPaths::linksResolve()
{
    QFETCH(QString, page);
    QFETCH(QString, link);
    QFETCH(QString, path);

    // Resolved with QUrl::resolved against the page's URL, as a link on that page is followed.
    QCOMPARE(HelpPaths::pathOf(HelpPaths::urlForPath(page).resolved(QUrl(link))), path);
}

void TestHelpPaths::defaultTopicFromSystem_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("topic");

    // Records with codes other than 2 surround the topic in these rows and must be skipped; the
    // counts include each string's terminating zero.
    const QByteArray version = record(9, QByteArray("HHA Version 4.74.8702\0", 22));
    const QByteArray language = record(4, QByteArray(36, '\0'));
    const QByteArray title = record(3, QByteArray("VELMO-Lautrino - Hilfe\0", 23));

    // Code 2 carries the default topic; here it comes after two other records.
    QTest::newRow("as chmcmd writes it") << system(version + language + record(2, QByteArray("inhalt.htm\0", 11)) +
                                                   title)
                                         << "inhalt.htm";
    QTest::newRow("first record") << system(record(2, QByteArray("a/b.htm\0", 8)) + title) << "a/b.htm";
    QTest::newRow("no default topic") << system(version + language + title) << "";
    // A value made only of its terminator counts as no default topic.
    QTest::newRow("empty default topic") << system(version + record(2, QByteArray("\0", 1))) << "";
    // Without a terminator the whole value is taken as the topic.
    QTest::newRow("value without terminator") << system(record(2, "start.htm")) << "start.htm";
    // left(10) keeps the 4-byte record header and 6 of the 10 value bytes, so the record claims
    // more than is there; the parser must give nothing rather than a partial name.
    QTest::newRow("record runs past the end") << system(version + record(2, "inhalt.htm").left(10)) << "";
    QTest::newRow("only a version") << system(QByteArray()) << "";
    // Two bytes, shorter than the four-byte header, must give an empty topic.
    QTest::newRow("shorter than a version") << QByteArray("\x03\x00", 2) << "";
}

void TestHelpPaths::defaultTopicFromSystem()
{
    QFETCH(QByteArray, system);
    QFETCH(QString, topic);

    QCOMPARE(ChmArchive::defaultTopicFromSystem(system), topic);
}

QTEST_GUILESS_MAIN(TestHelpPaths)
#include "tst_paths.moc"
