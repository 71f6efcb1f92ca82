#pragma once

struct mdlVariablen;

// The rules every typed character passes before the word-list box applies it.
namespace InputRules {

inline constexpr int kBackspace = 8;
inline constexpr int kLineFeed = 10;
inline constexpr int kEnter = 13;
inline constexpr int kSpace = 32;

// What a record may hold: the letters A-Z and a-z, the umlauts, ß and the space.
bool isRecordCharacter(int code);

// A record character or one of the editing keys Backspace, line feed and Enter.
bool isAccepted(int code);

// Runs the rules for a typed key code and returns the code the box applies: 0 drops the key, 8 is a
// Backspace, 13 and 10 insert a line break, anything else inserts that character.
// spaceBeforeCaret: the character right before the caret is a space and nothing is selected.
int keyPress(int code, mdlVariablen& state, bool boxEmpty, bool spaceBeforeCaret);

} // namespace InputRules
