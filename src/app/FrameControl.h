#pragma once

#include <QGroupBox>

// A frame that groups controls: its whole rectangle is one flat back colour (the palette's window colour),
// with an etched border whose top edge runs through the middle of the caption, so the border stays within
// the caption's height and never crosses the controls placed below it.
class FrameControl : public QGroupBox
{
    Q_OBJECT

public:
    FrameControl(const QString& caption, QWidget* parent);

    // The y of the border's top edge: the middle of the caption's line.
    int borderTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
