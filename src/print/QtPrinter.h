#pragma once

#include "print/Printer.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <memory>
#include <optional>
#include <utility>

class PrintSystem;
class QPrinter;

// The printer on a QPrinter made afresh for every print command, so nothing chosen for one job is there for
// the next and nothing of Qt's print support is loaded before the teacher first prints. The painter begins
// with the first operation that needs the page, after the print dialog; endDoc() ends the job and lets the
// QPrinter go. Before a scale is set, positions are in millimetres.
class QtPrinter : public Printer
{
public:
    // The print system is asked before a job is drawn and after it is sent; it must outlive the printer.
    explicit QtPrinter(PrintSystem& printSystem);
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // Starts a print command on a new QPrinter: the default queue, A4 portrait, one copy. The print dialog
    // sets it up; the job goes to the queue or file chosen there, but always on A4 portrait and once.
    // It lives until the job ends or the next command starts.
    QPrinter& newJob();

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

    void setDocumentName(const QString& name) override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    bool systemAnswers() override;

private:
    void checkValid() const;
    [[noreturn]] void fail(const char* what);
    void ensurePainting();
    void endJob();
    void spoolToFile();
    const QFontMetricsF& metrics();
    void print(const QByteArray& text);
    void drawSegment(const QByteArray& segment);
    void endLine();

    PrintSystem& m_printSystem;
    std::unique_ptr<QPrinter> m_job;
    QString m_documentName;
    // A job for a queue is drawn into this file and sent by the print system, which can give up on a printing
    // system that stops answering; Qt's engine would send it on the event thread and wait minutes.
    QString m_spoolFile;
    QString m_queue;
    QList<std::pair<QByteArray, QByteArray>> m_jobOptions;
    QPainter m_painter;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    bool m_painterFontStale = true;
    bool m_pagePending = false;
    // Device pixels per user unit.
    double m_unitX = 1.0;
    double m_unitY = 1.0;
    double m_x = 0.0;
    double m_y = 0.0;
};
