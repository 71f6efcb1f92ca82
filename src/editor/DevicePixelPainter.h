#pragma once

#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class QWidget;

// Paints lines on whole device pixels of the window at any scale. A one-pixel line at a fractional device position
// (at 125 % or 150 %) falls between pixels and may not be drawn at all; this painter places each line on the device
// pixel nearest to where the widget's logical coordinates put it, at least one device pixel wide.
class DevicePixelPainter
{
public:
    explicit DevicePixelPainter(QWidget* widget);

    QPainter& painter() { return m_painter; }

    // The width of a line in device pixels: one, or two from a scale of 1.75 on.
    int lineWidth() const { return m_lineWidth; }

    // The outline QPainter::drawRect draws for this rectangle of the widget with a 1 px pen: edges at x, x + width,
    // y and y + height.
    void drawOutline(const QRect& rect, const QColor& color);
    // A ring just inside the widget's own edges.
    void drawBorder(const QColor& color);
    // A straight line between two points of the widget, ends included.
    void drawLine(const QPoint& from, const QPoint& to, const QColor& color);
    // A wavy line from `left` to `right` whose crests lie on `top` (the widget's logical coordinates), `radius`
    // logical pixels from its middle line to a crest. Its waves start at `phaseLeft`, so that the waves under the
    // words of one line fall in step.
    void drawWave(qreal left, qreal right, qreal top, qreal radius, qreal phaseLeft, const QColor& color);

private:
    // Where a logical point of the widget lies, in device pixels of the window.
    QPoint device(const QPoint& logical) const;
    QPoint device(const QPointF& logical) const;
    // One stretch of wave in device pixels, as wide as a whole number of waves; made once per look.
    QPixmap wave(qreal radius, const QColor& color) const;

    QPainter m_painter;
    QSize m_size;
    QPoint m_offset; // the widget's place in its window, in logical pixels
    qreal m_ratio;
    int m_lineWidth;
    // The wave drawn last, for the words after it.
    QPixmap m_wave;
    qreal m_waveRadius = 0;
    QRgb m_waveColor = 0;
};
