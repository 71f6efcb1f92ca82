#include "BenchWindow.h"
#include "Benchmarks.h"
#include "ChildRuns.h"
#include "PaintProbe.h"
#include "TimerProbe.h"
#include "Typing.h"
#include "Workload.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "core/Cp1252.h"
#include "editor/SpellCheckView.h"
#include "editor/WordListBox.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SpellingCheck.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListChars = 32766;
constexpr int kWidestLine = 15; // the last record of Workload::listEndingInWidestLine

// Loaded once for all benchmarks of a run; null without hunspell-de-de.
std::shared_ptr<const GermanDictionary> dictionary()
{
    static const std::shared_ptr<const GermanDictionary> loaded =
        GermanDictionary::load(GermanDictionary::debianFolders());
    return loaded;
}

SpellCheckView* spellCheck(BenchWindow& w)
{
    return w.box()->findChild<SpellCheckView*>(QStringLiteral("spellCheck"));
}

// Records a teacher would type, every word known to the dictionary.
QByteArray germanRecords()
{
    static const char* const kRecords[] = {
        "Haus",
        "der große Hund",
        "Fahrrad",
        "Straße",
        "Mädchen",
        "Äpfel",
        "Schifffahrt",
        "Übung",
        "Tür",
        "Fuß",
        "Apotheke",
        "Rhythmus",
        "Hausaufgabe",
        "gehen",
        "die kleine Katze",
        "Baum",
        "Zweig",
        "Blätter",
        "Schule",
        "Klasse",
        "lesen",
        "schreiben",
        "rechnen",
        "Tafel",
        "Kreide",
        "Heft",
        "Bleistift",
        "Füller",
        "Wörter",
        "Brücke",
        "Fußball spielen",
        "Bäcker",
        "Brötchen",
        "Frühling",
        "Sommer",
        "Herbst",
        "Winter",
        "Gemüse",
        "Käse",
    };
    QByteArray list;
    for (const char* record : kRecords) {
        if (!list.isEmpty())
            list += "\r\n";
        list += Cp1252::encode(QString::fromUtf8(record));
    }
    return list;
}

// A word of random letters, as long as the widest line, so the list keeps its shape.
QByteArray freshWord(std::mt19937& random)
{
    std::uniform_int_distribution<int> letter('a', 'z');
    QByteArray w(kWidestLine, 'w');
    for (char& c : w)
        c = char(letter(random));
    return w;
}

// Puts a word never seen before into the widest line, the last record, then types a letter at the end of the list
// and erases it: nothing when the key did not reach the change handler and the screen.
std::optional<BenchWindow::KeyTimes> keyAfterFreshWord(BenchWindow& w, std::mt19937& random)
{
    WordListBox* box = w.box();
    box->replaceInRecord(box->document()->blockCount() - 1, 0, kWidestLine, freshWord(random));
    box->setCaretPosition(kListChars);
    settle();
    return w.typeLetterAndErase(kListChars);
}

// The typed letter of the editor benchmarks, with the spelling check on or off: before each key the widest line
// gets a word never seen before, so the key always costs a fresh check of its line and word (the worst case: an
// unknown word, which the dictionary tries to split into known parts).
void typedLetter(benchmark::State& st, bool on)
{
    if (on && !dictionary()) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    BenchWindow& w = BenchWindow::shared();
    w.holdList(Workload::listEndingInWidestLine(kListChars));
    spellCheck(w)->setDictionary(on ? dictionary() : nullptr);
    w.box()->setFocus();
    settle();
    std::mt19937 random(20240611);
    double erasing = 0.0;
    for (auto _ : st) {
        const std::optional<BenchWindow::KeyTimes> times = keyAfterFreshWord(w, random);
        if (!times) {
            st.SkipWithError("the key did not reach the change handler and the screen");
            break;
        }
        st.SetIterationTime(times->typedMs / 1000.0);
        erasing += times->erasedMs;
    }
    st.counters["backspace_ms"] = benchmark::Counter(erasing, benchmark::Counter::kAvgIterations);
    spellCheck(w)->setDictionary(nullptr);
    // The list is no longer the one held.
    w.clearList();
}

