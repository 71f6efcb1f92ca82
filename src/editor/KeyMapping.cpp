#include "editor/KeyMapping.h"

#include "core/Cp1252.h"
#include "editor/KeyCodes.h"

namespace KeyMapping {

QList<int> codesOf(const QString& text)
{
    QList<int> codes;
    for (const char32_t cp : text.toUcs4()) {
        if (cp > 0xFFFF) {
            codes.append(kNoCode);
            continue;
        }
        codes.append(Cp1252::fromUnicode(QChar(char16_t(cp))));
    }
    return codes;
}

Typed map(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    Typed t;

    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        t.passThrough = true;
        return t;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter types a line feed, as in the 8-bit box: the rules let it break the line where they refuse an
        // Enter.
        if (!alt)
            t.codes = {ctrl ? KeyCodes::kLineFeed : KeyCodes::kEnter};
        return t;
    case Qt::Key_Backspace:
        // Ctrl+Backspace types DEL, which the rules refuse: Qt's own handling would delete a word past them.
        if (!alt)
            t.codes = {ctrl ? KeyCodes::kDelete : KeyCodes::kBackspace};
        return t;
    case Qt::Key_Escape:
        // Escape types its control code, as in the 8-bit box, so that the rules drop it like any other refused key
        // rather than Qt passing it on to the window.
        t.codes = {KeyCodes::kEscape};
        return t;
    default:
        break;
    }

    // Non-character keys (Delete, Home, arrows, function keys...) type nothing, whatever text the
    // platform attaches to them.
    if (key >= Qt::Key_Escape && key < Qt::Key_unknown) {
        t.passThrough = true;
        return t;
    }

    if (ctrl && !alt) {
        // Ctrl with a letter types the control codes 1..26 (Ctrl+H, Ctrl+J, Ctrl+M are 8, 10, 13).
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            t.codes = {key - Qt::Key_A + 1};
            return t;
        }
        t.passThrough = text.isEmpty();
        return t;
    }
    if (alt && !ctrl) {
        // Alt with a character belongs to the menus; it never types.
        t.passThrough = text.isEmpty();
        return t;
    }
    if (text.isEmpty()) {
        t.passThrough = true;
        return t;
    }
    t.codes = codesOf(text);
    return t;
}

} // namespace KeyMapping
