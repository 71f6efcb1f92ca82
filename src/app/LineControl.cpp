#include "app/LineControl.h"

#include "editor/DevicePixelPainter.h"

#include <QRect>

LineControl::LineControl(QPoint from, QPoint to, QWidget* parent) : QWidget(parent), m_from(from), m_to(to)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                      QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y()))));
}

void LineControl::paintEvent(QPaintEvent*)
{
    DevicePixelPainter device(this);
    device.drawLine(m_from - pos(), m_to - pos(), Qt::black);
}
