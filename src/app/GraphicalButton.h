#pragma once

#include <QPushButton>

// A command button in the graphical style: its face is the palette's button colour, flat, inside a thin
// dark border. Pressed, the face darkens and the caption moves down and right by one pixel; with the
// keyboard focus a dotted rectangle lies inside the border. Disabled, the face keeps its colour and the
// caption is grey.
class GraphicalButton : public QPushButton
{
    Q_OBJECT

public:
    GraphicalButton(const QString& caption, QWidget* parent);

    // The face while the button is held down.
    static QColor pressedFace(const QColor& face);

protected:
    void paintEvent(QPaintEvent* event) override;
};
