#pragma once

struct EditorState;

// The rules every typed character passes before the word-list box applies it.
namespace InputRules {

// A record character or one of the editing keys Backspace, line feed and Enter.
bool isAccepted(int code);

// A typed key as the box hands it over: the key's code and what the rules need to know about the box then.
struct TypedKey
{
    int code = 0; // Windows-1252 code of the key
    bool boxEmpty = false;
    int codeBeforeCaret = -1; // list code of the character right before the caret, -1 at the start
    bool selection = false;   // text is selected
};

// Runs the rules for a typed key and returns the code the box applies: 0 drops the key, 8 is a Backspace, 13 and
// 10 insert a line break, anything else inserts that character. The last key comes from the state.
int keyPress(const TypedKey& key, EditorState& state);

} // namespace InputRules
