#include "files/ListForWriting.h"

#include "core/mdlVariablen.h"
#include "editor/WordListBox.h"
#include "files/KwlCodec.h"

QByteArray takeListForWriting(const mdlVariablen& state, WordListBox& box)
{
    const QByteArray list = box.list();
    if (state.intLetzteTaste != 0)
        return list;
    const QByteArray shortened = KwlCodec::withoutTrailingLineBreak(list);
    if (shortened.size() != list.size())
        box.setList(shortened);
    return shortened;
}
