#include "Dropping.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "core/ListSnapshot.h"
#include "files/KwlCodec.h"
#include "print/PrintCommand.h"

#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

const QByteArray kList("Ast\r\nBaum\r\nZweig");
const QString kTitle = QStringLiteral("Wald.kwl");
const QByteArray kDroppedList("Hund\r\nKatze");

// A printer whose printing system takes its time to answer the check before the dialog; the window keeps
// processing events meanwhile, as it does while the real check waits.
class HoldingPrinter : public RecordingPrinter
{
public:
    bool systemAnswers() override
    {
        if (whileChecking)
            whileChecking();
        return RecordingPrinter::systemAnswers();
    }

    std::function<void()> whileChecking;
};

// Processes events for a while with `door` run once from the event loop, as a teacher or the system would use it
// during a wait: long enough for what the door posts (a dropped file's command) to run, if anything lets it.
void waitWithEvents(const std::function<void()>& door)
{
    QTimer::singleShot(0, door);
    QTest::qWait(100);
}

// The printed texts, as a print of `taken` alone gives them.
QList<RecordingPrinter::Text> printed(const ListSnapshot& taken)
{
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    FakeProgress progress;
    RecordingPrinter printer;
    PrintCommand command(dlg, printer, messages, progress);
    dlg.confirm();
    command.printList(taken);
    return printer.texts;
}

bool samePrint(const QList<RecordingPrinter::Text>& a, const QList<RecordingPrinter::Text>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].x != b[i].x || a[i].y != b[i].y || a[i].page != b[i].page)
            return false;
    }
    return true;
}

} // namespace

// While a command waits with events running, nothing starts another command: not a drop, a close request, a key
// or a timer.
class TestCommandWaits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noCommandInsideAnother_data();
    void noCommandInsideAnother();
    void dropAcceptedBeforeRunsAfter();
    void printedHeadingAndRecordsBelongTogether();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCommandWaits::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestFiles::write(path("Tiere.kwl"), KwlCodec::encode(kDroppedList)));
    QVERIFY(TestFiles::write(path("Tiere.txt"), "Hund\nKatze\n"));
    QVERIFY(TestFiles::write(path("Obst.txt"), "Apfel\nBirne\n"));
}

void TestCommandWaits::noCommandInsideAnother_data()
{
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("door");

    const char* waits[] = {"printer check", "print dialog", "print progress", "import progress"};
    const char* doors[] = {"drop kwl", "drop txt", "close request", "F1", "menu key"};
    for (const char* wait : waits) {
        for (const char* door : doors)
            QTest::addRow("%s, %s", wait, door) << wait << door;
    }
}

void TestCommandWaits::noCommandInsideAnother()
{
    QFETCH(QString, wait);
    QFETCH(QString, door);

    HoldingPrinter printer;
    MainWindowFixture::Options options;
    options.printer = &printer;
    MainWindowFixture f(options);
    QVERIFY(f.showActive());
    f.box()->setList(kList);
    f.state.document.setFile(path(kTitle), kTitle);
    f.state.document.setModified(true); // a drop that opened a list would have to ask first
    f.state.lastKey = 'g';

    int doorsRun = 0;
    bool dropTaken = false;
    bool closed = false;
    const std::function<void()> useDoor = [&] {
        ++doorsRun;
        if (door == QLatin1String("drop kwl"))
            dropTaken = dropFile(f.box()->viewport(), path("Tiere.kwl")).taken();
        else if (door == QLatin1String("drop txt"))
            dropTaken = dropFile(f.box()->viewport(), path("Tiere.txt")).taken();
        else if (door == QLatin1String("close request"))
            closed = f.window.close();
        else if (door == QLatin1String("F1"))
            QTest::keyClick(f.box(), Qt::Key_F1);
        else
            QTest::keyClick(f.box(), Qt::Key_D, Qt::AltModifier); // the "Datei" menu's access key
    };
    const auto once = [&] {
        if (doorsRun == 0)
            waitWithEvents(useDoor);
    };

    QByteArray expectedList = kList;
    if (wait == QLatin1String("import progress")) {
        f.progress.duringAdvance = once;
        f.dlg.confirm(path("Obst.txt"));
        f.click("cmdImport");
        expectedList = kList + "\r\nApfel\r\nBirne";
    } else {
        if (wait == QLatin1String("printer check"))
            printer.whileChecking = once;
        else if (wait == QLatin1String("print dialog"))
            f.dlg.whenShown = once;
        else
            f.progress.duringAdvance = once;
        f.dlg.confirm();
        f.click("cmdDrucken");
        QCOMPARE(printer.texts.constFirst().text, kTitle.toLatin1());
        QVERIFY(samePrint(printer.texts, printed({kList, kTitle})));
        QCOMPARE(printer.endDocs, 1);
    }
    QCOMPARE(doorsRun, 1);
    // Whatever the door would have started has had its chance to run by now.
    QTest::qWait(50);

    QVERIFY(!dropTaken);
    QVERIFY(!closed);
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.box()->list(), expectedList);
    QCOMPARE(f.state.document.title(), kTitle);
    QCOMPARE(f.state.document.path(), path(kTitle));
    QCOMPARE(f.messages.questions, QStringList());
    QCOMPARE(f.messages.errors, QStringList());
    QCOMPARE(f.help.topics, QStringList());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(f.programEnds, 0);
    QVERIFY(!f.window.commandRunning());
    // The doors work again once the command has ended.
    QTest::keyClick(f.box(), Qt::Key_F1);
    QCOMPARE(f.help.topics.size(), 1);
}

