#pragma once

#include <QStringView>

// Vulgar and offensive German words, which the dictionaries hold too, and which a list for children must never get
// from a suggestion. Applies to what the spelling check offers only, never to what a teacher types.
namespace BlockedWords {

// Whether the word is one of them, or a compound or form made from one (Arschloch, Scheißkerl), whatever its
// capitals; ss and ß count as one.
bool blocked(QStringView word);

} // namespace BlockedWords
