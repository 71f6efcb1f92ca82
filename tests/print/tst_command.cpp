/*
 * Tests PrintCommand by wiring it to a fake dialog, a recording printer, fake message boxes and a
 * fake progress, then checking what each fake saw after one call to printList. Each test builds a
 * Setup, primes the fakes (confirm or cancel the dialog, make a printer call fail, cancel progress
 * at a value, make the printer stop answering), prints a list given as raw bytes plus a title, and
 * compares recorded calls, texts, messages and progress steps. The printer records one text per
 * character, so lines() merges them back into "page (x,y) text" strings that the expected values
 * are written in.
 */
#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "FakeProgress.h"
#include "RecordingPrinter.h"
#include "core/ListSnapshot.h"
#include "core/Messages.h"
#include "print/PrintCommand.h"

#include <QLocale>
#include <QtTest>

namespace {

// Passed to the recording printer and reused by lines(), so both agree on where the next character
// of a run starts.
constexpr double kCharWidth = 2.0;

QString number(double value)
{
    // Shortest round-trip form, so 25 prints as "25" and 265.0478515625 keeps every digit the
    // expected strings spell out.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString line(int page, double x, double y, const QByteArray& text)
{
    // For example, line(1, 25, 30, "Hund") gives "1 (25,30) Hund"; bytes map one to one to
    // characters.
    return QStringLiteral("%1 (%2,%3) %4").arg(page).arg(number(x), number(y), QString::fromLatin1(text));
}

// What a reader sees on paper, as "page (x,y) text": the heading and the empty line, then each run of
// characters printed one after the other on the same line. CRs print nothing.
QStringList lines(const RecordingPrinter& printer)
{
    QStringList out;
    // The run being built, valid only while open is true.
    RecordingPrinter::Text run{};
    bool open = false;
    auto flush = [&] {
        if (open)
            out << line(run.page, run.x, run.y, run.text);
        open = false;
    };
    for (const RecordingPrinter::Text& t : printer.texts) {
        // Texts marked as line ends are whole lines already and are never merged with neighbours.
        if (t.lineEnd) {
            flush();
            out << line(t.page, t.x, t.y, t.text);
        } else if (t.text == "\r") {
            flush();
        } else if (open && t.page == run.page && t.y == run.y && t.x == run.x + run.text.size() * kCharWidth) {
            run.text += t.text;
        } else {
            // Any gap starts a new run; after "Hund\nKatze", "Katze" starts again at 25 instead of
            // 33 and becomes its own line.
            flush();
            run = t;
            open = true;
        }
    }
    // The last run has no following marker to close it.
    flush();
    return out;
}

// Builds "R001".."Rnnn" joined by CR LF with no trailing separator, six bytes per record except
// the last; records(2) is "R001\r\nR002", ten bytes.
QByteArray records(int count)
{
    QList<QByteArray> names;
    for (int i = 1; i <= count; ++i)
        names << "R" + QByteArray::number(i).rightJustified(3, '0');
    return names.join("\r\n");
}

struct Setup
{
    // Line height defaults to 5 mm; pageBreaks passes other heights to move records across the
    // page limit.
    explicit Setup(double lineHeight = 5.0) : printer(lineHeight, kCharWidth) {}

    FakeDialogComponent dlg;
    RecordingPrinter printer;
    FakeMessageBoxes messages;
    FakeProgress progress;
    // Declared after the fakes so they are constructed before the command is built from them.
    PrintCommand command{dlg, printer, messages, progress};
};

} // namespace

class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void dialogAndPrinterSetup();
    void layout_data();
    void layout();
    void pageBreaks_data();
    void pageBreaks();
    void cancelPrintsNothing();
    void failureIsReportedOnce_data();
    void failureIsReportedOnce();
    void progressFollowsThePages();
    void cancelAbortsTheJob_data();
    void cancelAbortsTheJob();
    void silentPrintingSystemNoDialog();
    void jobCarriesTheListsName_data();
    void jobCarriesTheListsName();
};

