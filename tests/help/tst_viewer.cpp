/*
 * Drives ChmHelpViewer and its HelpWindow the way a teacher or a screen reader would: showing
 * topics, clicking links, using the history and home actions, placing the window, and querying the
 * accessibility interface. The helpers at the top find the shown window, click a link by its href,
 * list the picture names in a page and check that no message box came up. Two tests guard against
 * reading outside the help file: one asks the document directly for a picture on disk, the other
 * watches real files with inotify while a FifoUnblocker thread keeps FIFOs from hanging the test.
 * The reader tests build a HelpWindow straight from small HTML to check the text and boundaries
 * the accessibility interface gives.
 */
#include "help/ChmHelpViewer.h"
#include "help/HelpBrowser.h"
#include "help/HelpContent.h"
#include "help/HelpLauncher.h"
#include "help/HelpPaths.h"
#include "help/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kHelpFile = QStringLiteral(VELMO_HELP_FILE);
const QString kFixture = QStringLiteral(VELMO_HELP_FIXTURE);
const QString kOutside = QStringLiteral(VELMO_HELP_OUTSIDE);
const QString kOutsideDir = QStringLiteral(VELMO_HELP_OUTSIDE_DIR);

// Returns the window only once it is visible and exposed, so titles and pixels are checked on a
// drawn window; otherwise null, which each caller's QVERIFY turns into a failure.
HelpWindow* shownWindow(const ChmHelpViewer& viewer)
{
    HelpWindow* window = viewer.window();
    if (window && window->isVisible() && QTest::qWaitForWindowExposed(window))
        return window;
    return nullptr;
}

QString title(const HelpWindow* window)
{
    return window->browser()->documentTitle();
}

// Clicks the first link with this target as written in the page, as the teacher would.
bool clickLink(HelpBrowser* browser, const QString& href)
{
    // Walks every fragment of every block in document order, so the first matching link wins.
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The href is compared as written in the page, not resolved against the page's URL.
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            // Aims at the middle of the fragment so the click lands inside the link rather than on
            // its edge.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            // Scrolls the link into view first, since a click only reaches what the viewport
            // shows.
            browser->ensureCursorVisible();
            // cursorRect is in viewport coordinates, which is where the click is sent.
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(cursor).center());
            return true;
        }
    }
    // False when no link has this exact href, letting the caller's QVERIFY report it.
    return false;
}

// Collects each picture's name as written in the page, for example "../bilder/uebungsablauf.png",
// in document order and without resolving it.
QList<QUrl> pictures(const QTextDocument* document)
{
    QList<QUrl> names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << QUrl(it.fragment().charFormat().toImageFormat().name());
        }
    }
    return names;
}

int helpWindowCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<HelpWindow*>(widget) != nullptr;
    return count;
}

