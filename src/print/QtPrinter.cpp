#include "print/QtPrinter.h"

#include "core/Cp1252.h"
#include "print/PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QString>
#include <QTemporaryFile>

namespace {

// Where Qt's CUPS engine keeps the options chosen in its dialog's printer properties, as name, value, name ...
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

QtPrinter::QtPrinter(PrintSystem& printSystem) : m_printSystem(printSystem) {}

QtPrinter::~QtPrinter()
{
    endJob();
}

QPrinter& QtPrinter::newJob()
{
    endJob();
    m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // What the print dialog shows first.
    m_job->setPageSize(QPageSize(QPageSize::A4));
    m_job->setPageOrientation(QPageLayout::Portrait);
    m_unitX = m_job->logicalDpiX() / 25.4;
    m_unitY = m_job->logicalDpiY() / 25.4;
    return *m_job;
}

void QtPrinter::endJob()
{
    // A job that never reached endDoc() is unfinished: nothing of it may be printed. Qt's engines cannot abort
    // (QPrinter::abort() does nothing for them), so the printing system is kept from receiving it, and a file
    // it was written to is removed.
    if (m_painter.isActive()) {
        m_printSystem.withholdJob([this] { m_painter.end(); });
        if (m_job->outputFormat() == QPrinter::PdfFormat && !m_job->outputFileName().isEmpty())
            QFile::remove(m_job->outputFileName());
    }
    if (!m_spoolFile.isEmpty())
        QFile::remove(m_spoolFile);
    m_spoolFile.clear();
    m_queue.clear();
    m_jobOptions.clear();
    m_job.reset();
    m_documentName.clear();
    m_x = 0.0;
    m_y = 0.0;
    m_pagePending = false;
    m_font = QFont();
    m_metrics.reset();
    m_painterFontStale = true;
}

void QtPrinter::checkValid() const
{
    if (!m_job || !m_job->isValid())
        throw PrinterError("no valid printer");
}

void QtPrinter::fail(const char* what)
{
    endJob();
    throw PrinterError(what);
}

void QtPrinter::ensurePainting()
{
    if (!m_job || !m_job->isValid())
        fail("no valid printer");
    if (m_painter.isActive())
        return;
    // Whatever the dialog chose, a word list is printed once on A4 portrait (a printer without A4 keeps
    // its own paper, and the layout fits its page).
    m_job->setPageSize(QPageSize(QPageSize::A4));
    m_job->setPageOrientation(QPageLayout::Portrait);
    m_job->setCopyCount(1);
    // Qt's CUPS engine passes it on as the job's title.
    m_job->setDocName(m_documentName);
    switch (m_printSystem.queueState(*m_job)) {
    case PrintSystem::QueueState::Rejecting:
    case PrintSystem::QueueState::Missing:
        fail("the queue does not take jobs");
    case PrintSystem::QueueState::Stopped: // holds the job until the queue is started again
    case PrintSystem::QueueState::Accepting:
        break;
    }
    if (m_job->outputFormat() == QPrinter::NativeFormat)
        spoolToFile();
    if (!m_painter.begin(m_job.get()))
        fail("the printer cannot start the job");
    // The dialog may have chosen a printer with another resolution.
    m_metrics.reset();
    m_painterFontStale = true;
    m_pagePending = false;
}

void QtPrinter::spoolToFile()
{
    // What Qt's engine would send with the job: the paper, one or two sides, the options of the dialog.
    m_queue = m_job->printerName().section(u'/', 0, 0); // an instance is only a set of options for the queue
    m_jobOptions = {{"media", m_job->pageLayout().pageSize().key().toUtf8()}};
    switch (m_job->duplex()) {
    case QPrinter::DuplexNone:
        m_jobOptions.append(std::pair<QByteArray, QByteArray>("sides", "one-sided"));
        break;
    case QPrinter::DuplexLongSide:
        m_jobOptions.append(std::pair<QByteArray, QByteArray>("sides", "two-sided-long-edge"));
        break;
    case QPrinter::DuplexShortSide:
        m_jobOptions.append(std::pair<QByteArray, QByteArray>("sides", "two-sided-short-edge"));
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    const QStringList chosen = m_job->printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        m_jobOptions.append(std::pair(chosen[i].toUtf8(), chosen[i + 1].toUtf8()));

    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/velmo-druck-XXXXXX.pdf"));
    spool.setAutoRemove(false);
    if (!spool.open())
        fail("no file to draw the job into");
    m_spoolFile = spool.fileName();
    spool.close();
    // The queue's printable area stays: the page is laid out for it.
    const QPageLayout layout = m_job->pageLayout();
    m_job->setOutputFormat(QPrinter::PdfFormat);
    m_job->setPageLayout(layout);
    m_job->setDocName(m_documentName);
    m_job->setOutputFileName(m_spoolFile);
}

const QFontMetricsF& QtPrinter::metrics()
{
    if (!m_metrics)
        m_metrics.emplace(m_font, m_job.get());
    return *m_metrics;
}

void QtPrinter::setScaleMillimetres()
{
    ensurePainting();
    m_unitX = m_job->logicalDpiX() / 25.4;
    m_unitY = m_job->logicalDpiY() / 25.4;
}

void QtPrinter::setScaleHeight(double units)
{
    ensurePainting();
    if (!(units > 0.0))
        fail("the scale height must be positive");
    m_unitY = m_job->pageRect(QPrinter::DevicePixel).height() / units;
}

void QtPrinter::setScaleWidth(double units)
{
    ensurePainting();
    if (!(units > 0.0))
        fail("the scale width must be positive");
    m_unitX = m_job->pageRect(QPrinter::DevicePixel).width() / units;
}

void QtPrinter::setCurrentX(double x)
{
    checkValid();
    m_x = x;
}

void QtPrinter::setCurrentY(double y)
{
    checkValid();
    m_y = y;
}

double QtPrinter::currentX() const
{
    checkValid();
    return m_x;
}

double QtPrinter::currentY() const
{
    checkValid();
    return m_y;
}

void QtPrinter::setFontName(const QString& name)
{
    checkValid();
    m_font.setFamily(name);
    m_metrics.reset();
    m_painterFontStale = true;
}

void QtPrinter::setFontSize(double points)
{
    checkValid();
    if (!(points > 0.0))
        fail("the font size must be positive");
    m_font.setPointSizeF(points);
    m_metrics.reset();
    m_painterFontStale = true;
}

void QtPrinter::printLine(const QByteArray& text)
{
    print(text);
    endLine();
}

void QtPrinter::printText(const QByteArray& text)
{
    print(text);
}

void QtPrinter::print(const QByteArray& text)
{
    ensurePainting();
    qsizetype start = 0;
    for (qsizetype cr = text.indexOf('\r'); cr >= 0; cr = text.indexOf('\r', start)) {
        drawSegment(text.mid(start, cr - start));
        endLine();
        start = cr + 1;
    }
    drawSegment(text.mid(start));
}

void QtPrinter::drawSegment(const QByteArray& segment)
{
    if (segment.isEmpty())
        return;
    // A page asked for is only begun when something is drawn on it, so a break after the last line
    // leaves no blank sheet.
    if (m_pagePending) {
        if (!m_job->newPage())
            fail("the printer refuses a new page");
        m_pagePending = false;
    }
    if (m_painterFontStale) {
        m_painter.setFont(m_font);
        m_painterFontStale = false;
    }
    QString text;
    text.reserve(segment.size());
    for (const char byte : segment)
        text.append(Cp1252::toUnicode(static_cast<unsigned char>(byte)));

    const QFontMetricsF& fm = metrics();
    // The position is the top of the text; QPainter draws on the baseline.
    m_painter.drawText(QPointF(m_x * m_unitX, m_y * m_unitY + fm.ascent()), text);
    m_x += fm.horizontalAdvance(text) / m_unitX;
}

void QtPrinter::endLine()
{
    m_x = 0.0;
    m_y += metrics().lineSpacing() / m_unitY;
}

void QtPrinter::setDocumentName(const QString& name)
{
    checkValid();
    m_documentName = name;
}

void QtPrinter::newPage()
{
    ensurePainting();
    // Two breaks in a row still give the empty page between them.
    if (m_pagePending && !m_job->newPage())
        fail("the printer refuses a new page");
    m_pagePending = true;
    m_x = 0.0;
    m_y = 0.0;
}

void QtPrinter::endDoc()
{
    checkValid();
    if (!m_painter.isActive()) {
        endJob();
        return;
    }
    if (!m_painter.end())
        fail("the printer cannot finish the job");
    const bool accepted = m_spoolFile.isEmpty()
                              ? m_printSystem.jobAccepted(*m_job)
                              : m_printSystem.sendJob(m_queue, m_spoolFile, m_documentName, m_jobOptions);
    endJob();
    if (!accepted)
        throw PrinterError("the printing system refused the job");
}

void QtPrinter::abort()
{
    endJob();
}

bool QtPrinter::systemAnswers()
{
    return m_printSystem.answers();
}
