#include "CommandsFixture.h"
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "core/SystemReason.h"
#include "files/FileWrite.h"
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// What the teacher's files go through when the disk, the process or the file system lets the program down.
class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writeFailingMidwayKeepsPreviousFile_data();
    void writeFailingMidwayKeepsPreviousFile();
    void killedWhileSavingLeavesOldOrNew();
    void killedBeforeReplacingLeavesNoVisibleCopy();
    void saveBeyondFileSizeLimit_data();
    void saveBeyondFileSizeLimit();
    void fileVanishingAfterDialog_data();
    void fileVanishingAfterDialog();
    void importingLargeBinaryFile_data();
    void importingLargeBinaryFile();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // What a file dialog or a file manager shows.
    QStringList visibleEntries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// A dialog whose chosen file disappears (or turns into a folder or a FIFO) the moment the dialog closes.
class VanishingFileDialog : public FakeDialogComponent
{
public:
    QString replaceBy;

    bool showOpen() override
    {
        const bool confirmed = FakeDialogComponent::showOpen();
        QFile::remove(fileName);
        if (replaceBy == QLatin1String("folder"))
            QDir().mkdir(fileName);
        else if (replaceBy == QLatin1String("FIFO"))
            TestFiles::makeFifo(fileName);
        return confirmed;
    }
};

// Ends the test program with a message when a step hangs: a blocked GUI thread cannot time itself out.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, const char* what)
        : m_thread([this, limit, what] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_finished.wait_for(lock, limit, [this] { return m_done; })) {
                  std::fprintf(stderr, "FAIL: %s did not finish within %lld s\n", what, (long long)limit.count());
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread; // last: starts once the rest is ready
};

// The list the import must give: lines ending at CR LF, a lone CR or a lone LF, empty ones dropped, joined by
// CR LF.
QByteArray importedList(QByteArray text)
{
    text.replace('\n', '\r');
    QByteArrayList lines = text.split('\r');
    lines.removeAll(QByteArray());
    return lines.join("\r\n");
}

} // namespace

void TestFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFaults::writeFailingMidwayKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("save") << "save"
                          << "liste.kwl" << Messages::kSaveFailed;
    QTest::newRow("save as") << "save as"
                             << "liste.kwl" << Messages::kSaveFailed;
    QTest::newRow("save at exit") << "exit"
                                  << "liste.kwl" << Messages::kSaveFailed;
    QTest::newRow("export") << "export"
                            << "liste.txt" << Messages::kExportFailed;
}

// The disk fills up after the first few kilobytes of a write, through the real command path.
void TestFaults::writeFailingMidwayKeepsPreviousFile()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, message);

    const QByteArray previous =
        file.endsWith(QLatin1String(".kwl")) ? KwlCodec::encode("Baum\r\nAst") : QByteArray("Baum\r\nAst\r\n");
    QVERIFY(TestFiles::write(path(file), previous));
    const QByteArray list = QByteArray("Wort\r\n").repeated(3000) + "Ende"; // 18 KB, written in one piece

    CommandsFixture f;
    f.list.setList(list);
    f.state.lastKey = 'e';
    f.state.document.setModified(true);
    if (command != QLatin1String("save as"))
        f.state.document.setPath(path(file));

    {
        FileSizeLimit limit(4096);
        if (!limit.active())
            QSKIP("cannot limit the file size here");
        if (command == QLatin1String("save")) {
            f.documents.saveList();
        } else if (command == QLatin1String("save as")) {
            f.dlg.confirm(path(file));
            f.documents.saveListAs();
        } else if (command == QLatin1String("exit")) {
            f.messages.answerYes(); // end the program
            f.messages.answerYes(); // save the changes
            bool cancel = false;
            f.documents.queryClose(cancel);
            QVERIFY(cancel); // the failed save keeps the program open
        } else {
            f.dlg.confirm(path(file));
            f.exchange.exportText();
        }
    }

    QCOMPARE(f.messages.errors.size(), 1);
    const QString shown = f.messages.errors.constFirst();
    if (message == Messages::kSaveFailed) {
        // The system's reason follows on its own line, in German.
        QCOMPARE(shown, message + u'\n' + SystemReason::german(EFBIG));
        QVERIFY(f.state.document.isModified());
    } else {
        QCOMPARE(shown, message);
    }
    QCOMPARE(TestFiles::read(path(file)), previous);
    QCOMPARE(entries(), QStringList{file}); // no half-written file left beside it
    QCOMPARE(f.list.list(), list);
    QCOMPARE(f.programEnds, 0);
}

