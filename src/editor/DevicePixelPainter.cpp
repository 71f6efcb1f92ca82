#include "editor/DevicePixelPainter.h"

#include <QPainterPath>
#include <QPixmapCache>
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

QPoint DevicePixelPainter::device(const QPointF& logical) const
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

QPixmap DevicePixelPainter::wave(qreal radius, const QColor& color) const
{
    const QString key = QStringLiteral("velmo-wave/%1/%2/%3").arg(color.rgba()).arg(radius).arg(m_lineWidth);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Half a wave a little wider than the wave is high reads as a wave rather than a zigzag; whole pixels, so that
    // the stretches join without a seam.
    const int halfWave = qMax(2, qRound(radius * 1.6));
    const int waves = qMax(1, 50 / halfWave);
    pixmap = QPixmap(waves * 2 * halfWave, qCeil(2 * radius));
    pixmap.fill(Qt::transparent);
    // Curves drawn towards points a radius off the middle line reach half-way there: a gentle wave.
    QPainterPath path;
    path.moveTo(0, radius);
    for (int i = 0; i < 2 * waves; ++i) {
        const qreal x = i * halfWave;
        path.quadTo(x + halfWave / 2.0, i % 2 == 0 ? 0 : 2 * radius, x + halfWave, radius);
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, qMin<qreal>(m_lineWidth, 0.8 * radius), Qt::SolidLine, Qt::SquareCap));
    painter.drawPath(path);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void DevicePixelPainter::drawWave(qreal left, qreal right, qreal top, qreal radius, qreal phaseLeft,
                                  const QColor& color)
{
    // Whole or half device pixels from the middle line to a crest, at least one, so that it stays a wave at any
    // scale.
    const qreal deviceRadius = qMax<qreal>(1, qFloor(radius * m_ratio * 2) / 2.0);
    if (m_wave.isNull() || deviceRadius != m_waveRadius || color.rgba() != m_waveColor) {
        m_wave = wave(deviceRadius, color);
        m_waveRadius = deviceRadius;
        m_waveColor = color.rgba();
    }
    const QPixmap& pattern = m_wave;
    const QPoint from = device(QPointF(left, top));
    const QPoint to = device(QPointF(right, top));
    if (to.x() <= from.x())
        return;
    m_painter.setBrushOrigin(QPoint(device(QPointF(phaseLeft, top)).x(), from.y()));
    m_painter.fillRect(QRect(from.x(), from.y(), to.x() - from.x(), pattern.height()), QBrush(pattern));
}
