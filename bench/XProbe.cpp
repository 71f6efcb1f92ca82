#include "XProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <chrono>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

XProbe::XProbe(const std::string& display) : m_display(XOpenDisplay(display.c_str()))
{
    if (!m_display) {
        m_problem = "cannot open the X display " + display;
        return;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor))
        m_problem = "the X server has no XTest";
    else if (!XDamageQueryExtension(m_display, &m_damageEvent, &errorBase))
        m_problem = "the X server has no X Damage";
}

XProbe::~XProbe()
{
    // Closing frees the damage objects; those of a window gone already went with it.
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long XProbe::damageOf(unsigned long window)
{
    const auto it = m_damages.find(window);
    if (it != m_damages.end())
        return it->second;
    // One event whenever the window's damage turns from nothing to something: after each rearm, the first drawing.
    const Damage damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
    m_damages[window] = damage;
    return damage;
}

void XProbe::rearm(unsigned long window)
{
    XDamageSubtract(m_display, damageOf(window), None, None);
    XSync(m_display, False);
    // Events that came before the subtraction speak of drawing already forgotten.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
    }
}

bool XProbe::waitForDamage(unsigned long window, int timeoutMs)
{
    const Clock::time_point start = Clock::now();
    for (;;) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_damageEvent + XDamageNotify &&
                reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == window)
                return true;
        }
        const int left = timeoutMs - int(msSince(start));
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&fd, 1, left);
    }
}

bool XProbe::waitQuiet(unsigned long window, int quietMs, int timeoutMs)
{
    const Clock::time_point start = Clock::now();
    do {
        rearm(window);
        if (!waitForDamage(window, quietMs))
            return true;
    } while (msSince(start) < timeoutMs);
    return false;
}

bool XProbe::focus(unsigned long window, int quietMs, int timeoutMs)
{
    XRaiseWindow(m_display, window);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
    return waitQuiet(window, quietMs, timeoutMs);
}

double XProbe::typeUntilRepaint(unsigned long window, Key key, int timeoutMs)
{
    const KeyCode code = XKeysymToKeycode(m_display, key == Key::Letter ? XK_a : XK_BackSpace);
    if (code == 0)
        return -1.0;
    rearm(window);
    const Clock::time_point start = Clock::now();
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
    return waitForDamage(window, timeoutMs) ? msSince(start) : -1.0;
}
