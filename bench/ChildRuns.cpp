#include "ChildRuns.h"

#include "MainWindowFixture.h"
#include "PaintProbe.h"
#include "TimerProbe.h"
#include "Typing.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SplashWindow.h"
#include "core/EditorState.h"
#include "print/CupsPrintSystem.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace ChildRuns {

void report(const char* key, double value)
{
    std::printf("%s=%.6f\n", key, value);
}

namespace {

// The program's start-up with its real components, as the program runs it: the main window is built hidden once
// the splash has been painted, then the splash timer fires (at once, not after three seconds) and only shows it.
// Measured: the hidden build (creation, load step, the paint ahead), and the time from the timer's call to the
// painted word-list box.
int startup(int argc, char** argv)
{
    QApplication app(argc, argv);
    Program::prepareApplication();

    Program program;
    MainWindow* mainWindow = nullptr;
    PaintProbe* boxPaint = nullptr;
    QElapsedTimer clock;
    qint64 created = -1;
    auto prepareMainWindow = [&] {
        clock.start();
        mainWindow = &program.mainWindow();
        created = clock.nsecsElapsed();
        boxPaint = new PaintProbe(mainWindow->findChild<WordListBox*>(QStringLiteral("txtVorgaben"))->viewport());
    };
    auto showMainWindow = [&] {
        clock.start();
        program.showMainWindow();
    };

    auto* splash = new SplashWindow(showMainWindow, prepareMainWindow);
    const TimerProbe fired(splash->findChild<QTimer*>(QStringLiteral("Timer1")));
    splash->show();
    const QDeadlineTimer built(20000);
    while (!mainWindow && !built.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!mainWindow)
        return 1;
    splash->findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);

    const QDeadlineTimer deadline(20000);
    while (!boxPaint->painted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!boxPaint->painted())
        return 1;
    const qint64 shown = clock.nsecsElapsed();
    const qint64 sinceFired = fired.nsecsSinceFired();
    if (sinceFired < 0)
        return 1;

    report("create_ms", created / 1e6);
    report("paint_ms", shown / 1e6);
    report("ready_ms", (created + shown) / 1e6);
    report("fired_ms", sinceFired / 1e6);
    return 0;
}

} // namespace

double statusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

namespace {

// The program with its main window, optionally importing a text file, then one typed letter; reports the peak
// resident memory of the whole run.
int memory(int argc, char** argv, const QString& importPath)
{
    QApplication app(argc, argv);
    Program::prepareApplication();

    CupsPrintSystem printSystem;
    QtPrinter qtPrinter(printSystem);
    MainWindowFixture::Options options;
    options.report = abortOnFault;
    options.printer = &qtPrinter;
    MainWindowFixture f(options);
    WordListBox* box = f.box();
    PaintProbe boxPaint(box->viewport());
    f.window.show();
    if (!boxPaint.wait())
        return 1;

    QElapsedTimer clock;
    clock.start();
    if (!importPath.isEmpty()) {
        f.dlg.confirm(importPath);
        f.state.lastKey = kImportMarker;
        boxPaint.reset();
        f.button("cmdImport")->click();
        if (!boxPaint.wait() || !f.messages.errors.isEmpty())
            return 1;
    }
    const double importMs = clock.nsecsElapsed() / 1e6;
    boxPaint.reset();
    box->setFocus();
    typeChar(box, QLatin1Char('a'));
    if (!boxPaint.wait())
        return 1;
    settle();

    report("records", f.state.recordCount);
    report("work_ms", clock.nsecsElapsed() / 1e6);
    report("import_ms", importMs);
    report("peak_kib", statusKib("VmHWM"));
    report("rss_kib", statusKib("VmRSS"));
    return 0;
}

// Text as long as the list may be, coming in by one door (paste, drop or import) into the empty box of a fresh
// program: the milliseconds from the paste, the drop or the import's click to the painted box, and the peak
// resident memory of the whole run. The file holds the list as a text file.
int atTheBound(int argc, char** argv, const QString& door, const QString& path)
{
    QApplication app(argc, argv);
    Program::prepareApplication();

    MainWindowFixture::Options options;
    options.report = abortOnFault;
    MainWindowFixture f(options);
    WordListBox* box = f.box();
    PaintProbe boxPaint(box->viewport());
    f.window.show();
    if (!boxPaint.wait())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // The text file ends with a line end, which the import drops; pasted or dropped, the text must not carry it.
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    const QString text = QString::fromLatin1(bytes);
    QMimeData data;
    data.setText(text);
    QGuiApplication::clipboard()->setText(text);

    QElapsedTimer clock;
    boxPaint.reset();
    const std::clock_t cpuStart = std::clock();
    clock.start();
    if (door == QLatin1String("paste")) {
        box->paste();
    } else if (door == QLatin1String("drop")) {
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &drop);
    } else {
        f.dlg.confirm(path);
        f.state.lastKey = kImportMarker;
        f.button("cmdImport")->click();
    }
    if (!boxPaint.wait() || !f.messages.errors.isEmpty())
        return 1;
    const double ms = clock.nsecsElapsed() / 1e6;
    // The processor time as well: on a busy machine it shows the work alone.
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    settle();

    report("records", f.state.recordCount);
    report("chars", double(box->list().size()));
    report("work_ms", ms);
    report("cpu_ms", cpuMs);
    report("peak_kib", statusKib("VmHWM"));
    return 0;
}

} // namespace

int runIfChild(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--child") != 0)
        return -1;
    // Children run headless whatever the parent's environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (std::strcmp(argv[2], "startup") == 0)
        return startup(argc, argv);
    if (std::strcmp(argv[2], "memory") == 0)
        return memory(argc, argv, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (std::strcmp(argv[2], "bound") == 0 && argc > 4)
        return atTheBound(argc, argv, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    const int spelling = runSpellingChild(argv[2], argc, argv);
    if (spelling >= 0)
        return spelling;
    const int starting = runStartupChild(argv[2], argc, argv);
    if (starting >= 0)
        return starting;
    const int printing = runPrintChild(argv[2], argc, argv);
    if (printing >= 0)
        return printing;
    std::fprintf(stderr, "unknown child run '%s'\n", argv[2]);
    return 2;
}

QMap<QString, double> spawn(const QStringList& args)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    QMap<QString, double> values;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromLatin1(line.left(eq)), line.mid(eq + 1).toDouble());
    }
    return values;
}

} // namespace ChildRuns