// The same typed letter with the check off and on in turns, so that both meet the same machine state: the
// ratio is what the check adds to a key.
void typedLetterOnAndOff(benchmark::State& st)
{
    if (!dictionary()) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    BenchWindow& w = BenchWindow::shared();
    w.holdList(Workload::listEndingInWidestLine(kListChars));
    w.box()->setFocus();
    std::mt19937 random(20240611);
    std::vector<double> times[2];
    for (auto _ : st) {
        for (const bool on : {false, true}) {
            spellCheck(w)->setDictionary(on ? dictionary() : nullptr);
            const std::optional<BenchWindow::KeyTimes> key = keyAfterFreshWord(w, random);
            if (!key) {
                st.SkipWithError("the key did not reach the change handler and the screen");
                break;
            }
            times[on].push_back(key->typedMs);
        }
    }
    auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double off = median(times[0]);
    const double on = median(times[1]);
    st.counters["off_ms"] = off;
    st.counters["on_ms"] = on;
    st.counters["ratio"] = off > 0 ? on / off : 0;
    spellCheck(w)->setDictionary(nullptr);
    w.clearList();
}

// A misspelled word of the length, made of school words with a letter left out here and there.
QString misspelledWord(int length)
{
    static const QString kParts = QStringLiteral("SchmeterlingsflügelTafelschwamBleistiftspizerFedermäpchen");
    QString word;
    while (word.size() < length)
        word += word.isEmpty() ? kParts : kParts.toLower();
    return word.left(length);
}

// The suggestions for a misspelled word as the search off the event thread finds them (over 40 letters,
// none are sought).
void suggestionsOfLength(benchmark::State& st, int length)
{
    if (!dictionary()) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    const QString word = misspelledWord(length);
    // The sound index is built by the first search of a run; spelling/load tells what that takes.
    dictionary()->soundAlikes(u"Fahrad");
    for (auto _ : st) {
        QStringList offered = SpellingCheck::find(*dictionary(), word);
        benchmark::DoNotOptimize(offered.data());
    }
}

