#include "app/GraphicalButton.h"

#include "editor/DevicePixelPainter.h"

#include <QPainter>

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QColor GraphicalButton::pressedFace(const QColor& face)
{
    return face.darker(115);
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    const QPalette& pal = palette();
    const bool pressed = isDown() || isChecked();
    const QRect all = rect();

    const QColor face = pal.color(QPalette::Active, QPalette::Button);
    QPainter(this).fillRect(all, pressed ? pressedFace(face) : face);
    // The border on whole device pixels, so that no edge falls between them at a fractional scale.
    {
        DevicePixelPainter device(this);
        const QColor border(64, 64, 64);
        device.drawBorder(border);
        if (pressed) {
            // A second line inside the top and left border reads as the face sinking in.
            device.drawLine(QPoint(1, 1), QPoint(all.width() - 2, 1), border);
            device.drawLine(QPoint(1, 1), QPoint(1, all.height() - 2), border);
        }
    }

    QPainter painter(this);

    QRect textRect = all.adjusted(4, 2, -4, -2);
    if (pressed)
        textRect.translate(1, 1);
    // Disabled, only the caption greys; the face keeps the colour the window gave it.
    painter.setPen(isEnabled() ? pal.color(QPalette::Active, QPalette::ButtonText) : QColor(128, 128, 128));
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        QPen dotted(pal.color(QPalette::Active, QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(all.adjusted(3, 3, -4, -4));
    }
}
