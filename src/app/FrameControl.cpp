#include "app/FrameControl.h"

#include "editor/DevicePixelPainter.h"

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
    const QPalette& pal = palette();
    QPainter(this).fillRect(rect(), pal.color(QPalette::Window));
    // Etched: a grey line with a white one below and to the right of it, on whole device pixels.
    {
        const QRect border = rect().adjusted(0, borderTop(), -2, -2);
        DevicePixelPainter device(this);
        device.drawOutline(border.translated(1, 1), Qt::white);
        device.drawOutline(border, QColor(128, 128, 128));
    }

    QPainter painter(this);
    const QFontMetrics fm = fontMetrics();
    const QRect caption(kCaptionLeft, 0, fm.horizontalAdvance(title()) + 2 * kCaptionPadding, fm.height());
    painter.fillRect(caption, pal.color(QPalette::Window));
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}