// A helper process saves two large lists in turn and is killed at random points inside a save: the file on disk is
// always one of the two lists whole. The helper marks the start and end of every save, so a round whose kill came
// between two saves is not counted.
void TestFaults::killedWhileSavingLeavesOldOrNew()
{
    const QString target = path("liste.kwl");
    const QByteArray first =
        KwlCodec::encode(QByteArray("Apfel\r\n").repeated(KwlCodec::kMaxLength / 7 + 1).left(KwlCodec::kMaxLength));
    const QByteArray second =
        KwlCodec::encode(QByteArray("Birnbaum\r\n").repeated(KwlCodec::kMaxLength / 10 + 1).left(KwlCodec::kMaxLength));

    const int rounds = 25;
    int killedInSave = 0;
    int killedBetween = 0;
    int sawFirst = 0;
    int sawSecond = 0;
    for (int round = 0; killedInSave < rounds && round < 4 * rounds; ++round) {
        QProcess saver;
        saver.setProgram(QStringLiteral(VELMO_SAVE_LOOP));
        saver.setArguments({target});
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start();
        QVERIFY2(saver.waitForStarted(30000), "the saving helper did not start");
        QVERIFY2(saver.waitForReadyRead(60000), "the saving helper never finished its first save");
        QVERIFY(saver.canReadLine()); // "ready" comes in one write
        QCOMPARE(saver.readLine(), QByteArray("ready\n"));

        QThread::usleep(QRandomGenerator::global()->bounded(30000)); // a random point in the save loop
        saver.kill();
        QVERIFY2(saver.waitForFinished(30000), "the saving helper did not end on SIGKILL");
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
        // "s" a save began, "e" it ended: the last mark says where the kill landed.
        const QByteArray marks = saver.readAll();
        const QByteArray unpaired = QByteArray(marks).replace("se", "");
        QVERIFY2(unpaired.isEmpty() || unpaired == "s", marks.right(40).constData());
        const bool inSave = marks.endsWith('s');
        (inSave ? killedInSave : killedBetween)++;

        const QByteArray onDisk = TestFiles::read(target);
        QVERIFY2(onDisk == first || onDisk == second,
                 qPrintable(QStringLiteral("round %1: the file holds %2 bytes that are neither list")
                                .arg(round)
                                .arg(onDisk.size())));
        (onDisk == first ? sawFirst : sawSecond)++;
        QCOMPARE(visibleEntries(), QStringList{QStringLiteral("liste.kwl")});
    }
    qInfo("killed inside a save %d times, between saves %d times; the file held the first list %d times, the second "
          "%d times",
          killedInSave, killedBetween, sawFirst, sawSecond);
    QCOMPARE(killedInSave, rounds);
}

