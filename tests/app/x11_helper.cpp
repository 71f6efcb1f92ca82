// The two things a test needs from an X server that xdotool cannot do:
//   x11_helper close-window <id>      asks a window to close as a window manager does (WM_DELETE_WINDOW)
//   x11_helper add-keys <keysym>...   binds each keysym to a free key code for good, so typing it needs no
//                                     temporary rebinding that a busy program could read too late
// DISPLAY names the X server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool closeWindow(Display* display, const char* id)
{
    const Window window = std::strtoul(id, nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return XSendEvent(display, window, False, NoEventMask, &event) != 0;
}

bool addKeys(Display* display, int count, char* names[])
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perCode);
    int code = last;
    for (int n = 0; n < count; ++n) {
        const KeySym sym = XStringToKeysym(names[n]);
        if (sym == NoSymbol) {
            std::fprintf(stderr, "x11_helper: unknown keysym %s\n", names[n]);
            XFree(map);
            return false;
        }
        // Free codes are searched from the top, where keyboards leave them empty.
        while (code >= first && map[(code - first) * perCode] != NoSymbol)
            --code;
        if (code < first) {
            std::fprintf(stderr, "x11_helper: no free key code for %s\n", names[n]);
            XFree(map);
            return false;
        }
        KeySym syms[2];
        XConvertCase(sym, &syms[0], &syms[1]); // plain and with Shift
        XChangeKeyboardMapping(display, code, 2, syms, 1);
        --code;
    }
    XFree(map);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close-window") == 0;
    const bool keys = argc >= 3 && std::strcmp(argv[1], "add-keys") == 0;
    if (!close && !keys) {
        std::fprintf(stderr, "usage: x11_helper close-window <id> | add-keys <keysym>...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_helper: cannot open the display\n");
        return 1;
    }
    const bool ok = close ? closeWindow(display, argv[2]) : addKeys(display, argc - 2, argv + 2);
    XSync(display, False);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
