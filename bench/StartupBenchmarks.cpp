#include "Benchmarks.h"
#include "ChildRuns.h"
#include "FloorProgram.h"
#include "Typing.h"
#include "app/GermanUi.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SplashWindow.h"
#include "editor/SpellCheckView.h"
#include "editor/WordListBox.h"
#include "spelling/GermanDictionary.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>

// The start-up as a teacher meets it, in fresh processes, beside a bare program of the same size (FloorProgram):
// from the process's start to the splash's first paint and to the painted main window, then the processor time,
// the resident memory and the page faults once the process has nothing left to do. The splash's timer fires as soon
// as the main window is built instead of after three seconds; the rest runs as the program runs.

namespace {

using Clock = std::chrono::steady_clock;

// How long a process must have had nothing to do before its figures are read: the spelling check's loading thread,
// where it runs at start, is done by then.
constexpr int kIdleMs = 1500;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Notes a widget's first paint as the milliseconds since the parent started this process, then calls back once.
// Not the widget's child: the figure outlives a splash that is gone.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* widget, qint64 spawnedNs, std::function<void()> then = {})
        : m_spawned(spawnedNs), m_then(std::move(then))
    {
        widget->installEventFilter(this);
    }
    double ms() const { return m_ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_ms < 0) {
            m_ms = (nowNs() - m_spawned) / 1e6;
            if (m_then)
                QTimer::singleShot(0, this, m_then);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qint64 m_spawned;
    std::function<void()> m_then;
    double m_ms = -1;
};

// Processor time, resident memory and page faults of the whole process, all its threads.
void reportUsage()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const double cpuMs =
        (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    ChildRuns::report("cpu_ms", cpuMs);
    ChildRuns::report("rss_kib", ChildRuns::statusKib("VmRSS"));
    ChildRuns::report("faults", double(ru.ru_minflt + ru.ru_majflt));
}

// Reads the figures after kIdleMs of rest and ends the event loop.
void reportWhenIdle(const FirstPaint* splash, const FirstPaint* window)
{
    QTimer::singleShot(kIdleMs, [splash, window] {
        ChildRuns::report("splash_ms", splash->ms());
        ChildRuns::report("window_ms", window->ms());
        reportUsage();
        QCoreApplication::exit(0);
    });
}

enum class Spelling { WhenNeeded, AtStart, Off };

// The program as main() starts it; the spelling check as it runs (its dictionary loaded when the list first holds
// text), off, or loaded once the window is painted, as before. With a first word, the word is typed into the empty
// list once the window is painted, and the time to its spelling mark is reported too.
int program(int argc, char** argv, Spelling spelling, bool firstWord, qint64 spawned)
{
    GermanSystemLocale germanLocale;
    QApplication app(argc, argv);
    germanLocale.restoreMachineLocale();
    Program::prepareApplication();
    Program program;

    QPointer<SplashWindow> splash;
    std::unique_ptr<FirstPaint> splashPaint;
    std::unique_ptr<FirstPaint> windowPaint;
    std::unique_ptr<FirstPaint> markPaint;
    auto typeFirstWord = [&] {
        WordListBox* box = program.mainWindow().findChild<WordListBox*>(QStringLiteral("txtVorgaben"));
        SpellCheckView* check = program.mainWindow().spellCheck();
        const qint64 typed = nowNs();
        box->setFocus();
        typeKeys(box, QStringLiteral("Fahrad"));
        QObject::connect(check, &SpellCheckView::loadFinished, box, [&markPaint, box, typed] {
            // The marks are drawn with the next paint of the box.
            markPaint = std::make_unique<FirstPaint>(box->viewport(), typed, [box, typed] {
                ChildRuns::report("mark_ms", (nowNs() - typed) / 1e6);
                ChildRuns::report("marks", box->marks().size());
            });
        });
    };
    auto prepare = [&] {
        MainWindow& window = program.mainWindow();
        // Off, or loaded at once below: the dictionary the window waits for text to load is none.
        if (spelling != Spelling::WhenNeeded)
            window.spellCheck()->loadDictionaryWhenNeeded({});
        windowPaint = std::make_unique<FirstPaint>(
            window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"))->viewport(), spawned, [&] {
                // As the program did before it waited for text: the dictionary loads once the window is painted.
                if (spelling == Spelling::AtStart)
                    QTimer::singleShot(
                        0, [&window] { window.spellCheck()->loadDictionary(GermanDictionary::debianFolders()); });
                if (firstWord)
                    typeFirstWord();
                reportWhenIdle(splashPaint.get(), windowPaint.get());
            });
        QTimer::singleShot(0, [&] {
            if (splash)
                splash->findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);
        });
    };
    splash = new SplashWindow([&] { program.showMainWindow(); }, prepare);
    splashPaint = std::make_unique<FirstPaint>(splash, spawned);
    splash->show();
    return QApplication::exec();
}

