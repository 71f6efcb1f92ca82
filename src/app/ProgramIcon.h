#pragma once

#include <QIcon>

// The program's icon at every size the package installs into the hicolor theme, so a dock, a task switcher or
// a window title bar each takes the size it draws instead of scaling up the smallest.
QIcon programIcon();

// The name of the desktop entry (without ".desktop"), by which the desktop matches the window to its launcher.
extern const char* const kDesktopFileName;
