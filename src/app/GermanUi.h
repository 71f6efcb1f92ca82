#pragma once

class QTranslator;

// Loads Qt's own German translations, so standard dialogs and message-box buttons speak German.
// Returns the installed translator, or nullptr when none could be loaded.
QTranslator* installGermanTranslations();