// The bare program of the same size: splash, then the main window once the splash is painted.
int floor(int argc, char** argv, qint64 spawned)
{
    QApplication app(argc, argv);
    // What any German Qt program sets up: the same style and Qt's German translations.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installGermanTranslations();
    std::unique_ptr<FloorProgram::MainWindow> window;
    std::unique_ptr<FirstPaint> windowPaint;
    QWidget* splash = FloorProgram::makeSplash();
    std::unique_ptr<FirstPaint> splashPaint;
    splashPaint = std::make_unique<FirstPaint>(splash, spawned, [&] {
        window = std::make_unique<FloorProgram::MainWindow>();
        windowPaint = std::make_unique<FirstPaint>(window->box()->viewport(), spawned,
                                                   [&] { reportWhenIdle(splashPaint.get(), windowPaint.get()); });
        window->show();
        splash->close();
    });
    splash->show();
    return QApplication::exec();
}

struct Launch
{
    const char* name;
    QStringList args;
};

const Launch kLaunches[] = {
    {"program", {QStringLiteral("program"), QStringLiteral("needed")}},
    {"before", {QStringLiteral("program"), QStringLiteral("start")}},
    {"off", {QStringLiteral("program"), QStringLiteral("off")}},
    {"floor", {QStringLiteral("floor"), QStringLiteral("-")}},
};

// Every repetition starts each of the four once, in an order that turns from one repetition to the next, so that a
// machine that changes speed changes them alike; ratios are taken within the repetition.
void launchAgainstFloor(benchmark::State& st)
{
    constexpr int kKinds = int(std::size(kLaunches));
    static int turn = 0;
    for (auto _ : st) {
        QMap<QString, double> got[kKinds];
        const int first = turn++ % kKinds;
        bool ok = true;
        for (int i = 0; i < kKinds && ok; ++i) {
            const int k = (first + i) % kKinds;
            got[k] = ChildRuns::spawn(QStringList{QStringLiteral("launch")} + kLaunches[k].args +
                                      QStringList{QString::number(nowNs())});
            ok = got[k].value(QStringLiteral("window_ms"), -1) > 0;
        }
        if (!ok) {
            st.SkipWithError("a start-up did not paint its window");
            break;
        }
        const QMap<QString, double>& bare = got[kKinds - 1];
        for (int k = 0; k < kKinds; ++k) {
            const std::string name = kLaunches[k].name;
            st.counters[name + "_splash_ms"] = got[k].value(QStringLiteral("splash_ms"));
            st.counters[name + "_window_ms"] = got[k].value(QStringLiteral("window_ms"));
            st.counters[name + "_cpu_ms"] = got[k].value(QStringLiteral("cpu_ms"));
            st.counters[name + "_rss_mib"] = got[k].value(QStringLiteral("rss_kib")) / 1024.0;
            st.counters[name + "_faults"] = got[k].value(QStringLiteral("faults"));
            st.counters[name + "_cpu_ratio"] =
                got[k].value(QStringLiteral("cpu_ms")) / bare.value(QStringLiteral("cpu_ms"));
            st.counters[name + "_rss_ratio"] =
                got[k].value(QStringLiteral("rss_kib")) / bare.value(QStringLiteral("rss_kib"));
            st.counters[name + "_faults_ratio"] =
                got[k].value(QStringLiteral("faults")) / bare.value(QStringLiteral("faults"));
        }
        st.SetIterationTime(got[0].value(QStringLiteral("window_ms")) / 1000);
    }
}

// The first word typed into the empty list of a fresh program: the dictionary loads then, and its mark follows.
void firstWord(benchmark::State& st)
{
    for (auto _ : st) {
        const QMap<QString, double> got =
            ChildRuns::spawn({QStringLiteral("launch"), QStringLiteral("word"), QString::number(nowNs())});
        if (got.value(QStringLiteral("marks")) < 1) {
            st.SkipWithError("the first word got no spelling mark");
            break;
        }
        st.SetIterationTime(got.value(QStringLiteral("mark_ms")) / 1000);
        st.counters["rss_mib"] = got.value(QStringLiteral("rss_kib")) / 1024.0;
        st.counters["cpu_ms"] = got.value(QStringLiteral("cpu_ms"));
    }
}

} // namespace

int ChildRuns::runStartupChild(const char* kind, int argc, char** argv)
{
    if (std::strcmp(kind, "launch") != 0 || argc < 5)
        return -1;
    const QByteArray what = argv[3];
    const qint64 spawned = QByteArray(argv[argc - 1]).toLongLong();
    if (what == "floor")
        return floor(argc, argv, spawned);
    if (what == "word")
        return program(argc, argv, Spelling::WhenNeeded, true, spawned);
    const QByteArray spelling = argv[4];
    const Spelling s = spelling == "start" ? Spelling::AtStart
                       : spelling == "off" ? Spelling::Off
                                           : Spelling::WhenNeeded;
    return program(argc, argv, s, false, spawned);
}

void registerStartupBenchmarks()
{
    benchmark::RegisterBenchmark("startup/launch", launchAgainstFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(8)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("startup/first-word", firstWord)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSlowRepetitions)
        ->ReportAggregatesOnly(true);
}