// Opens the write side of FIFOs whenever a reader waits on one, so that a viewer that opens one fails the test
// instead of hanging it. Its own opens succeed only while someone reads.
class FifoUnblocker
{
public:
    // The thread starts in the initializer list; members initialize in declaration order, so
    // m_fifos and m_stop are ready before run starts and must stay declared above m_thread.
    explicit FifoUnblocker(QStringList fifos) : m_fifos(std::move(fifos)), m_thread([this] { run(); }) {}
    ~FifoUnblocker()
    {
        // The loop checks the flag at least every 2 ms, so join returns shortly after.
        m_stop = true;
        m_thread.join();
    }

private:
    void run()
    {
        while (!m_stop) {
            for (const QString& fifo : m_fifos) {
                // With O_NONBLOCK, opening for writing fails at once when no reader has the FIFO
                // open; when one waits, the open succeeds and the close right after gives that
                // reader end of file.
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    const QStringList m_fifos;
    // Atomic because the test thread sets it while the worker thread reads it.
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// The document's own marks that must never reach a reader.
void verifyNoDocumentMarks(const QString& text)
{
    // Qt's text document uses such characters internally, for example U+2029 between paragraphs
    // and U+FFFC where a picture stands.
    for (const char16_t mark : {u'\uFDD0', u'\uFDD1', u'\uFFFC', u'\u2028', u'\u2029', u'\uFFFF'})
        QVERIFY2(!text.contains(QChar(mark)),
                 qPrintable(QStringLiteral("U+%1 in: %2").arg(int(mark), 4, 16, QLatin1Char('0')).arg(text.toUpper())));
}

QString readText(QAccessibleInterface* iface)
{
    QAccessibleTextInterface* text = iface->textInterface();
    // Reads the whole text, offsets 0 to characterCount; empty when the interface offers no text.
    return text ? text->text(0, text->characterCount()) : QString();
}

void verifyNoMessageBox()
{
    // No modal widget may be active, message box or otherwise.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QMessageBox*>(widget), "a message box was shown");
}

} // namespace

class TestHelpViewer : public QObject
{
    Q_OBJECT

private slots:
    void topicShowsItsPage_data();
    void topicShowsItsPage();
    void styleSheetFromTheFileApplies();
    void listBulletsUnderDarkPalette();
    void picturesLoadFromTheFile_data();
    void picturesLoadFromTheFile();
    void linkLeadsToPage_data();
    void linkLeadsToPage();
    void backAndForward();
    void homeShowsStartPage();
    void linkOutsideIsNotFollowed();
    void nothingLoadedFromDisk();
    void nothingOutsideTheFileIsTouched();
    void missingTopicShowsNotice();
    void missingFileShowsNotice();
    void secondCallReusesWindow();
    void windowIsIndependent();
    void opensCentredOverTheMainWindow_data();
    void opensCentredOverTheMainWindow();
    void openWindowStaysWhereItIs();
    void readerGetsADocument();
    void readerHearsTablesAndLists_data();
    void readerHearsTablesAndLists();
    void linksFollowedByKeyboard();
    void readerMovesByWordAndLine_data();
    void readerMovesByWordAndLine();
};

void TestHelpViewer::topicShowsItsPage_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("pageTitle");

    // An empty topic shows the file's default page.
    QTest::newRow("default page") << QString() << "Inhalt der Hilfe";
    QTest::newRow("Hilfethemen") << HelpLauncher::kWelcomeTopic << "Willkommen";
    QTest::newRow("Programminformationen") << HelpLauncher::kProgramFlowTopic << "Programmablauf";
    QTest::newRow("F1 with a modifier") << HelpLauncher::kExerciseFlowTopic << "Übungsablauf";
}

void TestHelpViewer::topicShowsItsPage()
{
    QFETCH(QString, topic);
    QFETCH(QString, pageTitle);

    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, topic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    QCOMPARE(title(window), pageTitle);
    // The window title is kTitle, an en dash and the page's title.
    QCOMPARE(window->windowTitle(), HelpWindow::kTitle + QStringLiteral(" – ") + pageTitle);
    // Every page tested mentions the program's name, so real page text was loaded rather than a
    // notice.
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("VELMO-Lautrino")));
    verifyNoMessageBox();
}

void TestHelpViewer::styleSheetFromTheFileApplies()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);

    const QTextDocument* document = window->browser()->document();
    QTextBlock heading = document->begin();
    // Skips to the first level-1 heading.
    while (heading.isValid() && heading.blockFormat().headingLevel() != 1)
        heading = heading.next();
    QVERIFY(heading.isValid());
    QCOMPARE(heading.text(), QStringLiteral("Willkommen bei VELMO-Lautrino"));
    // The colour of h1 is set only in hilfe.css.
    QCOMPARE(heading.charFormat().foreground().color(), QColor(QStringLiteral("#8a5a00")));
}