// What the event thread spends on a tooltip over an unknown word whose suggestions are not known yet: it names
// the word and hands the search to another thread.
void toolTipOfLength(benchmark::State& st, int length)
{
    if (!dictionary()) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    BenchWindow& w = BenchWindow::shared();
    const QString word = misspelledWord(length);
    w.holdList(Cp1252::encode(word));
    SpellCheckView* view = spellCheck(w);
    view->setDictionary(dictionary());
    settle();
    const QTextBlock block = w.box()->document()->firstBlock();
    QTextCursor c(block);
    c.setPosition(1);
    const QPoint pos = w.box()->cursorRect(c).center();
    bool ready = false;
    const QMetaObject::Connection readyConnection =
        QObject::connect(view, &SpellCheckView::suggestionsReady, [&ready] { ready = true; });
    for (auto _ : st) {
        // A fresh check, as the program makes one when the dictionary arrives: no suggestion is known yet.
        view->setDictionary(dictionary());
        ready = false;
        QRect area;
        const Clock::time_point start = Clock::now();
        QString tip = view->toolTipAt(pos, area);
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(tip.data());
        st.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The search ends before the next round, so each round starts one.
        const QDeadlineTimer deadline(60000);
        while (!ready && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QObject::disconnect(readyConnection);
    view->setDictionary(nullptr);
    w.clearList();
}

// The marks of one full screen of records made afresh: every line in view looked up in the dictionary.
void fullScreen(benchmark::State& st, bool knownWords)
{
    if (!dictionary()) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    BenchWindow& w = BenchWindow::shared();
    w.holdList(knownWords ? germanRecords() : Workload::list(kListChars));
    SpellCheckView* view = spellCheck(w);
    // Counts the words each pass looks up in the dictionary.
    int words = 0;
    view->setLookup([&words](const GermanDictionary& dictionary, QStringView word) {
        ++words;
        return SpellingCheck::isKnown(dictionary, word);
    });
    view->setDictionary(dictionary());
    settle();
    auto* pause = view->findChild<QTimer*>(QStringLiteral("lookupLater"));
    for (auto _ : st) {
        // A fresh check, as the program makes one when the dictionary arrives: it marks what it remembers, which is
        // nothing, and looks the lines in view up once the pause timer fires. Timed from the timer's event to the
        // end of the pass that handles it.
        view->setDictionary(dictionary());
        words = 0;
        const TimerProbe fired(pause);
        const QDeadlineTimer deadline(10000);
        while (!fired.fired() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const qint64 ns = fired.nsecsSinceFired();
        if (ns < 0 || words == 0) {
            st.SkipWithError("the lines in view were not looked up");
            break;
        }
        st.SetIterationTime(double(ns) / 1e9);
    }
    st.counters["words"] = words;
    view->setLookup(&SpellingCheck::isKnown);
    view->setDictionary(nullptr);
}

// What a right click or a tooltip on an unknown word waits for the first time.
void suggestions(benchmark::State& st)
{
    if (!dictionary()) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    dictionary()->soundAlikes(u"Fahrad");
    for (auto _ : st) {
        // A fresh check each time, as a new dictionary brings one: nothing is remembered.
        SpellingCheck check(dictionary());
        QStringList offered = check.suggestions(QStringLiteral("Fahrad"));
        benchmark::DoNotOptimize(offered.data());
    }
}

// The dictionary loaded in a fresh process, as the program loads it once: the first allocations of a process
// cost more than those of a warm one.
void load(benchmark::State& st)
{
    for (auto _ : st) {
        const QMap<QString, double> values = ChildRuns::spawn({QStringLiteral("dictionary")});
        if (!values.contains(QStringLiteral("load_ms"))) {
            st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
            break;
        }
        st.SetIterationTime(values.value(QStringLiteral("load_ms")) / 1000.0);
        st.counters["load_MiB"] = values.value(QStringLiteral("load_kib")) / 1024.0;
        st.counters["index_ms"] = values.value(QStringLiteral("index_ms"));
        st.counters["index_MiB"] = values.value(QStringLiteral("index_kib")) / 1024.0;
    }
}

// The program's start: from the painted word-list box to the spelling check being on.
void checkOnAfterStart(benchmark::State& st)
{
    for (auto _ : st) {
        const QMap<QString, double> values = ChildRuns::spawn({QStringLiteral("spelling-startup")});
        if (!values.contains(QStringLiteral("on_ms"))) {
            st.SkipWithError("the spelling check did not come on after the start");
            break;
        }
        st.SetIterationTime(values.value(QStringLiteral("on_ms")) / 1000.0);
    }
}

// Idle memory with the spelling check on against off: a fresh program each, in turns, its list holding a line
// of words, measured once the first paint is done, the check has come on (or stayed off) and the window idles.
void idleMemory(benchmark::State& st)
{
    for (auto _ : st) {
        const QMap<QString, double> on = ChildRuns::spawn({QStringLiteral("spelling-memory"), QStringLiteral("on")});
        const QMap<QString, double> off = ChildRuns::spawn({QStringLiteral("spelling-memory"), QStringLiteral("off")});
        if (!on.contains(QStringLiteral("rss_kib")) || !off.contains(QStringLiteral("rss_kib"))) {
            st.SkipWithError("a child run failed (no German dictionary?)");
            break;
        }
        const double difference = on.value(QStringLiteral("rss_kib")) - off.value(QStringLiteral("rss_kib"));
        st.SetIterationTime(on.value(QStringLiteral("idle_ms")) / 1000.0);
        st.counters["on_MiB"] = on.value(QStringLiteral("rss_kib")) / 1024.0;
        st.counters["off_MiB"] = off.value(QStringLiteral("rss_kib")) / 1024.0;
        st.counters["more_MiB"] = difference / 1024.0;
    }
}

void report(const char* key, double value)
{
    std::printf("%s=%.6f\n", key, value);
}

int dictionaryChild()
{
    const double before = ChildRuns::statusKib("VmRSS");
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<GermanDictionary> loaded = GermanDictionary::load(GermanDictionary::debianFolders());
    const qint64 elapsed = clock.nsecsElapsed();
    if (!loaded)
        return 1;
    const double afterLoad = ChildRuns::statusKib("VmRSS");
    report("load_ms", elapsed / 1e6);
    report("load_kib", afterLoad - before);
    // The sound index, built by the first search for suggestions (off the event thread): its time and memory.
    clock.restart();
    loaded->soundAlikes(u"Fahrad");
    report("index_ms", clock.nsecsElapsed() / 1e6);
    report("index_kib", ChildRuns::statusKib("VmRSS") - afterLoad);
    return 0;
}

int startupChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    Program::prepareApplication();
    Program program;
    MainWindow& window = program.mainWindow();
    auto* boxPaint = new PaintProbe(window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"))->viewport());
    bool finished = false;
    bool on = false;
    QObject::connect(window.spellCheck(), &SpellCheckView::loadFinished, [&](bool loaded) {
        finished = true;
        on = loaded;
    });
    window.show();
    if (!boxPaint->wait())
        return 1;
    // The dictionary loads once the empty list first holds text.
    QElapsedTimer clock;
    clock.start();
    window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"))->setFocus();
    typeKeys(window.findChild<WordListBox*>(QStringLiteral("txtVorgaben")), QStringLiteral("Fahrad"));
    const QDeadlineTimer deadline(20000);
    while (!finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!on)
        return 1;
    report("on_ms", clock.nsecsElapsed() / 1e6);
    return 0;
}

int memoryChild(int argc, char** argv, bool on)
{
    QApplication app(argc, argv);
    Program::prepareApplication();
    Program program;
    MainWindow& window = program.mainWindow();
    // Off: the dictionary the window waits for text to load is none.
    if (!on)
        window.spellCheck()->loadDictionaryWhenNeeded({});
    auto* boxPaint = new PaintProbe(window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"))->viewport());
    bool finished = false;
    bool loaded = false;
    QObject::connect(window.spellCheck(), &SpellCheckView::loadFinished, [&](bool ok) {
        finished = true;
        loaded = ok;
    });
    QElapsedTimer clock;
    clock.start();
    window.show();
    if (!boxPaint->wait())
        return 1;
    window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"))->setFocus();
    typeKeys(window.findChild<WordListBox*>(QStringLiteral("txtVorgaben")),
             QStringLiteral("Der Hund und die Katze spielen im Garten Fahrad"));
    const QDeadlineTimer deadline(20000);
    while (!finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (loaded != on)
        return 1;
    // Idle: the marks looked up and drawn, nothing left to do.
    const QDeadlineTimer idle(1500);
    while (!idle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    report("idle_ms", clock.nsecsElapsed() / 1e6);
    report("rss_kib", ChildRuns::statusKib("VmRSS"));
    return 0;
}

} // namespace

int ChildRuns::runSpellingChild(const char* kind, int argc, char** argv)
{
    if (std::strcmp(kind, "dictionary") == 0)
        return dictionaryChild();
    if (std::strcmp(kind, "spelling-startup") == 0)
        return startupChild(argc, argv);
    if (std::strcmp(kind, "spelling-memory") == 0)
        return memoryChild(argc, argv, argc > 3 && std::strcmp(argv[3], "on") == 0);
    return -1;
}

void registerSpellingBenchmarks()
{
    for (const auto& [name, fn] : {std::pair{"spelling/load", load}, std::pair{"spelling/startup", checkOnAfterStart},
                                   std::pair{"spelling/idle-memory", idleMemory}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kSlowRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (const auto& [name, on] :
         {std::pair{"spelling/typing-off/32766", false}, std::pair{"spelling/typing-on/32766", true}}) {
        benchmark::RegisterBenchmark(name, typedLetter, on)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(100)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (const auto& [name, known] :
         {std::pair{"spelling/screen-known", true}, std::pair{"spelling/screen-unknown", false}}) {
        benchmark::RegisterBenchmark(name, fullScreen, known)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(50)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("spelling/typing-on-off/32766", typedLetterOnAndOff)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(100)
        ->Repetitions(1);
    for (const int length : {20, 50, 350}) {
        const std::string letters = std::to_string(length);
        benchmark::RegisterBenchmark(("spelling/suggest-letters/" + letters).c_str(), suggestionsOfLength, length)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(length <= SpellingCheck::kLongestWordWithSuggestions ? 3 : 100)
            ->Repetitions(kSlowRepetitions)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("spelling/tooltip-letters/" + letters).c_str(), toolTipOfLength, length)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3)
            ->Repetitions(kSlowRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("spelling/suggest", suggestions)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(kSlowRepetitions)
        ->ReportAggregatesOnly(true);
}
