// What a test needs from an X server that xdotool cannot do:
//   x11_helper close-window <id>      asks a window to close as a window manager does (WM_DELETE_WINDOW)
//   x11_helper add-keys <keysym>...   binds each keysym to a free key code for good, so typing it needs no
//                                     temporary rebinding that a busy program could read too late
//   x11_helper geometry <id>          prints the window's client area on the screen: x y width height
//   x11_helper frame <id>             prints the window manager's frame around it (_NET_FRAME_EXTENTS):
//                                     left right top bottom, or "none" when the window has no such property
//   x11_helper count <x> <y> <w> <h> <r> <g> <b>
//                                     prints how many pixels of that screen rectangle have exactly this colour
//   x11_helper longest-run <x> <y> <w> <h> <r> <g> <b>
//                                     prints the longest horizontal run of pixels in the rectangle that differ
//                                     from this colour: a line drawn across text shows as a long run
//   x11_helper pixel <x> <y>          prints the colour of one screen pixel: r g b
//   x11_helper darkest <x> <y> <w> <h>
//                                     prints the darkest colour in the rectangle (least r + g + b): r g b
//   x11_helper edges <x> <y> <w> <h> <rings>
//                                     reads the rectangle once and prints, for each ring of pixels from its
//                                     outer edge inwards, the colour of its top, left, bottom and right edge
//                                     (corners left out) as rrggbb, or "mixed" where an edge is not one colour
// Pixels are read from the screen as it is shown (the root window), like a screenshot. DISPLAY names the X
// server.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

bool printGeometry(Display* display, const char* id)
{
    const Window window = std::strtoul(id, nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
    return true;
}

bool printFrame(Display* display, const char* id)
{
    const Window window = std::strtoul(id, nullptr, 0);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
        Success)
        return false;
    if (type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* v = reinterpret_cast<const long*>(data);
        std::printf("%ld %ld %ld %ld\n", v[0], v[1], v[2], v[3]);
    } else {
        std::printf("none\n");
    }
    if (data)
        XFree(data);
    return true;
}

int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Calls visit(x, y, r, g, b) for every pixel of the screen rectangle, row by row.
bool forEachPixel(Display* display, int x, int y, int w, int h,
                  const std::function<void(int, int, int, int, int)>& visit)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11_helper: cannot read the screen rectangle %d,%d %dx%d\n", x, y, w, h);
        return false;
    }
    const int rs = shiftOf(image->red_mask);
    const int gs = shiftOf(image->green_mask);
    const int bs = shiftOf(image->blue_mask);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            visit(col, row, int((p & image->red_mask) >> rs), int((p & image->green_mask) >> gs),
                  int((p & image->blue_mask) >> bs));
        }
    }
    XDestroyImage(image);
    return true;
}

bool printEdges(Display* display, int x, int y, int w, int h, int rings)
{
    std::vector<long> pixels(std::size_t(w) * std::size_t(h));
    if (!forEachPixel(display, x, y, w, h, [&](int col, int row, int r, int g, int b) {
            pixels[std::size_t(row) * std::size_t(w) + std::size_t(col)] = (long(r) << 16) | (g << 8) | b;
        }))
        return false;
    auto edge = [&](int x0, int y0, int dx, int dy, int length) {
        const long first = pixels[std::size_t(y0) * std::size_t(w) + std::size_t(x0)];
        for (int n = 1; n < length; ++n) {
            if (pixels[std::size_t(y0 + n * dy) * std::size_t(w) + std::size_t(x0 + n * dx)] != first)
                return std::string("mixed");
        }
        char text[8];
        std::snprintf(text, sizeof text, "%06lx", first);
        return std::string(text);
    };
    for (int ring = 0; ring < rings; ++ring) {
        const int across = w - 2 * rings;
        const int down = h - 2 * rings;
        std::printf("%d %s %s %s %s\n", ring, edge(rings, ring, 1, 0, across).c_str(),
                    edge(ring, rings, 0, 1, down).c_str(), edge(rings, h - 1 - ring, 1, 0, across).c_str(),
                    edge(w - 1 - ring, rings, 0, 1, down).c_str());
    }
    return true;
}

bool pixelCommand(Display* display, const char* command, int argc, char* argv[])
{
    int v[7] = {};
    for (int n = 0; n < argc && n < 7; ++n)
        v[n] = std::atoi(argv[n]);
    if (std::strcmp(command, "pixel") == 0) {
        return forEachPixel(display, v[0], v[1], 1, 1,
                            [](int, int, int r, int g, int b) { std::printf("%d %d %d\n", r, g, b); });
    }
    if (std::strcmp(command, "darkest") == 0) {
        int best[3] = {255, 255, 255};
        const bool ok = forEachPixel(display, v[0], v[1], v[2], v[3], [&](int, int, int r, int g, int b) {
            if (r + g + b < best[0] + best[1] + best[2]) {
                best[0] = r;
                best[1] = g;
                best[2] = b;
            }
        });
        std::printf("%d %d %d\n", best[0], best[1], best[2]);
        return ok;
    }
    if (std::strcmp(command, "edges") == 0)
        return printEdges(display, v[0], v[1], v[2], v[3], v[4]);
    const int r0 = v[4];
    const int g0 = v[5];
    const int b0 = v[6];
    if (std::strcmp(command, "count") == 0) {
        long count = 0;
        const bool ok = forEachPixel(display, v[0], v[1], v[2], v[3], [&](int, int, int r, int g, int b) {
            if (r == r0 && g == g0 && b == b0)
                ++count;
        });
        std::printf("%ld\n", count);
        return ok;
    }
    int longest = 0;
    int run = 0;
    const bool ok = forEachPixel(display, v[0], v[1], v[2], v[3], [&](int col, int, int r, int g, int b) {
        if (col == 0)
            run = 0;
        run = (r == r0 && g == g0 && b == b0) ? 0 : run + 1;
        longest = std::max(longest, run);
    });
    std::printf("%d\n", longest);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* command = argc >= 2 ? argv[1] : "";
    const bool close = argc == 3 && std::strcmp(command, "close-window") == 0;
    const bool keys = argc >= 3 && std::strcmp(command, "add-keys") == 0;
    const bool window = argc == 3 && (std::strcmp(command, "geometry") == 0 || std::strcmp(command, "frame") == 0);
    const bool pixels = (argc == 4 && std::strcmp(command, "pixel") == 0) ||
                        (argc == 6 && std::strcmp(command, "darkest") == 0) ||
                        (argc == 7 && std::strcmp(command, "edges") == 0) ||
                        (argc == 9 && (std::strcmp(command, "count") == 0 || std::strcmp(command, "longest-run") == 0));
    if (!close && !keys && !window && !pixels) {
        std::fprintf(stderr, "usage: x11_helper close-window <id> | add-keys <keysym>... | geometry <id> | frame <id>\n"
                             "       | count|longest-run <x> <y> <w> <h> <r> <g> <b> | pixel <x> <y>\n"
                             "       | darkest <x> <y> <w> <h> | edges <x> <y> <w> <h> <rings>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_helper: cannot open the display\n");
        return 1;
    }
    bool ok = false;
    if (close)
        ok = closeWindow(display, argv[2]);
    else if (keys)
        ok = addKeys(display, argc - 2, argv + 2);
    else if (std::strcmp(command, "geometry") == 0)
        ok = printGeometry(display, argv[2]);
    else if (std::strcmp(command, "frame") == 0)
        ok = printFrame(display, argv[2]);
    else
        ok = pixelCommand(display, command, argc - 2, argv + 2);
    XSync(display, False);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
