#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Thrown by a printer when it cannot be set up or refuses an operation.
class PrinterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Page printer with a user scale and a print position: the operations that printing a word list needs.
// Positions are in user units; after setScaleMillimetres() they are millimetres until a scale extent is set.
// Text is Windows-1252; a CR (13) inside printed text ends the line.
class Printer
{
public:
    virtual ~Printer() = default;

    virtual void setScaleMillimetres() = 0;
    // Extent of the printable area in user units, replacing the millimetre unit.
    virtual void setScaleHeight(double units) = 0;
    virtual void setScaleWidth(double units) = 0;

    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;

    // Text at the current position, then a line end: x to 0, y down by one line height.
    virtual void printLine(const QByteArray& text) = 0;
    // Text at the current position; x moves past it, y stays.
    virtual void printText(const QByteArray& text) = 0;

    // The job's name in the printing system (its queue, a PDF printer's file name). Set before the first page.
    virtual void setDocumentName(const QString& name) = 0;

    // Ends the page; the position returns to (0, 0).
    virtual void newPage() = 0;
    // Sends the job to the printer.
    virtual void endDoc() = 0;
    // Discards the job begun so far: nothing of it reaches the printer. Never throws.
    virtual void abort() = 0;

    // Whether the printing system answers within a few seconds. Asked before the print dialog, whose printer
    // lookup would otherwise wait minutes on a printing system that does not answer.
    virtual bool systemAnswers() = 0;
};
