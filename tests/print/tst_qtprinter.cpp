#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "FakeProgress.h"
#include "core/ListSnapshot.h"
#include "core/Messages.h"
#include "print/PrintCommand.h"
#include "print/PrintSystem.h"
#include "print/QtPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

// Millimetres from the top-left corner of the sheet.
struct Word
{
    QString text;
    double left;
    double top;
};

struct Page
{
    double width;
    double height;
    QList<Word> words;
};

QByteArray runTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QByteArray();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// The pages of a PDF with each word's position, as pdftotext -bbox reports them.
QList<Page> readPdf(const QString& path)
{
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Page> pages;
    const QString html = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {"-bbox", path, "-"}));
    for (const QString& row : html.split(u'\n')) {
        if (const auto m = pageTag.match(row); m.hasMatch()) {
            pages.append({m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint, {}});
        } else if (const auto w = wordTag.match(row); w.hasMatch() && !pages.isEmpty()) {
            pages.last().words.append(
                {w.captured(3), w.captured(1).toDouble() * kMmPerPoint, w.captured(2).toDouble() * kMmPerPoint});
        }
    }
    return pages;
}

QStringList recordNames(int count)
{
    static const QStringList stems{"Bär", "Straße", "Hund", "Öl"};
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << stems[i % stems.size()] + QString::number(i).rightJustified(3, u'0');
    return names;
}

QByteArray wordList(const QStringList& names)
{
    // The stems are Latin-1, which Windows-1252 agrees with.
    return names.join(QStringLiteral("\r\n")).toLatin1();
}

// The printer as a job reached the printing system.
struct Job
{
    QString output;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    int copies;
    QRectF area; // printable area in millimetres from the sheet's corner
};

Job describe(const QPrinter& printer)
{
    return {printer.outputFileName(), printer.pageLayout().pageSize().id(), printer.pageLayout().orientation(),
            printer.copyCount(), printer.pageRect(QPrinter::Millimeter)};
}

// Answers as told and records what it was asked about.
class ScriptedPrintSystem : public PrintSystem
{
public:
    QueueState queueState(const QPrinter& printer) override
    {
        checked.append(describe(printer));
        return state;
    }
    bool jobAccepted(const QPrinter& printer) override
    {
        sent.append(describe(printer));
        return accept;
    }
    bool answers() override
    {
        ++asked;
        return answering;
    }
    void withholdJob(const std::function<void()>& endJob) override
    {
        ++withheld;
        endJob();
    }
    bool sendJob(const QString&, const QString&, const QString&,
                 const QList<std::pair<QByteArray, QByteArray>>&) override
    {
        return false; // the jobs here go to files
    }

    QueueState state = QueueState::Accepting;
    bool accept = true;
    bool answering = true;
    int asked = 0;
    int withheld = 0;   // unfinished jobs ended without reaching the printing system
    QList<Job> checked; // before drawing
    QList<Job> sent;    // after the job ended
};

// The print command on the real printer layer, writing PDF files: the print dialog sets up the printer of each
// new command as Qt's dialog does when a file is chosen, with what the teacher chose besides.
struct PdfJob
{
    PdfJob()
    {
        dlg.printDialog = [this] {
            QPrinter& qprinter = printer.newJob();
            dialogSaw.append(describe(qprinter));
            qprinter.setOutputFormat(QPrinter::PdfFormat);
            qprinter.setOutputFileName(m_path);
            if (choose)
                choose(qprinter);
        };
    }

    void print(const QString& path, const QByteArray& list, const QString& title)
    {
        m_path = path;
        dlg.confirm();
        command.printList({list, title});
    }

    // The printable area of the last job, and the printed height of one line.
    QRectF area() const { return system.checked.last().area; }
    static double lineMm()
    {
        const QPrinter qprinter(QPrinter::HighResolution);
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSizeF(11);
        return QFontMetricsF(arial, &qprinter).lineSpacing() * 25.4 / qprinter.resolution();
    }

    ScriptedPrintSystem system;
    QtPrinter printer{system};
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    FakeProgress progress;
    PrintCommand command{dlg, printer, messages, progress};
    std::function<void(QPrinter&)> choose; // what the teacher changes in the dialog
    QList<Job> dialogSaw;                  // the printer each dialog was shown with

private:
    QString m_path;
};

// Each page's size in points as pdfinfo reports it, turned as it is shown.
QList<QSizeF> pageSizes(const QString& path)
{
    static const QRegularExpression size(QStringLiteral(R"re(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)re"));
    static const QRegularExpression rot(QStringLiteral(R"re(^Page\s+\d+ rot:\s+(\d+))re"));
    QList<QSizeF> sizes;
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "9999", path}));
    for (const QString& row : info.split(u'\n')) {
        if (const auto m = size.match(row); m.hasMatch())
            sizes.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
        else if (const auto r = rot.match(row); r.hasMatch() && r.captured(1).toInt() % 180 != 0 && !sizes.isEmpty())
            sizes.last().transpose();
    }
    return sizes;
}

} // namespace

class TestQtPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positionRules();
    void wordListOnPdf_data();
    void wordListOnPdf();
    void nextJobStartsAfresh();
    void everyJobOnA4PortraitOnce();
    void failedStartIsReported();
    void printingSystemAnswers_data();
    void printingSystemAnswers();
    void cancelledJobLeavesNothing();
    void silentPrintingSystemNoDialog();

private:
    QTemporaryDir m_dir;
};

void TestQtPrinter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char* tool : {"pdftotext", "pdffonts", "pdfinfo"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), "poppler-utils is needed");
}

void TestQtPrinter::positionRules()
{
    ScriptedPrintSystem system;
    QtPrinter printer(system);
    QPrinter& qprinter = printer.newJob();
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(m_dir.filePath(QStringLiteral("regeln.pdf")));
    printer.setScaleMillimetres();
    printer.setScaleHeight(297);
    printer.setScaleWidth(210);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(11);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(11);
    const QFontMetricsF metrics(arial, &qprinter);
    const QRectF area = qprinter.pageRect(QPrinter::DevicePixel);
    const double line = metrics.lineSpacing() / (area.height() / 297);
    const auto advance = [&](const QString& text) { return metrics.horizontalAdvance(text) / (area.width() / 210); };

    printer.setCurrentX(25);
    printer.setCurrentY(20);
    printer.printText("Hund");
    QCOMPARE(printer.currentX(), 25 + advance(QStringLiteral("Hund")));
    QCOMPARE(printer.currentY(), 20.0);

    printer.printText("a\rB\xe4r");
    QCOMPARE(printer.currentX(), advance(QStringLiteral("Bär")));
    QCOMPARE(printer.currentY(), 20 + line);

    printer.printLine("x");
    QCOMPARE(printer.currentX(), 0.0);
    QCOMPARE(printer.currentY(), 20 + 2 * line);

    printer.setCurrentX(100);
    printer.newPage();
    QCOMPARE(printer.currentX(), 0.0);
    QCOMPARE(printer.currentY(), 0.0);
    printer.endDoc();
}

void TestQtPrinter::wordListOnPdf_data()
{
    QTest::addColumn<double>("margin");

    QTest::newRow("the printer's margins") << -1.0;
    QTest::newRow("no margins") << 0.0;
    QTest::newRow("20 mm margins") << 20.0;
}

void TestQtPrinter::wordListOnPdf()
{
    QFETCH(double, margin);

    PdfJob job;
    if (margin >= 0) {
        job.choose = [margin](QPrinter& qprinter) {
            qprinter.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
        };
    }
    const QString pdf = m_dir.filePath(QStringLiteral("liste.pdf"));
    const QStringList names = recordNames(120);
    job.print(pdf, wordList(names), QStringLiteral("Tiere.kwl"));
    QVERIFY(job.messages.errors.isEmpty());

    const QRectF area = job.area();
    if (margin >= 0)
        QCOMPARE(area, QRectF(margin, margin, 210 - 2 * margin, 297 - 2 * margin));
    const double line = job.lineMm();
    const auto xMm = [&](double units) { return area.left() + units * area.width() / 210; };
    const auto yMm = [&](double units) { return area.top() + units * area.height() / 297; };

    const QList<Page> pages = readPdf(pdf);
    // Lines of Arial 11 pt are about 4.5 mm: 120 records fill two pages and part of a third.
    QCOMPARE(pages.size(), 3);
    for (const Page& page : pages) {
        QVERIFY(qAbs(page.width - 210) < 0.5);
        QVERIFY(qAbs(page.height - 297) < 0.5);
    }

    const Word heading = pages[0].words.value(0);
    QCOMPARE(heading.text, QStringLiteral("Tiere.kwl"));
    QVERIFY2(qAbs(heading.left - xMm(25)) < 0.5, qPrintable(QString::number(heading.left)));
    QVERIFY2(qAbs(heading.top - yMm(20)) < 0.5, qPrintable(QString::number(heading.top)));

    QStringList printed;
    for (int p = 0; p < pages.size(); ++p) {
        const QList<Word> records = p == 0 ? pages[p].words.mid(1) : pages[p].words;
        QVERIFY(!records.isEmpty());
        // The first record two lines below the heading; later pages begin at the top of the printable area.
        const double firstTop = p == 0 ? heading.top + 2 * line : yMm(0);
        QVERIFY2(qAbs(records[0].top - firstTop) < 0.5, qPrintable(QString::number(records[0].top)));
        for (int i = 0; i < records.size(); ++i) {
            printed << records[i].text;
            const QByteArray where = records[i].text.toUtf8();
            QVERIFY2(qAbs(records[i].left - xMm(25)) < 0.5, where);
            QVERIFY2(qAbs(records[i].top - (records[0].top + i * line)) < 0.05, where);
            QVERIFY2(yMm(0) - 0.05 <= records[i].top && records[i].top <= yMm(270) + 0.05, where);
        }
    }
    QCOMPARE(printed, names);

    // "Arial" must reach the PDF as the metric-compatible Liberation Sans, not a fallback font.
    QVERIFY(runTool(QStringLiteral("pdffonts"), {pdf}).contains("LiberationSans"));
}