// The pages bring a light background; under a dark desktop palette the list bullets, drawn in the browser's text
// colour, must still stand out from it. Measured on the painted pixels left of the first list item.
void TestHelpViewer::listBulletsUnderDarkPalette()
{
    // Kept so the test's palette change can be undone.
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    // Its destructor puts the old palette back whenever the function returns, including early
    // returns from a failed QVERIFY, so later tests do not run under the dark palette.
    struct Restore
    {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{before};

    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    QTextBrowser* browser = window->browser();
    QTextBlock item = browser->document()->begin();
    // Finds the first block belonging to a list.
    while (item.isValid() && !item.textList())
        item = item.next();
    QVERIFY2(item.isValid(), "the welcome page has no list");
    QTextCursor cursor(item);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();

    // The block's rectangle in document coordinates; the line's rectangle is relative to it.
    const QRectF block = browser->document()->documentLayout()->blockBoundingRect(item);
    const QPoint scroll(browser->horizontalScrollBar()->value(), browser->verticalScrollBar()->value());
    // The bullet stands in the indent, left of where the item's first line begins.
    const QRect firstLine = item.layout()->lineAt(0).rect().translated(block.topLeft()).toRect();
    // A 30-pixel strip left of the first line, shifted by the scroll offsets into viewport
    // coordinates and clipped to the viewport.
    const QRect bulletArea = QRect(firstLine.left() - 30, firstLine.top(), 30, firstLine.height())
                                 .translated(-scroll)
                                 .intersected(browser->viewport()->rect());
    QVERIFY(!bulletArea.isEmpty());
    const QImage image = browser->viewport()->grab(bulletArea).toImage();
    double lightest = 0, darkest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Relative luminance from 0 to 1 with the Rec. 709 weights; white gives 1.
            const double l = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
            lightest = qMax(lightest, l);
            darkest = qMin(darkest, l);
        }
    // A bullet that does not stand out leaves the strip nearly one shade, a spread near 0; more
    // than half the full range is required.
    QVERIFY2(lightest - darkest > 0.5,
             qPrintable(QStringLiteral("bullet area from %1 to %2").arg(darkest).arg(lightest)));
}

void TestHelpViewer::picturesLoadFromTheFile_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");

    // Picture names are given as written in each page; the third one climbs out of its folder.
    QTest::newRow("head on the default page") << QString() << "bilder/kopf.png" << QSize(640, 72);
    QTest::newRow("input box") << HelpLauncher::kWelcomeTopic << "bilder/eingabefeld.png" << QSize(380, 300);
    QTest::newRow("from a folder up") << HelpLauncher::kExerciseFlowTopic << "../bilder/uebungsablauf.png"
                                      << QSize(640, 170);
}

void TestHelpViewer::picturesLoadFromTheFile()
{
    QFETCH(QString, topic);
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, topic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);

    QTextDocument* document = window->browser()->document();
    const QList<QUrl> names = pictures(document);
    QVERIFY2(names.contains(QUrl(picture)), qPrintable(picture));
    for (const QUrl& name : names) {
        // Every picture on the page, not only the named one, must resolve; the size check shows
        // the real picture rather than the 1×1 placeholder.
        const QImage image = document->resource(QTextDocument::ImageResource, name).value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(name.toString()));
        if (name == QUrl(picture))
            QCOMPARE(image.size(), size);
    }
}

void TestHelpViewer::linkLeadsToPage_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pageTitle");

    QTest::newRow("into the folder") << HelpLauncher::kWelcomeTopic << "_Programminformationen/programmablauf.htm"
                                     << "/_Programminformationen/programmablauf.htm"
                                     << "Programmablauf";
    QTest::newRow("up out of the folder") << HelpLauncher::kProgramFlowTopic << "../willkommen.htm"
                                          << "/willkommen.htm"
                                          << "Willkommen";
    QTest::newRow("beside in the folder") << HelpLauncher::kProgramFlowTopic << "uebungsablauf.htm"
                                          << "/_Programminformationen/uebungsablauf.htm"
                                          << "Übungsablauf";
    QTest::newRow("to a part of a page") << HelpLauncher::kExerciseFlowTopic << "programmablauf.htm#eingabe"
                                         << "/_Programminformationen/programmablauf.htm"
                                         << "Programmablauf";
    QTest::newRow("contents from the default page") << QString() << "willkommen.htm"
                                                    << "/willkommen.htm"
                                                    << "Willkommen";
}

