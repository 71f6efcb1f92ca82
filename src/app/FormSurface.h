#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The client area of a window: its back colour with a picture drawn unscaled at the top-left corner.
// Enlarging the window only shows more back colour.
class FormSurface : public QWidget
{
    Q_OBJECT

public:
    FormSurface(const QColor& backColor, const QPixmap& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backColor;
    QPixmap m_picture;
};
