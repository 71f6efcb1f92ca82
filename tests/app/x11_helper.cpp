// What a test needs from an X server that xdotool cannot do:
//   x11_helper close-window <id>      asks a window to close as a window manager does (WM_DELETE_WINDOW)
//   x11_helper add-keys <keysym>...   binds each keysym to a free key code for good, so typing it needs no
//                                     temporary rebinding that a busy program could read too late
//   x11_helper red-pixels <id> <x> <y> <w> <h>
//                                     counts the strongly red pixels of an area of a window and prints
//                                     "<count> <left> <top> <right> <bottom>" (their bounding box), or "0"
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

int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    while (!(mask & 1)) {
        mask >>= 1;
        pixel >>= 1;
    }
    return int((pixel & mask) * 255 / mask);
}

bool redPixels(Display* display, char* args[])
{
    const Window window = std::strtoul(args[0], nullptr, 0);
    const int x = std::atoi(args[1]);
    const int y = std::atoi(args[2]);
    const int w = std::atoi(args[3]);
    const int h = std::atoi(args[4]);
    XImage* image = XGetImage(display, window, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11_helper: cannot read the window's pixels\n");
        return false;
    }
    int count = 0;
    int left = w, top = h, right = -1, bottom = -1;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            // Red enough for a mark drawn in pure red, even where antialiasing blends it with the white below;
            // the record checks' soft backgrounds are far lighter.
            if (channel(p, image->red_mask) >= 160 && channel(p, image->green_mask) <= 110 &&
                channel(p, image->blue_mask) <= 110) {
                ++count;
                left = i < left ? i : left;
                top = j < top ? j : top;
                right = i > right ? i : right;
                bottom = j > bottom ? j : bottom;
            }
        }
    }
    XDestroyImage(image);
    if (count == 0)
        std::printf("0\n");
    else
        std::printf("%d %d %d %d %d\n", count, x + left, y + top, x + right, y + bottom);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close-window") == 0;
    const bool keys = argc >= 3 && std::strcmp(argv[1], "add-keys") == 0;
    const bool red = argc == 7 && std::strcmp(argv[1], "red-pixels") == 0;
    if (!close && !keys && !red) {
        std::fprintf(stderr, "usage: x11_helper close-window <id> | add-keys <keysym>... | red-pixels <id> <x> <y> <w> "
                             "<h>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_helper: cannot open the display\n");
        return 1;
    }
    const bool ok = close ? closeWindow(display, argv[2])
                    : red ? redPixels(display, argv + 2)
                          : addKeys(display, argc - 2, argv + 2);
    XSync(display, False);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