void TestHelpViewer::linkLeadsToPage()
{
    QFETCH(QString, topic);
    QFETCH(QString, href);
    QFETCH(QString, path);
    QFETCH(QString, pageTitle);

    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, topic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);

    QVERIFY(clickLink(window->browser(), href));
    // Polled, since following the click may finish through the event loop.
    QTRY_COMPARE(title(window), pageTitle);
    // The browser's source URL must lead to the resolved archive path, not only show a page with
    // the right title.
    QCOMPARE(HelpPaths::pathOf(window->browser()->source()), path);
    QCOMPARE(window->windowTitle(), HelpWindow::kTitle + QStringLiteral(" – ") + pageTitle);
}

void TestHelpViewer::backAndForward()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    // The actions are found by object name, so renaming them breaks this test.
    auto* back = window->findChild<QAction*>(QStringLiteral("actionBack"));
    auto* forward = window->findChild<QAction*>(QStringLiteral("actionForward"));
    QVERIFY(back && forward);
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    QCOMPARE(back->text(), QStringLiteral("Zurück"));
    QCOMPARE(forward->text(), QStringLiteral("Vor"));
    // The platform's standard keys for back and forward.
    QCOMPARE(back->shortcut(), QKeySequence(QKeySequence::Back));
    QCOMPARE(forward->shortcut(), QKeySequence(QKeySequence::Forward));
    QVERIFY(!back->toolTip().isEmpty());
    QVERIFY(!forward->toolTip().isEmpty());

    // Asking for the shown page again reloads it but adds no step.
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    // Still disabled: reloading the shown page added no history step.
    QVERIFY(!back->isEnabled());

    QVERIFY(clickLink(window->browser(), QStringLiteral("_Programminformationen/uebungsablauf.htm")));
    QTRY_COMPARE(title(window), QStringLiteral("Übungsablauf"));
    QVERIFY(back->isEnabled());

    // History is Willkommen then Übungsablauf; going back reaches the first entry, so back turns
    // off and forward on.
    back->trigger();
    QCOMPARE(title(window), QStringLiteral("Willkommen"));
    QVERIFY(forward->isEnabled());
    QVERIFY(!back->isEnabled());

    forward->trigger();
    QCOMPARE(title(window), QStringLiteral("Übungsablauf"));
    QVERIFY(!forward->isEnabled());

    // A topic asked for by the program becomes part of the history too.
    viewer.showTopic(kHelpFile, HelpLauncher::kProgramFlowTopic);
    // The program's topic replaced Übungsablauf as the newest entry, so back returns there.
    back->trigger();
    QCOMPARE(title(window), QStringLiteral("Übungsablauf"));
}

void TestHelpViewer::homeShowsStartPage()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kExerciseFlowTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    auto* home = window->findChild<QAction*>(QStringLiteral("actionHome"));
    QVERIFY(home);
    // Home leads to the file's default page from any page.
    home->trigger();
    QCOMPARE(title(window), QStringLiteral("Inhalt der Hilfe"));
}

void TestHelpViewer::linkOutsideIsNotFollowed()
{
    ChmHelpViewer viewer;
    // The fixture's page holds both a web link and a link within the file.
    viewer.showTopic(kFixture, QStringLiteral("extern.htm"));
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    QCOMPARE(title(window), QStringLiteral("Verweise nach außen"));
    const QUrl page = window->browser()->source();

    QVERIFY(clickLink(window->browser(), QStringLiteral("http://example.org/")));
    // The outside address is only shown in the status bar; polled because the message may appear
    // through the event loop.
    QTRY_VERIFY(window->statusBar()->currentMessage().contains(QStringLiteral("http://example.org/")));
    // The shown page stays the same.
    QCOMPARE(window->browser()->source(), page);
    QCOMPARE(title(window), QStringLiteral("Verweise nach außen"));

    // The page's own link still works afterwards.
    QVERIFY(clickLink(window->browser(), QStringLiteral("willkommen.htm")));
    QTRY_COMPARE(title(window), QStringLiteral("Willkommen ohne Startseite"));
}

