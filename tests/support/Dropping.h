#pragma once

#include <QString>

class QMimeData;
class QWidget;

// What the target made of a drag and drop.
struct DropOutcome
{
    bool entered = false; // the drag was taken (enter and move accepted): the drop cursor shows it
    bool dropped = false; // the drop itself was accepted

    bool taken() const { return entered && dropped; }
};

// Drags `data` onto the widget and drops it there, with real drag and drop events, as another program does.
DropOutcome dropOn(QWidget* target, const QMimeData& data);

// A local file dragged from a file manager and dropped on the widget.
DropOutcome dropFile(QWidget* target, const QString& path);
