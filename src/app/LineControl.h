#pragma once

#include <QPoint>
#include <QWidget>

// A straight 1 px line between two points of its parent, drawn in the default line colour.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(QPoint from, QPoint to, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from;
    QPoint m_to;
};
