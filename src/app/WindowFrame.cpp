/*
 * Finds the frame a window manager puts around a top-level window. On X11 it asks the window
 * manager with a client message and reads the window's frame-extents property; elsewhere it takes
 * Qt's frame margins. On X11 frameExtents stays empty until requestFrameExtents has asked and the
 * answer has arrived.
 */
#include "app/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* x11Display()
{
    // Null when no application exists or it does not run on X11; both functions then take their
    // non-X11 path.
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

void requestFrameExtents(QWidget* window)
{
    Display* display = x11Display();
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window->winId());
    event.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    // Client messages for the window manager go to the root window with the substructure masks;
    // the flush sends the request at once.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(display);
}

QMargins frameExtents(const QWidget* window)
{
    Display* display = x11Display();
    if (!display)
        return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!window->internalWinId())
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, Window(window->internalWinId()), XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                           0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    QMargins margins;
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
        // Format 32 arrives as longs: left, right, top, bottom.
        const auto* values = reinterpret_cast<const long*>(data);
        // QMargins takes left, top, right, bottom, so the second and third values change places.
        margins = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    if (data)
        XFree(data);
    return margins;
}
