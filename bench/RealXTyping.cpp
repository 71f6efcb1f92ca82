#include "RealXTyping.h"

#include "BenchWindow.h"
#include "FloorWindow.h"
#include "PaintProbe.h"
#include "Workload.h"
#include "XProbe.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "editor/SpellCheckView.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace RealXTyping {
namespace {

// Letters typed into each window in one repetition, in turns.
constexpr int kLetters = 31;
// A window counts as settled once it has drawn nothing for this long: longer than the spelling check's pause
// before it looks words up, whose marks may follow a key.
constexpr int kQuietMs = 120;
constexpr int kKeyTimeoutMs = 5000;

void runFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// What both children do once their window is up: name the window, then count the changes of its text until the
// bench closes their input, and say how many there were.
template <typename Changed> int serve(QWidget* window, Changed changed)
{
    // A caret that blinks would repaint on a clock of its own, in the middle of a measurement.
    QApplication::setCursorFlashTime(0);
    runFor(500);
    int changes = 0;
    changed([&changes] { ++changes; });
    std::printf("window=%llu\nready=1\n", static_cast<unsigned long long>(window->winId()));
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            // Not quit(), which closes the windows first: the program's would ask whether to end.
            QCoreApplication::exit(0);
        }
    });
    QCoreApplication::exec();
    std::printf("changes=%d\n", changes);
    std::fflush(stdout);
    return 0;
}

// The program as it runs, its dictionary loaded, holding the list with the caret at its end.
int programChild(int argc, char** argv, int chars)
{
    QApplication app(argc, argv);
    Program::prepareApplication();
    Program program;
    MainWindow& window = program.mainWindow();
    bool loaded = false;
    QObject::connect(window.spellCheck(), &SpellCheckView::loadFinished, [&loaded] { loaded = true; });
    program.showMainWindow();
    WordListBox* box = window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"));
    PaintProbe painted(box->viewport());
    box->setList(Workload::listEndingInWidestLine(chars));
    box->setCaretPosition(chars);
    box->setFocus();
    const QDeadlineTimer deadline(60000);
    while (!(loaded && painted.painted()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!loaded)
        return 1;
    return serve(&window, [box](auto count) { QObject::connect(box, &WordListBox::listChanged, count); });
}

// The bare widget of the box's size and font holding the same text, the caret at its end.
int floorChild(int argc, char** argv, int chars, const QSize& size, const QString& fontName)
{
    QApplication app(argc, argv);
    // The program's style, so that both paint the same scroll bar and frame.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font;
    if (!font.fromString(fontName))
        return 1;
    FloorWindow floor(size, font);
    floor.hold(TextModel::toBox(Workload::listEndingInWidestLine(chars)));
    QPlainTextEdit* edit = floor.edit();
    edit->setFocus();
    return serve(edit, [edit](auto count) { QObject::connect(edit, &QPlainTextEdit::textChanged, count); });
}

// A child process with a window on the display; the window's X id once it is ready.
class Child
{
public:
    Child(const QString& display, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No input method or session manager of a desktop in between.
        env.remove(QStringLiteral("QT_IM_MODULE"));
        env.remove(QStringLiteral("SESSION_MANAGER"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    }

    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    unsigned long window()
    {
        const QDeadlineTimer deadline(90000);
        unsigned long id = 0;
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("window="))
                    id = line.mid(7).toULong();
                else if (line == "ready=1")
                    return id;
            }
            if (m_process.state() == QProcess::NotRunning)
                return 0;
            m_process.waitForReadyRead(100);
        }
        return 0;
    }

    // Ends the child and returns the number of changes its text saw; -1 when it did not say.
    int finish()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            return -1;
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n')) {
            if (line.startsWith("changes="))
                return line.mid(8).toInt();
        }
        return -1;
    }

private:
    QProcess m_process;
};

