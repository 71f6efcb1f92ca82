#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The bounds every way into the list shares (typing, paste, drop, import, open): text that would pass one of them
// is refused whole, before anything changes.
namespace TextBound {

// The whole list, in characters (a line break counts two). Chosen from measurement: pasting, dropping or importing
// a list this long into the empty box of an optimised build takes about half a second of processor time, most of
// it Qt laying the text out; that grows with the length. It is 48 times what a .kwl file can hold, and room for
// 100,000 records of ten letters.
inline constexpr qint64 kMaxListLength = 3 * 512 * 1024;
// The most characters a .kwl file holds: the student program reads its length as a signed 16-bit number.
inline constexpr int kMaxWordListLength = 32766;
// One record: a longer one would never fit a .kwl file. Very long lines also make the box slow to lay out while
// the caret stands in them.
inline constexpr int kMaxLineLength = kMaxWordListLength;

enum class Problem {
    None,
    ListTooLong, // the list would have more than kMaxListLength characters
    LineTooLong, // a record would have more than kMaxLineLength characters
};

// What inserting `inserted` (list bytes, records separated by CR LF) somewhere in a list does to the bounds.
// `listLength` is the list's length without the text the insertion replaces; `head` the characters of the record
// before the insertion point, `tail` those after it, both without what is replaced. The first inserted record
// joins the head, the last one the tail.
Problem checkInsertion(qint64 listLength, qint64 head, qint64 tail, QByteArrayView inserted);

} // namespace TextBound