void TestQtPrinter::nextJobStartsAfresh()
{
    PdfJob job;
    const QString first = m_dir.filePath(QStringLiteral("erste.pdf"));
    job.print(first, wordList(recordNames(120)), QStringLiteral("Erste.kwl"));
    const QList<Page> firstPages = readPdf(first);
    QVERIFY(firstPages.size() > 1);
    const int onFirstPage = int(firstPages[0].words.size()) - 1;

    // Exactly one page full, ending with CR LF: the break after the last line leaves no blank sheet.
    const QString second = m_dir.filePath(QStringLiteral("zweite.pdf"));
    job.print(second, wordList(recordNames(onFirstPage)) + "\r\n", QStringLiteral("Zweite.kwl"));
    const QList<Page> secondPages = readPdf(second);
    QCOMPARE(secondPages.size(), 1);
    QCOMPARE(secondPages[0].words.size(), onFirstPage + 1);
    const Word heading = secondPages[0].words[0];
    QCOMPARE(heading.text, QStringLiteral("Zweite.kwl"));
    QVERIFY(qAbs(heading.left - firstPages[0].words[0].left) < 0.01);
    QVERIFY(qAbs(heading.top - firstPages[0].words[0].top) < 0.01);
    QVERIFY(job.messages.errors.isEmpty());
}

void TestQtPrinter::everyJobOnA4PortraitOnce()
{
    PdfJob job;
    Job chosen{};
    job.choose = [&chosen](QPrinter& qprinter) {
        qprinter.setPageSize(QPageSize(QPageSize::Letter));
        qprinter.setPageOrientation(QPageLayout::Landscape);
        qprinter.setCopyCount(3);
        chosen = describe(qprinter);
    };
    const QString first = m_dir.filePath(QStringLiteral("letter.pdf"));
    job.print(first, wordList(recordNames(120)), QStringLiteral("Erste.kwl"));
    QCOMPARE(chosen.paper, QPageSize::Letter);
    QCOMPARE(chosen.orientation, QPageLayout::Landscape);
    QCOMPARE(chosen.copies, 3);

    // The second time the teacher only confirms the dialog.
    job.choose = nullptr;
    const QString second = m_dir.filePath(QStringLiteral("danach.pdf"));
    job.print(second, wordList(recordNames(3)), QStringLiteral("Zweite.kwl"));
    QVERIFY(job.messages.errors.isEmpty());

    // Each dialog starts from a printer of its own, not from what the last one chose.
    QCOMPARE(job.dialogSaw.size(), 2);
    for (const Job& shown : std::as_const(job.dialogSaw)) {
        QCOMPARE(shown.paper, QPageSize::A4);
        QCOMPARE(shown.orientation, QPageLayout::Portrait);
        QCOMPARE(shown.copies, 1);
    }
    // Each job went where its dialog sent it, on A4 portrait, once.
    QCOMPARE(job.system.sent.size(), 2);
    QCOMPARE(job.system.sent[0].output, first);
    QCOMPARE(job.system.sent[1].output, second);
    for (const Job& sent : std::as_const(job.system.sent)) {
        QCOMPARE(sent.paper, QPageSize::A4);
        QCOMPARE(sent.orientation, QPageLayout::Portrait);
        QCOMPARE(sent.copies, 1);
    }
    const QList<QSizeF> firstPages = pageSizes(first);
    const QList<QSizeF> secondPages = pageSizes(second);
    QCOMPARE(firstPages.size(), 3);
    QCOMPARE(secondPages.size(), 1);
    for (const QSizeF& page : firstPages + secondPages) {
        const QByteArray size = QByteArray::number(page.width()) + " x " + QByteArray::number(page.height());
        QVERIFY2(qAbs(page.width() - 595.28) < 0.5 && qAbs(page.height() - 841.89) < 0.5, size);
    }
}

