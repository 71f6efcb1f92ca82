#pragma once

// The codes of the editing keys as an 8-bit text box hands them to its key-press handler: the word list's rules
// were written for that box, so the box here types these keys as it did, and the rules speak of keys by them.
namespace KeyCodes {

inline constexpr int kBackspace = 8;
// Ctrl+Enter. Not an Enter to the rules: it breaks the line where an Enter is refused, which is how the teacher
// makes an empty record.
inline constexpr int kLineFeed = 10;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
// Ctrl+Backspace types DEL, a control code.
inline constexpr int kDelete = 127;

} // namespace KeyCodes
