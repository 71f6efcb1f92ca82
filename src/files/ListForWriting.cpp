#include "files/ListForWriting.h"

#include "core/EditorState.h"
#include "core/WordList.h"
#include "files/KwlCodec.h"

QByteArray takeListForWriting(const EditorState& state, WordList& list, const QByteArray& taken)
{
    if (state.lastKey != 0)
        return taken;
    const QByteArray shortened = KwlCodec::withoutTrailingLineBreak(taken);
    // The box is shortened only while it still holds what was taken.
    if (shortened.size() != taken.size() && list.list() == taken)
        list.setList(shortened);
    return shortened;
}
