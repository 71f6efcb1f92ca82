#include "app/FormSurface.h"

#include <QPaintEvent>
#include <QPainter>

FormSurface::FormSurface(const QColor& backColor, const QPixmap& picture, QWidget* parent)
    : QWidget(parent), m_backColor(backColor), m_picture(picture)
{
}

void FormSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backColor);
    painter.drawPixmap(0, 0, m_picture);
}
