#pragma once

#include <QMargins>

class QWidget;

// The frame a window manager puts around a top-level window, known before the window is first shown.
// On X11 the window manager is asked for it (_NET_REQUEST_FRAME_EXTENTS) and answers in the window's
// _NET_FRAME_EXTENTS property; without a window manager the frame is empty. Other platforms say what they
// know through Qt.

// Creates the hidden window's native window and asks the window manager for the frame it will get.
void requestFrameExtents(QWidget* window);

// The frame's widths on each side, as far as the window manager has said; empty before its answer.
QMargins frameExtents(const QWidget* window);
