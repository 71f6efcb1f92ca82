#pragma once

#include "print/Printer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Printer that keeps the position rules with a fixed line height and character width, so layouts can be
// checked exactly, and records what was printed where. Positions are in whatever units the caller uses.
class RecordingPrinter : public Printer
{
public:
    struct Text
    {
        QByteArray text;
        double x;
        double y;
        int page;
        QString fontName;
        double fontSize;
        bool lineEnd;
    };

    explicit RecordingPrinter(double lineHeight = 5.0, double charWidth = 2.0);

    // The operation with this 1-based number (reads included) throws PrinterError instead of running.
    void failAt(int operation) { m_failAt = operation; }

    void setScaleMillimetres() override;
    void setScaleHeight(double units) override;
    void setScaleWidth(double units) override;

    void setCurrentX(double x) override;
    void setCurrentY(double y) override;
    double currentX() const override;
    double currentY() const override;

    void setFontName(const QString& name) override;
    void setFontSize(double points) override;

    void printLine(const QByteArray& text) override;
    void printText(const QByteArray& text) override;

    // Not among calls(): kept in documentName.
    void setDocumentName(const QString& name) override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    // Not among calls(): asked before the print dialog, not part of the job.
    bool systemAnswers() override;

    // Every operation in order, reads and a failing one included, e.g. "scaleHeight 297".
    const QStringList& calls() const { return m_calls; }

    QList<Text> texts; // every printLine/printText call, at the position where it started
    int page = 1;      // the page being printed
    int endDocs = 0;
    int aborts = 0;
    bool answers = true;   // what systemAnswers() says
    int asked = 0;         // how often it was asked
    QString documentName;  // the job's name as last set
    int documentNames = 0; // how often it was set

private:
    void call(const QString& name) const;
    void print(const QByteArray& text, bool lineEnd);

    double m_lineHeight;
    double m_charWidth;
    double m_x = 0.0;
    double m_y = 0.0;
    QString m_fontName;
    double m_fontSize = 0.0;
    mutable QStringList m_calls;
    int m_failAt = 0;
};