void TestQtPrinter::failedStartIsReported()
{
    PdfJob job;
    const QString missing = m_dir.filePath(QStringLiteral("fehlt/liste.pdf"));
    job.print(missing, "Hund\r\nKatze", QStringLiteral("Tiere.kwl"));
    QCOMPARE(job.messages.errors, QStringList{Messages::kPrintFailed});
    QVERIFY(!QFile::exists(missing));

    // The failure leaves nothing behind for the next job.
    const QString pdf = m_dir.filePath(QStringLiteral("danach.pdf"));
    job.print(pdf, "Hund\r\nKatze", QStringLiteral("Tiere.kwl"));
    QCOMPARE(job.messages.errors.size(), 1);
    const QList<Page> pages = readPdf(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].words.size(), 3);
    QVERIFY(qAbs(pages[0].words[0].top - (job.area().top() + 20 * job.area().height() / 297)) < 0.5);
}

void TestQtPrinter::printingSystemAnswers_data()
{
    using State = PrintSystem::QueueState;
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("reported");

    QTest::newRow("queue takes jobs") << int(State::Accepting) << true << true << false;
    QTest::newRow("stopped queue holds the job") << int(State::Stopped) << true << true << false;
    QTest::newRow("queue rejects jobs") << int(State::Rejecting) << true << false << true;
    QTest::newRow("no such queue") << int(State::Missing) << true << false << true;
    QTest::newRow("job refused when sent") << int(State::Accepting) << false << true << true;
}

void TestQtPrinter::printingSystemAnswers()
{
    QFETCH(int, state);
    QFETCH(bool, accepted);
    QFETCH(bool, drawn);
    QFETCH(bool, reported);

    QTemporaryDir dir;
    PdfJob job;
    job.system.state = PrintSystem::QueueState(state);
    job.system.accept = accepted;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    job.print(pdf, "Hund\r\nKatze", QStringLiteral("Tiere.kwl"));

    QCOMPARE(job.messages.errors, reported ? QStringList{Messages::kPrintFailed} : QStringList());
    // The queue is asked before anything is drawn: a queue that takes no jobs gets none.
    QCOMPARE(job.system.checked.size(), 1);
    QCOMPARE(QFile::exists(pdf), drawn);
    QCOMPARE(job.system.sent.size(), drawn ? 1 : 0);

    // Nothing of it is left for the next job.
    job.system.state = PrintSystem::QueueState::Accepting;
    job.system.accept = true;
    const QString next = dir.filePath(QStringLiteral("danach.pdf"));
    job.print(next, "Hund\r\nKatze", QStringLiteral("Tiere.kwl"));
    QCOMPARE(job.messages.errors.size(), reported ? 1 : 0);
    const QList<Page> pages = readPdf(next);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].words.size(), 3);
}

void TestQtPrinter::cancelledJobLeavesNothing()
{
    QTemporaryDir dir;
    PdfJob job;
    job.progress.cancelAt(1); // at the first new page
    const QString pdf = dir.filePath(QStringLiteral("abgebrochen.pdf"));
    job.print(pdf, wordList(recordNames(120)), QStringLiteral("Tiere.kwl"));

    // The engine ended the job with the printing system out of reach, and its file is gone.
    QVERIFY(job.progress.cancelled);
    QCOMPARE(job.system.checked.size(), 1);
    QCOMPARE(job.system.withheld, 1);
    QVERIFY(job.system.sent.isEmpty());
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(job.messages.errors.isEmpty());

    // The next job prints whole.
    job.progress.cancelAt(-1);
    job.progress.cancelled = false;
    const QString next = dir.filePath(QStringLiteral("danach.pdf"));
    job.print(next, wordList(recordNames(3)), QStringLiteral("Tiere.kwl"));
    QCOMPARE(job.system.sent.size(), 1);
    QCOMPARE(job.system.withheld, 1);
    const QList<Page> pages = readPdf(next);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].words.size(), 4);
}

void TestQtPrinter::silentPrintingSystemNoDialog()
{
    PdfJob job;
    job.system.answering = false;
    // Not confirmed: no dialog may be shown, and the fake fails the test if one is.
    job.command.printList({"Hund\r\nKatze", QStringLiteral("Tiere.kwl")});

    QCOMPARE(job.system.asked, 1);
    QCOMPARE(job.messages.errors, QStringList{Messages::kPrintFailed});
    QVERIFY(job.dlg.shown.isEmpty());
    QVERIFY(job.dialogSaw.isEmpty()); // no QPrinter was made, so Qt never looked up a printer
    QVERIFY(job.system.checked.isEmpty());
}

QTEST_MAIN(TestQtPrinter)
#include "tst_qtprinter.moc"
