#include "editor/InputRules.h"

#include "core/EditorState.h"
#include "core/RecordAlphabet.h"
#include "editor/KeyCodes.h"

namespace InputRules {

using namespace KeyCodes;

bool isAccepted(int code)
{
    return code == kBackspace || code == kLineFeed || code == kEnter || RecordAlphabet::containsCode(code);
}

int keyPress(const TypedKey& key, EditorState& state)
{
    int k = isAccepted(key.code) ? key.code : 0;
    const int last = state.lastKey;

    if (k == kSpace && last == kSpace)
        k = 0;
    if (k == kSpace && last == 0)
        k = 0;

    if (k == kEnter) {
        // An Enter right after a space takes the space back, but only while the caret still stands
        // behind a space: after a click elsewhere it must not delete a letter.
        if (last == kSpace && !key.selection && key.codeBeforeCaret == kSpace)
            k = kBackspace;
        if (k == kEnter && last == kEnter)
            k = 0;
    }

    if (k > 0) {
        state.document.setModified(true);
        state.lastKey = k;
    }

    // Only after the marking: an Enter refused because the box is empty still counts as a change and as the last
    // key, so that a space typed next is taken as the first character of the list.
    if (key.boxEmpty && k == kEnter) {
        k = 0;
        state.lastKey = kEnter;
    }
    return k;
}

} // namespace InputRules