void TestPrintCommand::dialogAndPrinterSetup()
{
    Setup s;
    // Preset flags that the command must replace: the dialog is expected to be shown with 8 |
    // 1048576 only.
    s.dlg.flags = 2 | 4;
    s.dlg.confirm();
    s.command.printList({"Hund", QStringLiteral("Tiere.kwl")});

    QCOMPARE(s.dlg.shown.size(), 1);
    QCOMPARE(s.dlg.shown[0].kind, FakeDialogComponent::Kind::Printer);
    QCOMPARE(s.dlg.shown[0].flags, 8 | 1048576);
    const QStringList expected{"scaleMillimetres", "scaleHeight 297", "scaleWidth 210", "currentX 25",
                               "currentY 20",      "fontName Arial",  "fontSize 11"};
    // Only the opening calls are fixed, in this order; what follows depends on the list.
    QCOMPARE(s.printer.calls().mid(0, expected.size()), expected);
    QCOMPARE(s.printer.calls().last(), QStringLiteral("endDoc"));
    QCOMPARE(s.printer.endDocs, 1);
    QVERIFY(s.messages.errors.isEmpty());
}

void TestPrintCommand::layout_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("expected");

    const QString title = QStringLiteral("Tiere.kwl");
    const QString heading = QStringLiteral("1 (25,20) Tiere.kwl");
    // The empty line sits at x 0, one line height under the heading.
    const QString blank = QStringLiteral("1 (0,25) ");

    QTest::newRow("records under the heading")
        << title << QByteArray("Hund\r\nKatze\r\nMaus")
        << QStringList{heading, blank, "1 (25,30) Hund", "1 (25,35) Katze", "1 (25,40) Maus"};
    QTest::newRow("list ending with CR LF")
        << title << QByteArray("Hund\r\n") << QStringList{heading, blank, "1 (25,30) Hund"};
    QTest::newRow("empty list prints the heading only") << title << QByteArray() << QStringList{heading, blank};
    QTest::newRow("never saved: empty heading")
        << QString() << QByteArray("Hund") << QStringList{"1 (25,20) ", blank, "1 (25,30) Hund"};
    QTest::newRow("empty record keeps its line")
        << title << QByteArray("Hund\r\n\r\nMaus") << QStringList{heading, blank, "1 (25,30) Hund", "1 (25,40) Maus"};
    QTest::newRow("lone LF prints over the line from 25")
        << title << QByteArray("Hund\nKatze") << QStringList{heading, blank, "1 (25,30) Hund", "1 (25,30) Katze"};
    QTest::newRow("lone CR starts the next line at 0")
        << title << QByteArray("Hund\rKatze") << QStringList{heading, blank, "1 (25,30) Hund", "1 (0,35) Katze"};
    // The list is passed as Latin-1 bytes; in the title, "Ω" has no single-byte form and is
    // expected as "?".
    QTest::newRow("Windows-1252 text") << QStringLiteral("Übung Ω.kwl") << QStringLiteral("Bär\r\nStraße").toLatin1()
                                       << QStringList{"1 (25,20) Übung ?.kwl", blank, "1 (25,30) Bär",
                                                      "1 (25,35) Straße"};
}

void TestPrintCommand::layout()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, expected);

    Setup s;
    s.dlg.confirm();
    s.command.printList({list, title});

    QCOMPARE(lines(s.printer), expected);
    QCOMPARE(s.printer.page, 1);
    QCOMPARE(s.printer.endDocs, 1);
    for (const RecordingPrinter::Text& t : std::as_const(s.printer.texts)) {
        QCOMPARE(t.fontName, QStringLiteral("Arial"));
        QCOMPARE(t.fontSize, 11.0);
        if (!t.lineEnd)
            QCOMPARE(t.text.size(), 1);
    }
}

void TestPrintCommand::pageBreaks_data()
{
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("pages");

    // Record n starts at 20 + (n + 1) * lineHeight on the first page; its CR ends at one line more.
    QTest::newRow("exactly 270 does not break")
        << 5.0 << 52 << QStringList{"1 (25,270) R049", "2 (25,0) R050", "2 (25,5) R051"} << 2;
    // With 5.0009765625 per line, R048 sits at 20 + 49 * 5.0009765625 = 265.0478515625 and R049
    // would pass 270, so it starts page 2 at 0.
    QTest::newRow("just above 270 breaks")
        << 5.0 + 1.0 / 1024 << 52
        << QStringList{"1 (25,265.0478515625) R048", "2 (25,0) R049", "2 (25,5.0009765625) R050"} << 2;
    QTest::newRow("later pages break by the same rule")
        << 5.0 << 110 << QStringList{"2 (25,0) R050", "2 (25,270) R104", "3 (25,0) R105", "3 (25,25) R110"} << 3;
}

