#include "files/ListForWriting.h"

#include "core/WordList.h"
#include "core/mdlVariablen.h"
#include "files/KwlCodec.h"

QByteArray takeListForWriting(const mdlVariablen& state, WordList& list)
{
    const QByteArray bytes = list.list();
    if (state.intLetzteTaste != 0)
        return bytes;
    const QByteArray shortened = KwlCodec::withoutTrailingLineBreak(bytes);
    if (shortened.size() != bytes.size())
        list.setList(shortened);
    return shortened;
}
