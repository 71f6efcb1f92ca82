/*
 * Runs a fresh DocumentState through short scripts of named steps and counts the signals it emits.
 * The apply helper turns each step string into one setter call, so each table row is a list of
 * steps plus the expected counts or caption. The spies are attached before the first step, so
 * every emission in the run is counted. Afterwards, the last emission's argument is compared with
 * the state's getter.
 */
#include "core/DocumentState.h"

#include <QSignalSpy>
#include <QTest>

// The document's facts and their signals: each setter signals only a real change, and the caption follows what
// the list was last named by.
class TestDocumentState : public QObject
{
    Q_OBJECT

private slots:
    void signalsOnlyRealChanges_data();
    void signalsOnlyRealChanges();
    void caption_data();
    void caption();
};

namespace {

// One step on a fresh state, by name.
void apply(DocumentState& state, const QString& step)
{
    // A step is a verb, optionally followed by one argument after a single space.
    const QStringList parts = step.split(u' ');
    const QString& verb = parts.constFirst();
    // No second part means an empty argument, so "path" alone calls setPath with an empty string.
    const QString argument = parts.size() > 1 ? parts.at(1) : QString();
    // Only the exact word yes counts as modified. "file a.kwl" passes /listen/a.kwl as the path
    // and a.kwl as the title.
    if (verb == QLatin1String("path"))
        state.setPath(argument);
    else if (verb == QLatin1String("modified"))
        state.setModified(argument == QLatin1String("yes"));
    else if (verb == QLatin1String("file"))
        state.setFile(QStringLiteral("/listen/") + argument, argument);
    else if (verb == QLatin1String("new"))
        state.beginNewList();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

} // namespace

void TestDocumentState::signalsOnlyRealChanges_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("pathSignals");
    QTest::addColumn<int>("titleSignals");
    QTest::addColumn<int>("modifiedSignals");

    // A fresh state is unmodified, so the first yes is a change and the second repeats it: one
    // signal in all.
    QTest::newRow("modified twice") << QStringList{"modified yes", "modified yes"} << 0 << 0 << 1;
    QTest::newRow("modified back") << QStringList{"modified yes", "modified no"} << 0 << 0 << 2;
    QTest::newRow("unmodified at start") << QStringList{"modified no"} << 0 << 0 << 0;
    QTest::newRow("same path twice") << QStringList{"path /a.kwl", "path /a.kwl"} << 1 << 0 << 0;
    // A fresh state's path is empty, so setting an empty path is no change and emits nothing.
    QTest::newRow("empty path at start") << QStringList{"path"} << 0 << 0 << 0;
    // Setting the same file twice signals path and title once each, and neither call touches the
    // modified flag.
    QTest::newRow("same file twice") << QStringList{"file a.kwl", "file a.kwl"} << 1 << 1 << 0;
    QTest::newRow("new list without a file") << QStringList{"new"} << 0 << 0 << 0;
    // From a fresh state beginNewList emits nothing, but after a file it changes the path again
    // while the title keeps its last value: two path signals, one title signal.
    QTest::newRow("new list after a file") << QStringList{"file a.kwl", "new"} << 2 << 1 << 0;
}

void TestDocumentState::signalsOnlyRealChanges()
{
    QFETCH(QStringList, steps);
    QFETCH(int, pathSignals);
    QFETCH(int, titleSignals);
    QFETCH(int, modifiedSignals);

    DocumentState state;
    QSignalSpy paths(&state, &DocumentState::pathChanged);
    QSignalSpy titles(&state, &DocumentState::titleChanged);
    QSignalSpy modified(&state, &DocumentState::modifiedChanged);
    for (const QString& step : steps)
        apply(state, step);

    QCOMPARE(paths.size(), pathSignals);
    QCOMPARE(titles.size(), titleSignals);
    QCOMPARE(modified.size(), modifiedSignals);
    // Each signal carries the value it announces.
    if (!paths.isEmpty())
        QCOMPARE(paths.constLast().at(0).toString(), state.path());
    if (!titles.isEmpty())
        QCOMPARE(titles.constLast().at(0).toString(), state.title());
    if (!modified.isEmpty())
        QCOMPARE(modified.constLast().at(0).toBool(), state.isModified());
}

void TestDocumentState::caption_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("captionSignals");

    // Captions are compared with the constants themselves; their German wording is pinned in
    // TestWording.
    const QString file = DocumentState::kFileCaptionPrefix;
    QTest::newRow("start") << QStringList{} << DocumentState::kStartCaption << 0;
    // Neither a path nor the modified flag changes the caption on its own; only setFile and
    // beginNewList do.
    QTest::newRow("path alone") << QStringList{"path /a.kwl"} << DocumentState::kStartCaption << 0;
    QTest::newRow("modified") << QStringList{"modified yes"} << DocumentState::kStartCaption << 0;
    QTest::newRow("file") << QStringList{"file a.kwl"} << file + "a.kwl" << 1;
    QTest::newRow("same file again") << QStringList{"file a.kwl", "file a.kwl"} << file + "a.kwl" << 1;
    QTest::newRow("other file") << QStringList{"file a.kwl", "file b.kwl"} << file + "b.kwl" << 2;
    QTest::newRow("new list") << QStringList{"new"} << DocumentState::kNewListCaption << 1;
    // A second beginNewList leaves the caption as it is, so there is no second signal.
    QTest::newRow("new list twice") << QStringList{"new", "new"} << DocumentState::kNewListCaption << 1;
    QTest::newRow("file after new") << QStringList{"new", "file a.kwl"} << file + "a.kwl" << 2;
    // The title stays a.kwl after beginNewList, as the signal rows show, yet the caption shows the
    // new-list text rather than the prefix plus the title.
    QTest::newRow("new after file keeps the title")
        << QStringList{"file a.kwl", "new"} << DocumentState::kNewListCaption << 2;
}

void TestDocumentState::caption()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, caption);
    QFETCH(int, captionSignals);

    DocumentState state;
    QSignalSpy captions(&state, &DocumentState::captionChanged);
    for (const QString& step : steps)
        apply(state, step);

    QCOMPARE(state.caption(), caption);
    QCOMPARE(captions.size(), captionSignals);
    if (!captions.isEmpty())
        QCOMPARE(captions.constLast().at(0).toString(), caption);
}

QTEST_GUILESS_MAIN(TestDocumentState)
#include "tst_documentstate.moc"