void TestPrintCommand::pageBreaks()
{
    QFETCH(double, lineHeight);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QFETCH(int, pages);

    Setup s(lineHeight);
    s.dlg.confirm();
    s.command.printList({records(count), QStringLiteral("Tiere.kwl")});

    const QStringList printed = lines(s.printer);
    for (const QString& e : std::as_const(expected)) {
        // The record name is the last word; filtering on it with a leading space finds its one
        // printed line.
        const QString record = e.section(u' ', -1);
        QCOMPARE(printed.filter(u' ' + record), QStringList{e});
    }
    // Heading, empty line, then every record whole on a line of its own.
    QCOMPARE(printed.size(), 2 + count);
    // The heading is printed on the first page only.
    QCOMPARE(printed.filter(QStringLiteral("Tiere.kwl")), QStringList{"1 (25,20) Tiere.kwl"});
    QCOMPARE(s.printer.page, pages);
    QCOMPARE(s.printer.endDocs, 1);
}

void TestPrintCommand::cancelPrintsNothing()
{
    Setup s;
    s.dlg.cancel();
    s.command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});

    QCOMPARE(s.dlg.shown.size(), 1);
    QVERIFY(s.printer.calls().isEmpty());
    QVERIFY(s.messages.errors.isEmpty());
    // Cancelling the dialog must leave the printer untouched and start no progress.
    QCOMPARE(s.progress.begun, 0);
}

void TestPrintCommand::failureIsReportedOnce_data()
{
    QTest::addColumn<QString>("failingCall");

    QTest::newRow("setting the unit") << QStringLiteral("scaleMillimetres");
    QTest::newRow("the heading") << QStringLiteral("printLine");
    QTest::newRow("the first character") << QStringLiteral("printText");
    // "currentY?" is the reading of the position, as distinct from the "currentY" setter.
    QTest::newRow("reading the position") << QStringLiteral("currentY?");
    QTest::newRow("a new page") << QStringLiteral("newPage");
    QTest::newRow("the end of the document") << QStringLiteral("endDoc");
}

void TestPrintCommand::failureIsReportedOnce()
{
    QFETCH(QString, failingCall);
    // Sixty records spill onto a second page, so the dry run also contains a newPage call to fail.
    const QByteArray list = records(60);

    Setup dryRun;
    dryRun.dlg.confirm();
    dryRun.command.printList({list, QStringLiteral("Tiere.kwl")});
    // The one-based position of the first call with that name, found by printing once with no
    // failure.
    const int failAt = int(dryRun.printer.calls().indexOf(failingCall)) + 1;
    QVERIFY(failAt > 0);

    Setup s;
    s.printer.failAt(failAt);
    s.dlg.confirm();
    s.command.printList({list, QStringLiteral("Tiere.kwl")});

    QCOMPARE(s.messages.errors, QStringList{Messages::kPrintFailed});
    // Printing stops at the failing call, with neither endDoc nor abort, and one message only.
    QCOMPARE(s.printer.calls().size(), failAt);
    QCOMPARE(s.printer.endDocs, 0);
    QCOMPARE(s.printer.aborts, 0);
}

void TestPrintCommand::progressFollowsThePages()
{
    // 110 records on three pages.
    Setup s;
    const QByteArray list = records(110);
    s.dlg.confirm();
    s.command.printList({list, QStringLiteral("Tiere.kwl")});

    QCOMPARE(s.printer.page, 3);
    QCOMPARE(s.printer.endDocs, 1);
    QCOMPARE(s.progress.begun, 1);
    QCOMPARE(s.progress.ended, 1);
    QCOMPARE(s.progress.labels, QStringList{Messages::kPrintProgress});
    QCOMPARE(s.progress.totals, QList<qint64>{list.size()});
    // One report at each new page, right after the CR that ended the page's last record, and one at the end.
    const qint64 firstBreak = list.indexOf("R050") - 1;
    const qint64 secondBreak = list.indexOf("R105") - 1;
    QCOMPARE(s.progress.steps, (QList<qint64>{firstBreak, secondBreak, list.size()}));
}

void TestPrintCommand::cancelAbortsTheJob_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<qint64>("cancelAt");
    QTest::addColumn<int>("pagesBegun");
    QTest::addColumn<int>("lastDrawnOn");

    QTest::newRow("after the first page") << records(110) << qint64(1) << 2 << 1;
    // records(104) is 104 * 6 - 2 = 622 bytes, so 623 equals the second break, where page 3 has
    // just begun.
    QTest::newRow("after the second page") << records(110) << records(104).size() + 1 << 3 << 2;
    QTest::newRow("after the last character") << records(110) << records(110).size() << 3 << 3;
    // A record wider than the page never breaks it, and is still reported every 1024 characters.
    QTest::newRow("inside one long record") << QByteArray(3000, 'a') << qint64(2048) << 1 << 1;
}