// A save killed in the one moment its new list has a name of its own beside the list: the folder shows the old
// list alone, and the next save of that list removes the hidden copy, and nothing else.
void TestFaults::killedBeforeReplacingLeavesNoVisibleCopy()
{
    const QString target = path("liste.kwl");
    QVERIFY(!WordListFile::save(target, "Baum\r\nAst").failed());
    // The teacher's own files and another list's hidden copy are none of this list's leftovers.
    const QStringList others = {".andere.kwl.Ab3xYz", ".liste.kwl.Ab3xYz7", "liste.kwl.Ab3xYz"};
    for (const QString& other : others)
        QVERIFY(TestFiles::write(path(other), "fremd"));

    QProcess saver;
    saver.setProcessChannelMode(QProcess::ForwardedChannels);
    saver.start(QStringLiteral(VELMO_SAVE_LOOP), {target, QStringLiteral("--kill-before-replace")});
    QVERIFY2(saver.waitForFinished(30000), "the saving helper did not end");
    QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

    QCOMPARE(TestFiles::read(target), KwlCodec::encode("Baum\r\nAst"));
    QCOMPARE(visibleEntries(), QStringList({"liste.kwl", "liste.kwl.Ab3xYz"}));
    QStringList leftovers = entries();
    for (const QString& known : others + QStringList{"liste.kwl"})
        leftovers.removeOne(known);
    QCOMPARE(leftovers.size(), 1);
    QVERIFY2(leftovers.constFirst().startsWith(QLatin1String(".liste.kwl.")), qPrintable(leftovers.constFirst()));
    QVERIFY(FileWrite::isHiddenCopyName(leftovers.constFirst(), QStringLiteral("liste.kwl")));

    // The next save, through the save command.
    CommandsFixture f;
    f.list.setList("Birnbaum");
    f.state.lastKey = 'm';
    f.state.document.setModified(true);
    f.state.document.setPath(target);
    f.documents.saveList();
    QCOMPARE(f.messages.errors, QStringList());
    QCOMPARE(TestFiles::read(target), KwlCodec::encode("Birnbaum"));
    QCOMPARE(entries(), QStringList({".andere.kwl.Ab3xYz", ".liste.kwl.Ab3xYz7", "liste.kwl", "liste.kwl.Ab3xYz"}));
}

void TestFaults::saveBeyondFileSizeLimit_data()
{
    QTest::addColumn<bool>("started");

    QTest::newRow("after the program's start-up") << true;
    QTest::newRow("without it, SIGXFSZ ends the process") << false;
}

// A file-size limit (ulimit -f) makes a write fail part-way. The program's start-up ignores SIGXFSZ, so the save
// fails like one on a full disk: the message, the old file whole, the program still running with the list.
void TestFaults::saveBeyondFileSizeLimit()
{
    QFETCH(bool, started);
    const QByteArray previous = KwlCodec::encode("Baum\r\nAst");
    QVERIFY(TestFiles::write(path("liste.kwl"), previous));

    QProcess saver;
    saver.setProgram(QStringLiteral(VELMO_SAVE_UNDER_LIMIT));
    saver.setArguments(started ? QStringList{path("liste.kwl")} : QStringList{path("liste.kwl"), "--keep-signal"});
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.start();
    QVERIFY2(saver.waitForFinished(120000), "the saving helper did not end");

    QCOMPARE(TestFiles::read(path("liste.kwl")), previous);
    if (!started) {
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
        return;
    }
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(saver.exitCode(), 0);
    const QString shown = QString::fromUtf8(saver.readAllStandardOutput());
    // The system's reason follows on its own line, in German like every other text.
    QCOMPARE(shown, Messages::kSaveFailed + u'\n' + SystemReason::german(EFBIG) + u'\n');
    QCOMPARE(SystemReason::german(EFBIG), QStringLiteral("Die Datei ist zu groß."));
    QCOMPARE(entries(), QStringList{"liste.kwl"}); // no half-written file left beside it
}

void TestFaults::fileVanishingAfterDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("replaceBy");
    QTest::addColumn<QString>("message");

    for (const char* replaceBy : {"nothing", "folder", "FIFO"}) {
        QTest::addRow("open, %s in its place", replaceBy) << "open" << replaceBy << Messages::kOpenFailed;
        QTest::addRow("import, %s in its place", replaceBy) << "import" << replaceBy << Messages::kImportFailed;
    }
}

