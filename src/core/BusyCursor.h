#pragma once

// The wait cursor over the whole program while a long piece of work runs, from construction until restore() or
// the end of the scope. Restore it before any message box or dialog: the teacher is asked for something then.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();

    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void restore();

private:
    bool m_active = false;
};
