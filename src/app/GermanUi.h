#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

class QTranslator;

// Loads Qt's own German translations, so standard dialogs and message-box buttons speak German.
// Returns the installed translator, or nullptr when none could be loaded.
QTranslator* installGermanTranslations();

// Qt takes its system locale, which formats the file dialog's sizes and dates, from LC_ALL, LANG and LANGUAGE
// once, while the application object is built. From construction until restoreMachineLocale() these say German
// (Germany), so build the QApplication in between; then the machine's own values come back, for the C library and
// for any child process, whether or not a German locale is installed there.
class GermanSystemLocale
{
public:
    GermanSystemLocale();
    ~GermanSystemLocale();
    GermanSystemLocale(const GermanSystemLocale&) = delete;
    GermanSystemLocale& operator=(const GermanSystemLocale&) = delete;

    void restoreMachineLocale();

private:
    struct Variable
    {
        const char* name;
        std::optional<QByteArray> value;
    };
    std::vector<Variable> m_saved;
};