// The file is there when the teacher picks it and gone when the program reads it. A FIFO nobody writes to would
// block a reader that opens it the usual way: the message must come at once all the same.
void TestFaults::fileVanishingAfterDialog()
{
    QFETCH(QString, command);
    QFETCH(QString, replaceBy);
    QFETCH(QString, message);

    const bool open = command == QLatin1String("open");
    const QString chosen = path(open ? QStringLiteral("neu.kwl") : QStringLiteral("neu.txt"));
    QVERIFY(TestFiles::write(chosen, open ? KwlCodec::encode("Zweig") : QByteArray("Zweig\r\n")));

    EditorState state;
    MemoryWordList list("Ast");
    VanishingFileDialog dlg;
    dlg.replaceBy = replaceBy;
    FakeMessageBoxes messages;
    DocumentCommands documents(state, list, dlg, messages, [] {});
    NoProgress progress;
    TextExchange exchange(state, list, dlg, messages, progress);
    state.document.setFile(path("alt.kwl"), QStringLiteral("alt.kwl"));
    QSignalSpy captionChanges(&state.document, &DocumentState::captionChanged);

    dlg.confirm(chosen);
    {
        Watchdog watchdog(std::chrono::seconds(30), "reading the chosen file");
        if (open)
            documents.openList();
        else
            exchange.importText();
    }

    QCOMPARE(dlg.shown.size(), 1);
    QCOMPARE(messages.errors, QStringList{message});
    QCOMPARE(list.list(), QByteArray("Ast"));
    QCOMPARE(list.changes, 0);
    QVERIFY(!state.document.isModified());
    QCOMPARE(state.document.path(), path("alt.kwl"));
    QCOMPARE(state.document.title(), QStringLiteral("alt.kwl"));
    QCOMPARE(state.document.caption(), DocumentState::kFileCaptionPrefix + QStringLiteral("alt.kwl"));
    QCOMPARE(captionChanges.size(), 0);
}

void TestFaults::importingLargeBinaryFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("reason"); // empty: imported

    QTest::newRow("1 MiB, below the list's bound") << 1024 * 1024 << QString();
    QTest::newRow("3 MiB, a list over its bound") << 3 * 1024 * 1024 << Messages::kListTooLong;
    QTest::newRow("50 MB, refused unread") << 50 * 1024 * 1024 << Messages::kImportTooLarge;
}

// Random bytes are no text file, but importing them must neither crash nor hang: up to the list's bound every
// non-empty line arrives byte for byte (with lines of about 128 bytes, none near the line bound); above it the
// import is refused whole, and above the file size bound at once.
void TestFaults::importingLargeBinaryFile()
{
    QFETCH(int, size);
    QFETCH(QString, reason);
    const bool imported = reason.isEmpty();
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(9);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / sizeof(quint32));
    // Neither UTF-8 nor a UTF-16 byte-order mark, so it is read as Windows-1252 whatever follows.
    bytes[0] = '\xff';
    bytes[1] = 'x';
    QVERIFY(TestFiles::write(path("binär.txt"), bytes));

    MainWindowFixture f;
    f.box()->setList("Ast");
    f.dlg.confirm(path("binär.txt"));
    {
        Watchdog watchdog(std::chrono::seconds(imported ? 240 : 10), "importing a large binary file");
        f.click("cmdImport");
    }

    if (!imported) {
        QCOMPARE(f.messages.errors, QStringList{Messages::kImportFailed + u'\n' + reason});
        QCOMPARE(f.box()->list(), QByteArray("Ast"));
        QVERIFY(!f.state.document.isModified());
        return;
    }
    QVERIFY(f.messages.errors.isEmpty());
    const QByteArray list = f.box()->list();
    QVERIFY(list == "Ast\r\n" + importedList(bytes)); // not QCOMPARE: a mismatch would print 1 MB
    QCOMPARE(f.state.recordCount, 1 + int(list.count('\r')));
    QVERIFY(f.state.document.isModified());
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
