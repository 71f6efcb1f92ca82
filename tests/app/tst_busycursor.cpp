#include "MainWindowFixture.h"
#include "RecordingPrinter.h"
#include "TestFiles.h"
#include "core/BusyCursor.h"
#include "files/KwlCodec.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the program's cursor is at this moment: "wait" while the override cursor is the busy one, "normal" without.
QString cursorNow()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("normal");
    return cursor->shape() == Qt::WaitCursor ? QStringLiteral("wait") : QStringLiteral("other");
}

// Every step of a command with the cursor it ran under, e.g. "dialog normal", "box wait"; repeats folded into one.
struct Timeline
{
    QStringList steps;
    void note(const QString& step)
    {
        const QString entry = step + u' ' + cursorNow();
        if (steps.isEmpty() || steps.constLast() != entry)
            steps.append(entry);
    }
};

class PrinterNotingCursor : public RecordingPrinter
{
public:
    explicit PrinterNotingCursor(Timeline& timeline) : m_timeline(timeline) {}
    void printText(const QByteArray& text) override
    {
        m_timeline.note(QStringLiteral("draw"));
        RecordingPrinter::printText(text);
    }

private:
    Timeline& m_timeline;
};

} // namespace

// Import, open and printing show the busy cursor while they work: after their dialog, and never under a message.
class TestBusyCursor : public QObject
{
    Q_OBJECT

private slots:
    void restoredOnce();
    void commands_data();
    void commands();
};

void TestBusyCursor::restoredOnce()
{
    {
        BusyCursor busy;
        QCOMPARE(cursorNow(), QStringLiteral("wait"));
        busy.restore();
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
    } // the end of the scope does not restore a second time
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestBusyCursor::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("import") << "mnuImport"
                            << "liste.txt" << QStringList{"dialog normal", "box wait"};
    QTest::newRow("import, file missing") << "mnuImport"
                                          << "fehlt.txt" << QStringList{"dialog normal", "message normal"};
    QTest::newRow("import, line too long") << "mnuImport"
                                           << "lang.txt" << QStringList{"dialog normal", "message normal"};
    QTest::newRow("open") << "mnuOeffnen"
                          << "liste.kwl" << QStringList{"dialog normal", "box wait"};
    QTest::newRow("open, file missing") << "mnuOeffnen"
                                        << "fehlt.kwl" << QStringList{"dialog normal", "message normal"};
    QTest::newRow("print") << "mnuDruck" << QString() << QStringList{"dialog normal", "draw wait"};
    QTest::newRow("print, printer fails") << "mnuDruck"
                                          << "fails" << QStringList{"dialog normal", "draw wait", "message normal"};
}

void TestBusyCursor::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QStringList, steps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(TestFiles::write(dir.filePath("liste.txt"), "Zweig\nAst\n"));
    QVERIFY(TestFiles::write(dir.filePath("lang.txt"), QByteArray(40000, 'a')));
    QVERIFY(TestFiles::write(dir.filePath("liste.kwl"), KwlCodec::encode("Zweig\r\nAst")));

    Timeline timeline;
    PrinterNotingCursor printer(timeline);
    MainWindowFixture::Options options;
    options.printer = &printer;
    MainWindowFixture f(options);
    f.dlg.whenShown = [&timeline] { timeline.note(QStringLiteral("dialog")); };
    f.messages.whenError = [&timeline] { timeline.note(QStringLiteral("message")); };
    f.box()->setList("Hund");
    connect(f.box(), &WordListBox::listChanged, this, [&timeline] { timeline.note("box"); });
    if (file == QLatin1String("fails"))
        printer.failAt(12); // the position read after the first character drawn
    f.dlg.confirm(dir.filePath(file));

    f.trigger(command.toLatin1().constData());

    QCOMPARE(timeline.steps, steps);
    QCOMPARE(f.messages.errors.size(), steps.contains("message normal") ? 1 : 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestBusyCursor)
#include "tst_busycursor.moc"
