#pragma once

#include <QString>

// Every question and error message of the program goes through this seam, so tests can answer them.
class MessageBoxes
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~MessageBoxes() = default;

    // Modal question titled "Sicherheitsabfrage" with the buttons Yes, the default, and No. Escape and the box's
    // close button answer `dismissed`: No, or Cancel where the command that asks stops on it.
    virtual Answer question(const QString& text, Answer dismissed) = 0;

    // Modal message titled "Fehler" with a single OK button.
    virtual void error(const QString& text) = 0;
};