void TestHelpViewer::nothingLoadedFromDisk()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);

    // Asked through the document, as the layout asks for an <img>; Qt would fall back to the disk by itself.
    const QUrl onDisk = QUrl::fromLocalFile(QStringLiteral(VELMO_TEST_DATA "/bild.png"));
    // Confirms the picture on disk exists and loads, so the placeholder below cannot come from a
    // missing file.
    QVERIFY(!QImage(onDisk.toLocalFile()).isNull());
    // Asked through the document, not HelpContent, so Qt's own fallback is in play.
    const QVariant answer = window->browser()->document()->resource(QTextDocument::ImageResource, onDisk);
    QCOMPARE(answer.value<QImage>(), HelpContent::placeholderImage());
}

void TestHelpViewer::nothingOutsideTheFileIsTouched()
{
    // The page asks for bild.png and two FIFOs in this folder, by absolute path and by name alone.
    QDir dir(kOutsideDir);
    // Starts from an empty folder on every run, so files from an earlier run do not remain.
    QVERIFY(dir.removeRecursively());
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    // Magenta, so any pixel of the disk picture drawn in the window can be found in the grab.
    const QColor onDiskColor(255, 0, 255);
    QImage onDisk(40, 40, QImage::Format_RGB32);
    onDisk.fill(onDiskColor);
    QVERIFY(onDisk.save(dir.filePath(QStringLiteral("bild.png"))));
    const QStringList fifos = {dir.filePath(QStringLiteral("rohr.png")), dir.filePath(QStringLiteral("rohr.css"))};
    for (const QString& fifo : fifos)
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Any open or read of the three files is reported; a look at their metadata is not.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    const QStringList watched = fifos + QStringList{dir.filePath(QStringLiteral("bild.png"))};
    for (const QString& file : watched)
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS) >= 0);

    const QString workingFolder = QDir::currentPath();
    // The working folder is moved into the outside folder so that a name-alone reference would
    // find the files if anything resolved against it; the guard restores it even when a check
    // fails.
    QVERIFY(QDir::setCurrent(kOutsideDir));
    const auto restoreWorkingFolder = qScopeGuard([&workingFolder] { QDir::setCurrent(workingFolder); });

    // Declared before the viewer and so destroyed after it, keeping the FIFOs from blocking for
    // the viewer's whole life.
    const FifoUnblocker unblocker(fifos);
    ChmHelpViewer viewer;
    viewer.showTopic(kOutside, QString());
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    QCOMPARE(title(window), QStringLiteral("Bilder von außerhalb"));
    // The text after the pictures shows the whole page was laid out.
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Nachher")));
    // Grabbing paints the viewport, so every picture has been asked for before the events are
    // read.
    const QImage shown = window->browser()->viewport()->grab().toImage();

    char events[4096];
    // -1 with EAGAIN means no open or access event is queued for the watched files.
    QVERIFY2(::read(watch, events, sizeof events) == -1 && errno == EAGAIN, "a file outside the help was opened");
    QVERIFY(!shown.isNull());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY2(shown.pixelColor(x, y) != onDiskColor, "the picture on disk was drawn");
    }

    QTextDocument* document = window->browser()->document();
    const QList<QUrl> names = pictures(document);
    // The page has five picture references, and each must be answered with the placeholder.
    QCOMPARE(names.size(), 5);
    for (const QUrl& name : names)
        QCOMPARE(document->resource(QTextDocument::ImageResource, name).value<QImage>(),
                 HelpContent::placeholderImage());
}

void TestHelpViewer::missingTopicShowsNotice()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, QStringLiteral("_Programminformationen\\gibt_es_nicht.htm"));
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    QCOMPARE(title(window), HelpContent::kMissingPageTitle);
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("_Programminformationen/gibt_es_nicht.htm")));
    verifyNoMessageBox();

    // The notice's link back to the start page must work within the file.
    QVERIFY(clickLink(window->browser(), QStringLiteral("chm:/inhalt.htm")));
    QTRY_COMPARE(title(window), QStringLiteral("Inhalt der Hilfe"));
}

