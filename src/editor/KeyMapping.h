#pragma once

#include <QList>
#include <QString>
#include <Qt>

// Turns a key press into the Windows-1252 codes it types, the way an 8-bit text box sees them.
namespace KeyMapping {

inline constexpr int kNoCode = -1; // a typed character without a Windows-1252 code

struct Typed
{
    // True for keys that type nothing (arrows, Delete, Home, Tab, shortcuts without text): the box
    // handles them itself and no rule applies.
    bool passThrough = false;
    QList<int> codes; // codes to run through the rules, in order; may be empty (key dropped)
};

Typed map(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// Codes of committed text (input methods, compose sequences), one per character.
QList<int> codesOf(const QString& text);

} // namespace KeyMapping
