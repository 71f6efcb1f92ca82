#pragma once

#include "print/Printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>

class QPrinter;

// The printer on a QPrinter. The painter begins with the first operation that needs the page, so the
// settings chosen in the print dialog apply to the job; endDoc() ends it and the next job starts afresh.
// Before a scale is set, positions are in millimetres. The QPrinter must outlive it.
class QtPrinter : public Printer
{
public:
    // Sets the printer to A4 portrait; the print dialog may still change it.
    explicit QtPrinter(QPrinter& printer);
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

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

    void newPage() override;
    void endDoc() override;

private:
    void checkValid() const;
    [[noreturn]] void fail(const char* what);
    void ensurePainting();
    void resetJob();
    const QFontMetricsF& metrics();
    void print(const QByteArray& text);
    void drawSegment(const QByteArray& segment);
    void endLine();

    QPrinter& m_printer;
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