// An X server of the bench's own, unless DISPLAY names one.
class XServer
{
public:
    XServer()
    {
        m_name = qEnvironmentVariable("DISPLAY");
        if (!m_name.isEmpty())
            return;
        // Xvfb picks a free display itself and writes its number once it accepts connections. -noreset: the server
        // would otherwise reset whenever its last client leaves, refusing connections for a moment.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-noreset")});
        const QDeadlineTimer deadline(30000);
        while (!m_xvfb.canReadLine() && m_xvfb.state() != QProcess::NotRunning && !deadline.hasExpired())
            m_xvfb.waitForReadyRead(100);
        if (m_xvfb.canReadLine())
            m_name = u':' + QString::fromLatin1(m_xvfb.readLine().trimmed());
    }

    ~XServer()
    {
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            if (!m_xvfb.waitForFinished(5000)) {
                m_xvfb.kill();
                m_xvfb.waitForFinished(5000);
            }
        }
    }

    const QString& name() const { return m_name; }

private:
    QProcess m_xvfb;
    QString m_name;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int runIfChild(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], "--child") != 0)
        return -1;
    const int chars = std::atoi(argv[3]);
    if (std::strcmp(argv[2], "xprogram") == 0)
        return programChild(argc, argv, chars);
    if (std::strcmp(argv[2], "xfloor") == 0 && argc > 6)
        return floorChild(argc, argv, chars, QSize(std::atoi(argv[4]), std::atoi(argv[5])),
                          QString::fromLocal8Bit(argv[6]));
    return -1;
}

void measure(benchmark::State& st, int chars)
{
    // The box's size and font as the program makes them.
    WordListBox* box = BenchWindow::shared().box();
    const QString count = QString::number(chars);
    for (auto _ : st) {
        const XServer display;
        if (display.name().isEmpty()) {
            st.SkipWithError("no X server: DISPLAY is unset and Xvfb (Debian package xvfb) did not start");
            break;
        }
        XProbe x(display.name().toStdString());
        if (!x.ok()) {
            st.SkipWithError(x.problem().c_str());
            break;
        }
        Child program(display.name(), {QStringLiteral("xprogram"), count});
        Child bare(display.name(), {QStringLiteral("xfloor"), count, QString::number(box->width()),
                                    QString::number(box->height()), box->font().toString()});
        const unsigned long programWindow = program.window();
        const unsigned long bareWindow = bare.window();
        if (programWindow == 0 || bareWindow == 0) {
            st.SkipWithError("a window did not come up on the X server");
            break;
        }

        // One letter into a window and its Backspace, each waited for until the window has repainted.
        auto letter = [&x](unsigned long window) {
            if (!x.focus(window, kQuietMs, kKeyTimeoutMs))
                return -1.0;
            const double ms = x.typeUntilRepaint(window, XProbe::Key::Letter, kKeyTimeoutMs);
            if (ms < 0 || !x.waitQuiet(window, kQuietMs, kKeyTimeoutMs) ||
                x.typeUntilRepaint(window, XProbe::Key::Backspace, kKeyTimeoutMs) < 0)
                return -1.0;
            return ms;
        };
        std::vector<double> programMs;
        std::vector<double> bareMs;
        bool arrived = true;
        for (int i = 0; i < kLetters && arrived; ++i) {
            const bool bareFirst = i % 2 == 1;
            const double b = bareFirst ? letter(bareWindow) : 0.0;
            const double p = letter(programWindow);
            const double c = bareFirst ? b : letter(bareWindow);
            arrived = p >= 0 && c >= 0;
            programMs.push_back(p);
            bareMs.push_back(c);
        }
        // Every letter and every Backspace must have reached the text, not only the screen.
        const int programChanges = program.finish();
        const int bareChanges = bare.finish();
        if (!arrived || programChanges != 2 * kLetters || bareChanges != 2 * kLetters) {
            const std::string problem = "a key did not reach a window's text and the screen (" +
                                        std::to_string(programMs.size()) + " letters, " +
                                        std::to_string(programChanges) + " changes in the program, " +
                                        std::to_string(bareChanges) + " in the bare widget)";
            st.SkipWithError(problem.c_str());
            break;
        }
        const double p = median(programMs);
        const double b = median(bareMs);
        st.SetIterationTime(p / 1000);
        st.counters["floor_ms"] = b;
        st.counters["ratio"] = p / b;
    }
}

} // namespace RealXTyping