void TestHelpViewer::missingFileShowsNotice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELMO_Hilfe.chm"));

    ChmHelpViewer viewer;
    viewer.showTopic(fileName, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    QCOMPARE(title(window), HelpContent::kMissingFileTitle);
    QVERIFY(window->browser()->toPlainText().contains(fileName));
    verifyNoMessageBox();

    // Once the file is in place, the same call shows the page, although the browser already shows that URL.
    QVERIFY(QFile::copy(kHelpFile, fileName));
    viewer.showTopic(fileName, HelpLauncher::kWelcomeTopic);
    // Compared at once, with no polling, so showTopic must reload the page before it returns.
    QCOMPARE(title(window), QStringLiteral("Willkommen"));
    // The pictures load as well, not only the page's text.
    QVERIFY(!pictures(window->browser()->document()).isEmpty());
}

void TestHelpViewer::secondCallReusesWindow()
{
    ChmHelpViewer viewer;
    QCOMPARE(viewer.window(), nullptr);
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);

    // Closing hides the window; the viewer keeps it and shows it again for the next topic.
    window->close();
    QVERIFY(!window->isVisible());
    viewer.showTopic(kHelpFile, HelpLauncher::kExerciseFlowTopic);
    QCOMPARE(viewer.window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(title(window), QStringLiteral("Übungsablauf"));

    window->showMinimized();
    viewer.showTopic(kHelpFile, HelpLauncher::kProgramFlowTopic);
    QCOMPARE(viewer.window(), window);
    // A minimised window is brought back for the new topic.
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
    QCOMPARE(title(window), QStringLiteral("Programmablauf"));
    // Still one HelpWindow after three topics.
    QCOMPARE(helpWindowCount(), 1);
}

void TestHelpViewer::windowIsIndependent()
{
    QWidget mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    // No parent: the help is its own top-level window, not owned by the main window.
    QCOMPARE(window->parentWidget(), nullptr);
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(mainWindow.isEnabled());
    verifyNoMessageBox();
    // Closing the main window alone ends the program even while help is open.
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
}

void TestHelpViewer::opensCentredOverTheMainWindow_data()
{
    // The main window on the screen: -1 at its left edge, 0 centred, 1 at its right edge.
    QTest::addColumn<int>("where");

    QTest::newRow("main window centred") << 0;
    QTest::newRow("main window at the left edge") << -1;
    QTest::newRow("main window at the right edge") << 1;
}

// Centred over the main window, and whole on the screen wherever it fits; the main window stays no owner.
void TestHelpViewer::opensCentredOverTheMainWindow()
{
    QFETCH(int, where);
    QWidget mainWindow;
    // The screen area without panels, which the help window must stay inside.
    const QRect screen = mainWindow.screen()->availableGeometry();
    // A 400×300 main window, centred or pushed to the left or right edge of that area.
    QRect placed(QPoint(), QSize(400, 300));
    placed.moveCenter(screen.center());
    if (where < 0)
        placed.moveLeft(screen.left());
    else if (where > 0)
        placed.moveRight(screen.right());
    mainWindow.setGeometry(placed);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    ChmHelpViewer viewer;
    // Only used for placing; the parent checks below show it does not make the main window an
    // owner.
    viewer.setCentreOver(&mainWindow);
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    const QRect help = window->frameGeometry();
    const QRect over = mainWindow.frameGeometry();
    // The help window is at least as wide as the main window, so at an edge centring would push it
    // off the screen.
    QVERIFY2(help.width() <= screen.width(), "the help window fits the screen's width");
    QVERIFY(help.left() >= screen.left() && help.right() <= screen.right());
    // When centred, a difference of one pixel is allowed for rounding.
    if (where == 0)
        QVERIFY2(qAbs(help.center().x() - over.center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 over %2").arg(help.center().x()).arg(over.center().x())));
    else
        QCOMPARE(where < 0 ? help.left() : help.right(), where < 0 ? screen.left() : screen.right());
    // Vertically it is centred when it fits, and otherwise its top is kept on the screen.
    if (help.height() <= screen.height())
        QVERIFY(qAbs(help.center().y() - over.center().y()) <= 1);
    else
        QCOMPARE(help.top(), screen.top()); // its title bar stays on the screen
    QCOMPARE(window->parentWidget(), nullptr);
}

// A help window the teacher has open is not moved by the next topic; closed, it opens centred again.
void TestHelpViewer::openWindowStaysWhereItIs()
{
    QWidget mainWindow;
    QRect placed(QPoint(), QSize(400, 300));
    placed.moveCenter(mainWindow.screen()->availableGeometry().center());
    mainWindow.setGeometry(placed);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    ChmHelpViewer viewer;
    viewer.setCentreOver(&mainWindow);
    viewer.showTopic(kHelpFile, HelpLauncher::kWelcomeTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    const QPoint centred = window->pos();
    window->move(centred + QPoint(-15, 10));
    // Polled, because the move goes through the window system.
    QTRY_COMPARE(window->pos(), centred + QPoint(-15, 10));
    viewer.showTopic(kHelpFile, HelpLauncher::kProgramFlowTopic);
    // The next topic leaves the moved window where the user put it.
    QCOMPARE(window->pos(), centred + QPoint(-15, 10));

    window->close();
    viewer.showTopic(kHelpFile, HelpLauncher::kExerciseFlowTopic);
    QVERIFY(shownWindow(viewer));
    // After closing, the next topic places it centred again, at the first position.
    QCOMPARE(window->pos(), centred);
}

// A reader gets the page as a document named by its title, with the page's text and none of the document's marks.
void TestHelpViewer::readerGetsADocument()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, HelpLauncher::kProgramFlowTopic);
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window->browser());
    QVERIFY(iface);
    // A document role that is focusable and read-only, named by the page title.
    QCOMPARE(iface->role(), QAccessible::Document);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Programmablauf"));
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->textInterface());
    const QString text = readText(iface);
    QVERIFY(text.contains(QStringLiteral("Programmablauf")));
    verifyNoDocumentMarks(text);
}

