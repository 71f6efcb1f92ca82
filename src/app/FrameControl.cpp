#include "app/FrameControl.h"

#include <QPainter>

namespace {
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;
} // namespace

FrameControl::FrameControl(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

int FrameControl::borderTop() const
{
    return fontMetrics().height() / 2;
}

void FrameControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));

    // Etched: a grey line with a white one below and to the right of it.
    const QRect border = rect().adjusted(0, borderTop(), -2, -2);
    painter.setPen(Qt::white);
    painter.drawRect(border.translated(1, 1));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border);

    const QFontMetrics fm = fontMetrics();
    const QRect caption(kCaptionLeft, 0, fm.horizontalAdvance(title()) + 2 * kCaptionPadding, fm.height());
    painter.fillRect(caption, pal.color(QPalette::Window));
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}