// A file dropped just before a command started, whose own command was still to come: it runs after that one,
// not inside it.
void TestCommandWaits::dropAcceptedBeforeRunsAfter()
{
    HoldingPrinter printer;
    MainWindowFixture::Options options;
    options.printer = &printer;
    MainWindowFixture f(options);
    QVERIFY(f.showActive());
    f.box()->setList(kList);
    f.state.document.setFile(path(kTitle), kTitle);
    bool listDuringCheck = true;
    printer.whileChecking = [&] {
        QTest::qWait(100);
        listDuringCheck = f.box()->list() == kList;
    };

    QVERIFY(dropFile(f.box()->viewport(), path("Tiere.kwl")).taken()); // its command is posted, not run yet
    f.dlg.confirm();
    f.click("cmdDrucken");

    QVERIFY(listDuringCheck);
    QVERIFY(samePrint(printer.texts, printed({kList, kTitle})));
    QTRY_COMPARE(f.box()->list(), kDroppedList);
    QCOMPARE(f.state.document.title(), QStringLiteral("Tiere.kwl"));
}

// Whatever reaches the window while a print waits, the heading and the records printed are those of one list:
// the one the window held when the print was given. Random lists and titles, random doors at random waits.
void TestCommandWaits::printedHeadingAndRecordsBelongTogether()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    const QByteArrayList words = {"Ast", "Baum", "Zweig", "Blatt", "Moos", "Pilz", "Reh", "Fuchs", "Bär", "Öl"};
    const QStringList titles = {"Wald.kwl", "Klasse 2a.kwl", "", "Übung.KWL"};

    for (int round = 0; round < 12; ++round) {
        HoldingPrinter printer;
        MainWindowFixture::Options options;
        options.printer = &printer;
        MainWindowFixture f(options);
        QVERIFY(f.showActive());
        QByteArrayList records;
        for (int n = int(random.bounded(1, 30)); n > 0; --n)
            records << words[random.bounded(int(words.size()))];
        const QByteArray list = records.join("\r\n");
        const QString title = titles[random.bounded(int(titles.size()))];
        f.box()->setList(list);
        f.state.document.setFile(path(title), title);
        f.state.document.setModified(false); // a dropped list that runs after the print opens without a question
        f.state.lastKey = 'a';

        const auto door = [&] {
            switch (random.bounded(5)) {
            case 0:
                dropFile(f.box()->viewport(), path("Tiere.kwl"));
                break;
            case 1:
                dropFile(f.box()->viewport(), path("Tiere.txt"));
                break;
            case 2:
                f.window.close();
                break;
            case 3:
                QTest::keyClick(f.box(), Qt::Key_Delete);
                break;
            default:
                QTest::keyClicks(f.box(), QStringLiteral("xy"));
                break;
            }
        };
        const int at = int(random.bounded(3));
        const auto maybe = [&](int here) {
            if (here == at)
                waitWithEvents(door);
        };
        printer.whileChecking = [&] { maybe(0); };
        f.dlg.whenShown = [&] { maybe(1); };
        f.progress.duringAdvance = [&] { maybe(2); };
        // A file dropped just before the print, whose command is still to run, in some rounds.
        if (random.bounded(3) == 0)
            dropFile(f.box()->viewport(), path("Tiere.kwl"));
        f.dlg.confirm();
        f.click("cmdDrucken");

        QVERIFY2(samePrint(printer.texts, printed({list, title})), qPrintable(QStringLiteral("round %1").arg(round)));
        QTest::qWait(20);
    }
}

QTEST_MAIN(TestCommandWaits)
#include "tst_commandwaits.moc"
