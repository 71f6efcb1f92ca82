#include "RecordingPrinter.h"

RecordingPrinter::RecordingPrinter(double lineHeight, double charWidth)
    : m_lineHeight(lineHeight), m_charWidth(charWidth)
{
}

void RecordingPrinter::call(const QString& name) const
{
    m_calls.append(name);
    if (m_calls.size() == m_failAt)
        throw PrinterError("scripted failure");
}

void RecordingPrinter::setScaleMillimetres()
{
    call(QStringLiteral("scaleMillimetres"));
}

void RecordingPrinter::setScaleHeight(double units)
{
    call(QStringLiteral("scaleHeight %1").arg(units));
}

void RecordingPrinter::setScaleWidth(double units)
{
    call(QStringLiteral("scaleWidth %1").arg(units));
}

void RecordingPrinter::setCurrentX(double x)
{
    call(QStringLiteral("currentX %1").arg(x));
    m_x = x;
}

void RecordingPrinter::setCurrentY(double y)
{
    call(QStringLiteral("currentY %1").arg(y));
    m_y = y;
}

double RecordingPrinter::currentX() const
{
    call(QStringLiteral("currentX?"));
    return m_x;
}

double RecordingPrinter::currentY() const
{
    call(QStringLiteral("currentY?"));
    return m_y;
}

void RecordingPrinter::setFontName(const QString& name)
{
    call(QStringLiteral("fontName %1").arg(name));
    m_fontName = name;
}

void RecordingPrinter::setFontSize(double points)
{
    call(QStringLiteral("fontSize %1").arg(points));
    m_fontSize = points;
}

void RecordingPrinter::printLine(const QByteArray& text)
{
    call(QStringLiteral("printLine"));
    print(text, true);
}

void RecordingPrinter::printText(const QByteArray& text)
{
    call(QStringLiteral("printText"));
    print(text, false);
}

void RecordingPrinter::print(const QByteArray& text, bool lineEnd)
{
    texts.append({text, m_x, m_y, page, m_fontName, m_fontSize, lineEnd});
    for (const char ch : text) {
        if (ch == '\r') {
            m_x = 0.0;
            m_y += m_lineHeight;
        } else {
            m_x += m_charWidth;
        }
    }
    if (lineEnd) {
        m_x = 0.0;
        m_y += m_lineHeight;
    }
}

void RecordingPrinter::newPage()
{
    call(QStringLiteral("newPage"));
    ++page;
    m_x = 0.0;
    m_y = 0.0;
}

void RecordingPrinter::endDoc()
{
    call(QStringLiteral("endDoc"));
    ++endDocs;
}

void RecordingPrinter::abort()
{
    // Recorded, but never failing: discarding a job cannot fail.
    m_calls.append(QStringLiteral("abort"));
    ++aborts;
}

bool RecordingPrinter::systemAnswers()
{
    ++asked;
    return answers;
}

void RecordingPrinter::setDocumentName(const QString& name)
{
    documentName = name;
    ++documentNames;
}
