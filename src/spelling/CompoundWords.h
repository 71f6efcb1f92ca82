#pragma once

#include <QStringList>
#include <QStringView>

class GermanDictionary;

// German compounds that a dictionary does not list itself: a word counts as known when it splits into parts the
// dictionary knows, joined as German joins them (Tafel|schwamm, Schmetterling|s|flügel, Vanille|eis). The
// parts must be long enough and the last one a noun when the word is written with a capital, so that a child's
// misspelling does not pass as a compound of short odd words.
namespace CompoundWords {
// Parts shorter than this are not looked up: the dictionaries hold many two-letter words and abbreviations.
constexpr int kShortestPart = 3;
// At most kMostParts parts, and no split of words longer than kLongestWord: a long run of letters is not a
// compound anyone writes, and trying its splits would cost time on every key. A longer word may have one part
// per kLettersPerPart letters: five parts of seven letters each on average are words of their own, not a
// misspelling fallen apart into short ones (Geburtstags|kuchen|kerzen|halter|schachteln).
constexpr int kMostParts = 4;
constexpr int kLongestWord = 60;
constexpr int kLettersPerPart = 7;
constexpr int mostParts(qsizetype letters)
{
    return letters / kLettersPerPart > kMostParts ? int(letters / kLettersPerPart) : kMostParts;
}
// The sound-spelling corrections of a whole word tried before it counts as a compound: one mistake, up to the
// occasional ones (SoundSpelling's scale).
constexpr int kMostCorrectionCost = 30;

// Whether the word splits into known parts, none shorter than `shortestPart` (a part between two others no
// shorter than four letters, none after the first a function word such as "gen" or "acht"), and no
// sound-spelling correction of one mistake makes it a word the dictionary knows. Does not ask whether the
// dictionary knows the whole word. With `listedParts`, every part is one the dictionary file lists (or a form of
// one), not one nuspell joined itself: what a suggestion must be made of.
bool known(const GermanDictionary& dictionary, QStringView word, int shortestPart = kShortestPart,
           bool listedParts = false);

// For a word nuspell knows whole but does not list: whether it joins words the dictionary file lists (parts of
// kShortestPart letters or more, no function word after the first, the rule of known() for what is between
// them), and no sound-spelling correction of one mistake makes it another word. Wein|nachts|mann passes, so
// the ranking has to put Weihnachtsmann first; Roh|gen|bogen does not.
bool joinsListedWords(const GermanDictionary& dictionary, QStringView word);

// Whether the word falls apart into words the dictionary knows, however odd (Reh|gen|bogen, Wein|nachts|mann):
// parts of three letters or more, the last of four or more, joined as compounds are. A word the dictionary knows
// only by nuspell's own compounding looks like this; it is offered as a suggestion only when known() takes it.
bool looksCompound(const GermanDictionary& dictionary, QStringView word);

// What German puts between the parts of a compound: nothing, -s-, -es-, -n-, -en-, -er-, -e-.
QStringList links();

// Whether the dictionary knows the word as a noun: written with a capital, and not also as a lower-case
// word, unless one of its forms with -s, -es, -n or -en is a noun's alone ("Schwamm", "Schwammes" against
// "schwamm").
bool isNoun(const GermanDictionary& dictionary, QStringView word);

} // namespace CompoundWords
