#pragma once

#include <map>
#include <string>

// A connection of its own to an X server, from outside the windows it measures: it types keys through XTest and
// notices the repaints of windows through X Damage, all on one clock. Kept free of Qt, whose names the X headers
// would clash with.
class XProbe
{
public:
    enum class Key { Letter, Backspace }; // the letter a and Backspace

    // Opens the display (":1", say); problem() says why when that fails or an extension is missing.
    explicit XProbe(const std::string& display);
    ~XProbe();

    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool ok() const { return m_display != nullptr && m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

    // Raises the window, gives it the keyboard and waits until it has drawn nothing for quietMs; false when it
    // keeps drawing past timeoutMs.
    bool focus(unsigned long window, int quietMs, int timeoutMs);
    // Waits until the window has drawn nothing for quietMs.
    bool waitQuiet(unsigned long window, int quietMs, int timeoutMs);
    // Presses and releases the key and returns the milliseconds until the window's next repaint reaches the server;
    // negative when none came within timeoutMs.
    double typeUntilRepaint(unsigned long window, Key key, int timeoutMs);

private:
    unsigned long damageOf(unsigned long window);
    // Forgets what the window has drawn so far and makes sure the server has done so before anything follows.
    void rearm(unsigned long window);
    // Waits for the window's next damage event; false after timeoutMs.
    bool waitForDamage(unsigned long window, int timeoutMs);

    struct _XDisplay* m_display = nullptr;
    int m_damageEvent = 0;
    std::map<unsigned long, unsigned long> m_damages;
    std::string m_problem;
};
