#pragma once

#include <QString>
#include <QStringView>

// A word's sound as a key of digits: the Kölner Phonetik (Hans Joachim Postel, 1969), which gives words that sound
// alike in German one key, after three steps that make it hear as a child writes: qu as kw, pf as f, and an r
// after a vowel at a syllable's end as the vowel it sounds like (Winter, Winta; Verkehr, Ferkeer). Most of children's
// sound-spelling mistakes keep a word's key (a doubled consonant or a lengthening h left out, d for t, v for f, ä for
// e, chs for x), so words with the misspelling's key are its likely meanings even where no confusion table reaches
// them.
namespace SoundKey {

QString of(QStringView word);

} // namespace SoundKey
