#pragma once

#include <QString>

class QWidget;

// Types a key script into a widget with real key events. Plain characters are typed as they are
// (umlauts included); these stand for keys: '\r' Enter, '\n' Ctrl+Enter, '\b' Backspace, '\t' Tab,
// '<' and '>' the arrow keys left and right, '^' Ctrl+A.
void typeKeys(QWidget* widget, const QString& script);

// One key press carrying a text, as a keyboard layout would send it.
void typeChar(QWidget* widget, QChar ch);
