#pragma once

#include <QByteArray>

// What the record counter must show for a list, worked out from the list itself: the window counts from the box's
// lines instead, so this is the independent answer tests compare it with.
namespace RecordOracle {

// 1 plus the number of carriage returns: every line is a record, an empty last one included, and a lone CR (shown
// as a mark) ends one too.
inline int count(const QByteArray& list)
{
    return 1 + int(list.count('\r'));
}

} // namespace RecordOracle
