#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

// Converts between the word list (Windows-1252 bytes, records separated by CR LF) and the text the box
// shows. A CR or LF outside a CR LF pair is kept as a visible mark, so the conversion is exact both ways.
namespace TextModel {

inline constexpr QChar kCrMark{char16_t(0x240D)};
inline constexpr QChar kLfMark{char16_t(0x240A)};

// Box text for setPlainText: line breaks as '\n'.
QString toBox(const QByteArray& list);

// The list held by the box; '\n' and the paragraph separator are line breaks. Characters without a
// Windows-1252 code become '?'.
QByteArray fromBox(QStringView boxText);

// Pasted or dropped text: every kind of line end becomes CR LF; characters without a code become '?'.
QByteArray fromPasted(QStringView text);

// The character the box shows for a code other than CR and LF.
QChar boxChar(unsigned char code);

} // namespace TextModel
