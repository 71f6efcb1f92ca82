/*
 * Tests how help pages reach the viewer: ChmArchive reading entries from a compiled help file, and
 * HelpContent turning URLs into the resources a QTextDocument asks for. Pages are identified by
 * their HTML title, which titleOf gets by letting a QTextDocument parse them. kHelpFile is the
 * real help file and kFixture one without a default topic, both given as build-time macros. The
 * rest covers refusals: files that are no help file, resources from outside the file, missing
 * pages, and a missing or FIFO help file, each answered with a notice page or a placeholder image
 * rather than nothing.
 */
#include "TestFiles.h"
#include "help/ChmArchive.h"
#include "help/HelpContent.h"
#include "help/HelpPaths.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

const QString kHelpFile = QStringLiteral(VELMO_HELP_FILE);
const QString kFixture = QStringLiteral(VELMO_HELP_FIXTURE);

// Accepts a QString or raw bytes, as resource may answer with either; bytes are taken as UTF-8,
// and the result is the page's title element.
QString titleOf(const QVariant& page)
{
    QTextDocument document;
    document.setHtml(page.userType() == QMetaType::QString ? page.toString() : QString::fromUtf8(page.toByteArray()));
    return document.metaInformation(QTextDocument::DocumentTitle);
}

} // namespace

class TestHelpContent : public QObject
{
    Q_OBJECT

private slots:
    void archiveReadsTheCompiledFile();
    void archiveRefusesWhatIsNoHelpFile_data();
    void archiveRefusesWhatIsNoHelpFile();
    void startPage_data();
    void startPage();
    void resourcesComeFromTheFile();
    void nothingFromOutsideTheFile_data();
    void nothingFromOutsideTheFile();
    void missingPageGivesNotice();
    void missingFileGivesNotice();
    void fifoIsAMissingFile();
};

void TestHelpContent::archiveReadsTheCompiledFile()
{
    const ChmArchive archive(kHelpFile);
    QVERIFY(archive.isOpen());
    // The default topic comes back as an archive path with a leading slash.
    QCOMPARE(archive.defaultTopic(), QStringLiteral("/inhalt.htm"));

    const std::optional<QByteArray> page = archive.read(QStringLiteral("/_Programminformationen/uebungsablauf.htm"));
    QVERIFY(page.has_value());
    QVERIFY(page->startsWith("<!DOCTYPE html>"));
    QVERIFY(page->trimmed().endsWith("</html>"));

    // A page the file lacks and a folder's own path both give no value, rather than empty bytes.
    QVERIFY(!archive.read(QStringLiteral("/fehlt.htm")).has_value());
    QVERIFY(!archive.read(QStringLiteral("/_Programminformationen/")).has_value());
}

void TestHelpContent::archiveRefusesWhatIsNoHelpFile_data()
{
    QTest::addColumn<QString>("fileName");
    // Four ways of not being a help file: a missing path, an empty name, a folder and a plain HTML
    // source.
    QTest::newRow("missing") << QStringLiteral("/nicht/vorhanden/VELMO_Hilfe.chm");
    QTest::newRow("empty name") << QString();
    QTest::newRow("a folder") << QStringLiteral(VELMO_TEST_DATA);
    QTest::newRow("a help source") << QStringLiteral(VELMO_TEST_DATA "/ohne_startseite/willkommen.htm");
}

void TestHelpContent::archiveRefusesWhatIsNoHelpFile()
{
    QFETCH(QString, fileName);
    const ChmArchive archive(fileName);
    QVERIFY(!archive.isOpen());
    // A refused archive answers every query as empty instead of failing.
    QVERIFY(!archive.contains(QStringLiteral("/willkommen.htm")));
    QVERIFY(!archive.read(QStringLiteral("/willkommen.htm")).has_value());
    QCOMPARE(archive.defaultTopic(), QString());
}

void TestHelpContent::startPage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("default topic of the file") << kHelpFile << "/inhalt.htm"
                                               << "Inhalt der Hilfe";
    // The fixture has no default topic, so the start page here must be found another way, and
    // willkommen.htm is expected.
    QTest::newRow("file without default topic") << kFixture << "/willkommen.htm"
                                                << "Willkommen ohne Startseite";
}

void TestHelpContent::startPage()
{
    QFETCH(QString, fileName);
    QFETCH(QString, path);
    QFETCH(QString, title);

    HelpContent content;
    content.open(fileName);
    QVERIFY(content.isOpen());
    // pathOf strips the URL back to the archive path compared with the row.
    QCOMPARE(HelpPaths::pathOf(content.startUrl()), path);
    // An empty topic leads to the start page, the same URL startUrl gives.
    QCOMPARE(content.urlForTopic(QString()), content.startUrl());
    QCOMPARE(titleOf(content.resource(QTextDocument::HtmlResource, content.startUrl())), title);
}

void TestHelpContent::resourcesComeFromTheFile()
{
    HelpContent content;
    content.open(kHelpFile);

    const QVariant picture =
        content.resource(QTextDocument::ImageResource, HelpPaths::urlForPath(QStringLiteral("/bilder/kopf.png")));
    // The picture is decoded from the file at its real size, not replaced by the 1×1 placeholder.
    QCOMPARE(picture.value<QImage>().size(), QSize(640, 72));

    const QVariant css =
        content.resource(QTextDocument::StyleSheetResource, HelpPaths::urlForPath(QStringLiteral("/hilfe.css")));
    // A style sheet comes back as a QString.
    QCOMPARE(css.userType(), QMetaType::QString);
    QVERIFY(css.toString().contains(QStringLiteral("h1 {")));

    // Topics are given with backslashes, as the program names them; urlForTopic turns them into an
    // archive path.
    const QUrl page = content.urlForTopic(QStringLiteral("_Programminformationen\\programmablauf.htm"));
    QCOMPARE(titleOf(content.resource(QTextDocument::HtmlResource, page)), QStringLiteral("Programmablauf"));
}

