#pragma once

#include "core/TextBound.h"
#include "files/FileError.h"

#include <QByteArray>
#include <optional>

// The .kwl word-list file: one byte per character of the list, its Windows-1252 code plus a fixed offset, and
// nothing else. The student program reads the same layout, so writer and reader must follow it byte for byte.
namespace KwlCodec {

// 1 and 2 are the only offsets that keep 252 (ü) within a byte and do not shift LF onto CR.
inline constexpr int kOffset = 1;
inline constexpr int kMaxLength = TextBound::kMaxWordListLength;

// KwlTooLong above kMaxLength characters; Unstorable when a code plus the offset exceeds 255 or lands on CR,
// which the reader would take for a line end.
FileError check(const QByteArray& list);

// Precondition: check(list) has not failed.
QByteArray encode(const QByteArray& list);

// The reader, fed the file in chunks, so a file of any size is read in bounded memory and given up on as soon as
// it can no longer decode. It reads the file as text lines (ending at CR LF or a lone CR, both dropped; a lone LF
// stays a byte), joins them and shifts every byte back. It fails above kMaxLength joined bytes or on a byte below
// the offset.
class Decoder
{
public:
    // False once the read has failed; later chunks are ignored.
    bool feed(const char* data, qsizetype size);
    std::optional<QByteArray> finish() const;

private:
    QByteArray m_list;
    bool m_afterCr = false;
    bool m_failed = false;
};

// Shortening step before save and export while no key has passed and no import was started: the list is expected
// to end with the CR LF of an empty last record. Only that is removed; any other ending is left alone, so a list
// that was opened and saved again loses no letters.
QByteArray withoutTrailingLineBreak(const QByteArray& list);

} // namespace KwlCodec