void TestHelpViewer::readerHearsTablesAndLists_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("heard");

    // Cells are heard separated by tabs, rows and paragraphs by line breaks.
    QTest::newRow("table") << "<p>Vorher</p><table><tr><td>Taste</td><td>Wirkung</td></tr>"
                              "<tr><td>F1</td><td>Hilfe</td></tr></table><p>Nachher</p>"
                           << "Vorher\nTaste\tWirkung\nF1\tHilfe\nNachher";
    // Bullet items are heard as "• " before their text, numbered items with their number.
    QTest::newRow("bullets") << "<p>Liste:</p><ul><li>Erstens</li><li>Zweitens</li></ul>"
                             << "Liste:\n• Erstens\n• Zweitens";
    QTest::newRow("numbers") << "<ol><li>Öffnen</li><li>Speichern</li></ol>"
                             << "1. Öffnen\n2. Speichern";
    QTest::newRow("list in a table") << "<table><tr><td><ul><li>Wort</li></ul></td><td>x</td></tr></table>"
                                     << "• Wort\tx";
    QTest::newRow("line break") << "<p>eins<br>zwei</p>"
                                << "eins\nzwei";
    // A picture is heard as nothing, leaving the two spaces around it.
    QTest::newRow("picture") << "<p>vor <img src=\"bild.png\"> nach</p>"
                             << "vor  nach";
}

void TestHelpViewer::readerHearsTablesAndLists()
{
    QFETCH(QString, html);
    QFETCH(QString, heard);

    HelpWindow window;
    window.browser()->setHtml(html);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.browser());
    QVERIFY(iface);
    const QString text = readText(iface);
    // Trimmed, so only the text in between has to match.
    QCOMPARE(text.trimmed(), heard);
    verifyNoDocumentMarks(text);

    // Offsets stay the reader's: the cursor put at a word is read back at that word.
    QAccessibleTextInterface* textIface = iface->textInterface();
    // The last character of the expected text, at its last place in the text heard.
    const int offset = int(text.lastIndexOf(heard.back()));
    textIface->setCursorPosition(offset);
    QCOMPARE(textIface->cursorPosition(), offset);
    // The one character at that offset must be that same character.
    QCOMPARE(textIface->text(offset, offset + 1), QString(heard.back()));
}