void TestPrintCommand::cancelAbortsTheJob()
{
    QFETCH(QByteArray, list);
    QFETCH(qint64, cancelAt);
    QFETCH(int, pagesBegun);
    QFETCH(int, lastDrawnOn);

    Setup s;
    s.progress.cancelAt(cancelAt);
    s.dlg.confirm();
    s.command.printList({list, QStringLiteral("Tiere.kwl")});

    // The job is discarded at the step the teacher cancelled, and never ended.
    QVERIFY(s.progress.cancelled);
    QCOMPARE(s.printer.calls().last(), QStringLiteral("abort"));
    QCOMPARE(s.printer.aborts, 1);
    QCOMPARE(s.printer.endDocs, 0);
    QCOMPARE(s.printer.page, pagesBegun);
    QVERIFY(s.progress.steps.last() >= cancelAt);
    // Every report before the last stays below cancelAt, so the cancel takes effect at the first
    // report reaching it.
    for (qsizetype i = 0; i + 1 < s.progress.steps.size(); ++i)
        QVERIFY(s.progress.steps[i] < cancelAt);
    // Nothing was drawn after the cancel.
    QVERIFY(s.printer.texts.size() <= 2 + s.progress.steps.last());
    QCOMPARE(s.printer.texts.last().page, lastDrawnOn);
    // A cancel is the teacher's own choice: no message, and the progress has ended.
    QVERIFY(s.messages.errors.isEmpty());
    QCOMPARE(s.progress.begun, 1);
    QCOMPARE(s.progress.ended, 1);
}

void TestPrintCommand::silentPrintingSystemNoDialog()
{
    Setup s;
    s.printer.answers = false;
    int endedBeforeMessage = -1;
    // Records how many times progress had ended when the error appears; progress never began, so 0
    // is expected.
    s.messages.whenError = [&] { endedBeforeMessage = s.progress.ended; };
    s.command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});

    // The printer is asked once and, not answering, leads to an error before any dialog or printer
    // call.
    QCOMPARE(s.printer.asked, 1);
    QCOMPARE(s.messages.errors, QStringList{Messages::kPrintFailed});
    QVERIFY(s.dlg.shown.isEmpty());
    QVERIFY(s.printer.calls().isEmpty());
    QCOMPARE(s.progress.begun, 0);
    QCOMPARE(endedBeforeMessage, 0);

    // Once it answers again, printing works as before.
    s.printer.answers = true;
    s.dlg.confirm();
    s.command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});
    // The same Setup is reused, so counts add up across both calls while the error count stays at
    // 1.
    QCOMPARE(s.printer.asked, 2);
    QCOMPARE(s.printer.endDocs, 1);
    QCOMPARE(s.messages.errors.size(), 1);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// lives in this file.
QTEST_GUILESS_MAIN(TestPrintCommand)
#include "tst_command.moc"

void TestPrintCommand::jobCarriesTheListsName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("jobName");

    QTest::newRow("saved list") << "Klasse 2a.kwl"
                                << "Klasse 2a";
    // The extension is removed whatever its case.
    QTest::newRow("extension in capitals") << "TIERE.KWL"
                                           << "TIERE";
    QTest::newRow("umlauts") << "Übungen für Jörg.kwl"
                             << "Übungen für Jörg";
    // Only the final ".kwl" goes; earlier dots stay in the name.
    QTest::newRow("dots inside the name") << "2a.Woche 3.kwl"
                                          << "2a.Woche 3";
    QTest::newRow("never saved") << ""
                                 << "Neue Wortliste";
    // An empty remaining name falls back to the same default as a list never saved.
    QTest::newRow("a file named only .kwl") << ".kwl"
                                            << "Neue Wortliste";
}

// The printing system lists the job, and a PDF printer names its file, after the list.
void TestPrintCommand::jobCarriesTheListsName()
{
    QFETCH(QString, title);
    QFETCH(QString, jobName);

    Setup s;
    s.dlg.confirm();
    s.command.printList({"Hund", title});

    QCOMPARE(s.printer.documentName, jobName);
    // The document name is set once per job.
    QCOMPARE(s.printer.documentNames, 1);
    QCOMPARE(s.printer.endDocs, 1);
}
