#include "files/ListForWriting.h"

#include "core/WordList.h"
#include "core/mdlVariablen.h"
#include "files/KwlCodec.h"

QByteArray takeListForWriting(const mdlVariablen& state, WordList& list, const QByteArray& taken)
{
    if (state.intLetzteTaste != 0)
        return taken;
    const QByteArray shortened = KwlCodec::withoutTrailingLineBreak(taken);
    // The box is shortened only while it still holds what was taken.
    if (shortened.size() != taken.size() && list.list() == taken)
        list.setList(shortened);
    return shortened;
}