void TestHelpContent::nothingFromOutsideTheFile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QUrl>("url");

    // Four pictures and pages on disk or the web, plus a style sheet over https; none may be
    // fetched.
    const QUrl localPicture = QUrl::fromLocalFile(QStringLiteral(VELMO_TEST_DATA "/bild.png"));
    QTest::newRow("picture on disk") << int(QTextDocument::ImageResource) << localPicture;
    // A bare absolute path with no scheme, as an img src might give it.
    QTest::newRow("picture at an absolute path")
        << int(QTextDocument::ImageResource) << QUrl(QStringLiteral(VELMO_TEST_DATA "/bild.png"));
    QTest::newRow("picture on the web") << int(QTextDocument::ImageResource)
                                        << QUrl(QStringLiteral("http://example.org/bild.png"));
    QTest::newRow("page on disk") << int(QTextDocument::HtmlResource)
                                  << QUrl::fromLocalFile(
                                         QStringLiteral(VELMO_TEST_DATA "/ohne_startseite/willkommen.htm"));
    QTest::newRow("page on the web") << int(QTextDocument::HtmlResource) << QUrl(QStringLiteral("http://example.org/"));
    QTest::newRow("style sheet on the web")
        << int(QTextDocument::StyleSheetResource) << QUrl(QStringLiteral("https://example.org/a.css"));
}

void TestHelpContent::nothingFromOutsideTheFile()
{
    QFETCH(int, type);
    QFETCH(QUrl, url);

    HelpContent content;
    content.open(kHelpFile);
    // type is passed as an int, as QTextDocument::resource hands it over.
    const QVariant answer = content.resource(type, url);
    // An empty but typed answer keeps Qt from looking on disk by itself; for a picture only a real image does.
    QVERIFY(answer.isValid());
    if (type == QTextDocument::ImageResource) {
        QCOMPARE(answer.userType(), QMetaType::QImage);
        // For a picture the only acceptable answer is the placeholder image itself.
        QCOMPARE(answer.value<QImage>(), HelpContent::placeholderImage());
        return;
    }
    QCOMPARE(answer.userType(), QMetaType::QByteArray);
    // Pages and style sheets from outside get empty bytes, typed so the answer is still valid.
    QVERIFY(answer.toByteArray().isEmpty());
}

void TestHelpContent::missingPageGivesNotice()
{
    HelpContent content;
    content.open(kHelpFile);
    const QString page = content
                             .resource(QTextDocument::HtmlResource,
                                       content.urlForTopic(QStringLiteral("_Programminformationen\\fehlt.htm")))
                             .toString();
    QCOMPARE(titleOf(page), HelpContent::kMissingPageTitle);
    // The notice names the missing page with forward slashes and links back to the start page in
    // the file.
    QVERIFY(page.contains(QStringLiteral("_Programminformationen/fehlt.htm")));
    QVERIFY(page.contains(QStringLiteral("href=\"chm:/inhalt.htm\"")));

    // A picture the file lacks, or one that is no picture, is drawn as nothing.
    for (const QString& path : {QStringLiteral("/bilder/fehlt.png"), QStringLiteral("/hilfe.css")}) {
        const QImage picture =
            content.resource(QTextDocument::ImageResource, HelpPaths::urlForPath(path)).value<QImage>();
        QCOMPARE(picture, HelpContent::placeholderImage());
        // The placeholder is a single fully transparent pixel, so a missing picture takes almost
        // no room and draws nothing.
        QCOMPARE(picture.size(), QSize(1, 1));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    }
}

void TestHelpContent::missingFileGivesNotice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELMO_Hilfe.chm"));

    HelpContent content;
    content.open(fileName);
    QVERIFY(!content.isOpen());
    const QString page = content.resource(QTextDocument::HtmlResource, content.startUrl()).toString();
    QCOMPARE(titleOf(page), HelpContent::kMissingFileTitle);
    // The file name is inserted into HTML, so it appears escaped.
    QVERIFY(page.contains(fileName.toHtmlEscaped()));

    // The file turns up later: the next opening finds it.
    QVERIFY(QFile::copy(kHelpFile, fileName));
    // A second open on the same HelpContent looks at the file again rather than keeping the
    // earlier failure.
    content.open(fileName);
    QVERIFY(content.isOpen());
    QCOMPARE(titleOf(content.resource(QTextDocument::HtmlResource, content.startUrl())),
             QStringLiteral("Inhalt der Hilfe"));
}

// A FIFO in the help file's place would block a reader that opens it the usual way until someone writes to it: it is
// no help file, at once.
void TestHelpContent::fifoIsAMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELMO_Hilfe.chm"));
    // Created with no writer, so an ordinary open for reading would wait for one.
    QVERIFY(TestFiles::makeFifo(fileName));

    // ChmArchive alone must already refuse the FIFO without blocking.
    QVERIFY(!ChmArchive(fileName).isOpen());
    HelpContent content;
    content.open(fileName);
    QVERIFY(!content.isOpen());
    const QString page = content.resource(QTextDocument::HtmlResource, content.startUrl()).toString();
    QCOMPARE(titleOf(page), HelpContent::kMissingFileTitle);
}

QTEST_MAIN(TestHelpContent)
#include "tst_content.moc"
