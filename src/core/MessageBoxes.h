#pragma once

#include <QString>

// Every question and error message of the program goes through this seam, so tests can answer them.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    // Modal Yes/No question titled "Sicherheitsabfrage"; true for Yes.
    virtual bool question(const QString& text) = 0;

    // Modal message titled "Fehler" with a single OK button.
    virtual void error(const QString& text) = 0;
};