// Tab goes to a link, the reader is told which, and Enter follows it.
void TestHelpViewer::linksFollowedByKeyboard()
{
    ChmHelpViewer viewer;
    viewer.showTopic(kHelpFile, QString());
    HelpWindow* window = shownWindow(viewer);
    QVERIFY(window);
    HelpBrowser* browser = window->browser();
    browser->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(browser);
    QVERIFY(iface);
    // Before any Tab the description does not announce a link.
    QVERIFY(!iface->text(QAccessible::Description).startsWith(QStringLiteral("Verweis")));

    // Tab selects the first link while keeping focus in the browser.
    QTest::keyClick(browser, Qt::Key_Tab);
    QVERIFY(browser->hasFocus());
    const QTextCursor first = browser->textCursor();
    QVERIFY(first.hasSelection());
    const QString href = first.charFormat().anchorHref();
    QVERIFY(!href.isEmpty());
    // The reader hears the link's text, whitespace simplified, and its href.
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Verweis: %1 (%2)").arg(first.selectedText().simplified(), href));

    // Tab goes to a later link, and Shift+Tab returns to the first.
    QTest::keyClick(browser, Qt::Key_Tab);
    QVERIFY(browser->textCursor().selectionStart() > first.selectionStart());
    QTest::keyClick(browser, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(browser->textCursor().selectionStart(), first.selectionStart());

    // The target is resolved against the current page before Return changes it.
    const QUrl target = browser->source().resolved(QUrl(href));
    QTest::keyClick(browser, Qt::Key_Return);
    QTRY_COMPARE(HelpPaths::pathOf(browser->source()), HelpPaths::pathOf(target));
    QVERIFY(!title(window).isEmpty());
    // After following, the reader's name is the new page's title.
    QCOMPARE(iface->text(QAccessible::Name), title(window));
}

void TestHelpViewer::readerMovesByWordAndLine_data()
{
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("offset"); // -1: the end of the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");

    // The page as read: "Eine Liste öffnen.|• Erstens" ('|' a line break), 28 characters.
    const int word = QAccessible::WordBoundary;
    // "Eine " is 5 characters, so offset 2 gives offsets 0 to 5.
    QTest::newRow("word") << word << 2 << QStringLiteral("Eine ") << 0;
    // Offset 13 lies in "öffnen", which starts at 11; the word runs with its line break to 19,
    // where "• " begins.
    QTest::newRow("word before a list item") << word << 13 << QStringLiteral("öffnen.\n") << 11;
    // At offset 28, the very end, the last word "Erstens" from 21 to 28 is given.
    QTest::newRow("word at the end") << word << -1 << QStringLiteral("Erstens") << 21;
    // At the end there is no character, so the text is empty and from equals to at 28.
    QTest::newRow("character at the end") << int(QAccessible::CharBoundary) << -1 << QString() << 28;
    QTest::newRow("line") << int(QAccessible::LineBoundary) << 5 << QStringLiteral("Eine Liste öffnen.\n") << 0;
    // The last line starts after the line break, at 19.
    QTest::newRow("line at the end") << int(QAccessible::LineBoundary) << -1 << QStringLiteral("• Erstens") << 19;
    QTest::newRow("sentence at the end") << int(QAccessible::SentenceBoundary) << -1 << QStringLiteral("• Erstens")
                                         << 19;
}

// A reader moving by word or line through the page gets whole words and lines, and an answer at the end of the text,
// where Qt's own search never returns.
void TestHelpViewer::readerMovesByWordAndLine()
{
    QFETCH(int, boundary);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(int, start);

    HelpWindow window;
    window.browser()->setHtml(QStringLiteral("<p>Eine Liste öffnen.</p><ul><li>Erstens</li></ul>"));
    QAccessibleTextInterface* iface = QAccessible::queryAccessibleInterface(window.browser())->textInterface();
    QCOMPARE(iface->characterCount(), 28);
    // -1 in the data stands for the end, characterCount, here 28.
    if (offset < 0)
        offset = iface->characterCount();
    // Start at -1 so that a call which does not set them fails the checks below.
    int from = -1;
    int to = -1;
    QCOMPARE(iface->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &from, &to), text);
    QCOMPARE(from, start);
    // The end offset is exclusive: start plus the text's length, for example 21 + 7 = 28.
    QCOMPARE(to, start + int(text.size()));
}

QTEST_MAIN(TestHelpViewer)
#include "tst_viewer.moc"
