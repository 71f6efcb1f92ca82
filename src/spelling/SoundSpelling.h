#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// How children write German as they hear it: the letters they put for the ones the word has (a missing doubled
// consonant, a missing lengthening h, i for ie, a for -er, schp for sp, kw for qu, ks for chs, t for a d at the
// end, e for ä, s for ß, f for v, ...). From a misspelled word it makes the words that undoing one or two such
// confusions gives, the likely ones first. It knows no dictionary: which of them are words is the caller's to
// ask.
class SoundSpelling
{
public:
    // A word made from the misspelling and what undoing it cost: the lower, the more often children make
    // the confusions it undid (10 for the most common one).
    struct Candidate
    {
        QString word;
        int cost = 0;
    };

    // No more candidates than this are made, however long the word, so the lookups that follow stay bounded.
    static constexpr int kMostCandidates = 3000;

    // The candidates for a word written in small letters, cheapest first; among equal costs, in the order the
    // confusions are listed and from left to right. The word itself is not among them.
    static QList<Candidate> candidates(QStringView word, int most = kMostCandidates);

    // The words that undo one confusion alone, of at most `mostCost`, cheapest first.
    static QList<Candidate> corrections(QStringView word, int mostCost);
};
