#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QTextEdit>

class QPoint;
class QTextBlock;

// Marks that another check adds to the lines in view of the word-list box, drawn and explained together with
// the record checks' own, so that the box has one set of marks and one tooltip.
class LineMarks
{
public:
    virtual ~LineMarks() = default;

    // Adds the marks of one line in view.
    virtual void addMarks(const QTextBlock& block, QList<QTextEdit::ExtraSelection>& selections) = 0;

    // The tooltip for a point of the box's viewport and the area of the viewport it holds for; empty when the
    // point shows none of these marks.
    virtual QString toolTipAt(const QPoint& pos, QRect& area) = 0;
};
