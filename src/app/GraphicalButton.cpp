#include "app/GraphicalButton.h"

#include <QPainter>

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QColor GraphicalButton::pressedFace(const QColor& face)
{
    return face.darker(115);
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const bool pressed = isDown() || isChecked();
    const QRect all = rect();

    const QColor face = pal.color(QPalette::Active, QPalette::Button);
    painter.fillRect(all, pressed ? pressedFace(face) : face);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    if (pressed) {
        // A second line inside the top and left border reads as the face sinking in.
        painter.drawLine(1, 1, all.width() - 2, 1);
        painter.drawLine(1, 1, 1, all.height() - 2);
    }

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
