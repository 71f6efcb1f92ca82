#include "editor/DevicePixelPainter.h"

#include <QTransform>
#include <QWidget>
#include <QtMath>

DevicePixelPainter::DevicePixelPainter(QWidget* widget)
    : m_painter(widget), m_size(widget->size()), m_offset(widget->mapTo(widget->window(), QPoint(0, 0))),
      m_ratio(widget->devicePixelRatioF()), m_lineWidth(qMax(1, qFloor(m_ratio + 0.25)))
{
    // From here on the painter's coordinates are the window's device pixels.
    QTransform toDevice;
    toDevice.translate(-m_offset.x(), -m_offset.y());
    toDevice.scale(1 / m_ratio, 1 / m_ratio);
    m_painter.setWorldTransform(toDevice);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

QPoint DevicePixelPainter::device(const QPoint& logical) const
{
    return QPoint(qRound((m_offset.x() + logical.x()) * m_ratio), qRound((m_offset.y() + logical.y()) * m_ratio));
}

void DevicePixelPainter::drawOutline(const QRect& rect, const QColor& color)
{
    const QPoint topLeft = device(rect.topLeft());
    const QPoint bottomRight = device(QPoint(rect.x() + rect.width(), rect.y() + rect.height()));
    const int w = bottomRight.x() - topLeft.x() + m_lineWidth;
    const int h = bottomRight.y() - topLeft.y() + m_lineWidth;
    m_painter.fillRect(QRect(topLeft.x(), topLeft.y(), w, m_lineWidth), color);
    m_painter.fillRect(QRect(topLeft.x(), bottomRight.y(), w, m_lineWidth), color);
    m_painter.fillRect(QRect(topLeft.x(), topLeft.y(), m_lineWidth, h), color);
    m_painter.fillRect(QRect(bottomRight.x(), topLeft.y(), m_lineWidth, h), color);
}

void DevicePixelPainter::drawBorder(const QColor& color)
{
    // The widget covers the device pixels from its top-left corner's up to, not including, those of the corner
    // beyond its bottom-right one.
    const QRect all(device(QPoint(0, 0)), device(QPoint(m_size.width(), m_size.height())) - QPoint(1, 1));
    m_painter.fillRect(QRect(all.left(), all.top(), all.width(), m_lineWidth), color);
    m_painter.fillRect(QRect(all.left(), all.bottom() - m_lineWidth + 1, all.width(), m_lineWidth), color);
    m_painter.fillRect(QRect(all.left(), all.top(), m_lineWidth, all.height()), color);
    m_painter.fillRect(QRect(all.right() - m_lineWidth + 1, all.top(), m_lineWidth, all.height()), color);
}

void DevicePixelPainter::drawLine(const QPoint& from, const QPoint& to, const QColor& color)
{
    const QPoint a = device(from);
    const QPoint b = device(to);
    if (a.x() == b.x() || a.y() == b.y()) {
        m_painter.fillRect(QRect(a, b).normalized().adjusted(0, 0, m_lineWidth - 1, m_lineWidth - 1), color);
        return;
    }
    // A cosmetic pen is as wide in device pixels whatever the transformation.
    QPen pen(color, m_lineWidth);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    m_painter.drawLine(a, b);
}
