#include "BenchWindow.h"
#include "Benchmarks.h"
#include "PaintProbe.h"
#include "editor/SpellCheckView.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"
#include "spelling/GermanDictionary.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// School words with a letter left out or doubled, each in a few forms, every form twice: a list in which every line
// shows the red line and every other line the duplicate's tint.
QByteArray unknownWordsList(int records)
{
    static const char* const kStems[] = {"Schmeterling", "Tafelschwam", "Bleistiftspizer", "Federmäpchen",
                                         "Radiergumi",   "Hausaufgabe", "Schulrantzen",    "Lineall"};
    QByteArray list;
    for (int i = 0; i < records; ++i) {
        if (i > 0)
            list += "\r\n";
        const int form = i / 2;
        list += QByteArray(kStems[form % std::size(kStems)]) + char('a' + form / int(std::size(kStems)) % 26);
    }
    return list;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// PageDown in a box, until it is painted; back to the top first when the view is at the end.
double pageDown(QPlainTextEdit* box, PaintProbe& probe)
{
    if (box->verticalScrollBar()->value() == box->verticalScrollBar()->maximum()) {
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        settle();
    }
    probe.reset();
    const Clock::time_point start = Clock::now();
    QTest::keyClick(box, Qt::Key_PageDown);
    probe.wait();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// PageDown through a list full of unknown words and duplicates, the marks drawn, beside a bare QPlainTextEdit of the
// same size, font and text paging through the same list; in turns, so that both meet the same machine state. Both
// page through the list once before the timing, so the dictionary has seen every word: the row is the cost of a view
// that moves, not of the lookups.
void pageDownBesideBareBox(benchmark::State& st)
{
    static const std::shared_ptr<const GermanDictionary> dictionary =
        GermanDictionary::load(GermanDictionary::debianFolders());
    if (!dictionary) {
        st.SkipWithError("no German dictionary (Debian package hunspell-de-de)");
        return;
    }
    const QByteArray list = unknownWordsList(2000);
    BenchWindow& w = BenchWindow::shared();
    WordListBox* box = w.box();
    auto* spelling = box->findChild<SpellCheckView*>(QStringLiteral("spellCheck"));
    spelling->setDictionary(dictionary);
    w.holdList(list);

    QPlainTextEdit bare;
    bare.setLineWrapMode(box->lineWrapMode());
    bare.setVerticalScrollBarPolicy(box->verticalScrollBarPolicy());
    bare.setFont(box->font());
    bare.setPalette(box->palette());
    bare.resize(box->size());
    bare.document()->setPlainText(TextModel::toBox(list));
    bare.show();
    PaintProbe bareProbe(bare.viewport());
    PaintProbe boxProbe(box->viewport());
    settle();

    // Once through both, the lookups of each page done before the next.
    for (QPlainTextEdit* each : {static_cast<QPlainTextEdit*>(box), &bare}) {
        QTest::keyClick(each, Qt::Key_Home, Qt::ControlModifier);
        while (each->verticalScrollBar()->value() < each->verticalScrollBar()->maximum()) {
            QTest::keyClick(each, Qt::Key_PageDown);
            QTest::qWait(SpellCheckView::kLookupPause * 2);
        }
    }

    std::vector<double> times[2];
    for (auto _ : st) {
        times[0].push_back(pageDown(&bare, bareProbe));
        times[1].push_back(pageDown(box, boxProbe));
    }
    const double bareMs = median(times[0]);
    const double marksMs = median(times[1]);
    st.counters["bare_ms"] = bareMs;
    st.counters["marks_ms"] = marksMs;
    st.counters["ratio"] = bareMs > 0 ? marksMs / bareMs : 0;
    spelling->setDictionary(nullptr);
    w.clearList();
}

} // namespace

void registerPagingBenchmarks()
{
    benchmark::RegisterBenchmark("paging/pagedown-marks-vs-bare/2000", pageDownBesideBareBox)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200)
        ->Repetitions(1);
}
